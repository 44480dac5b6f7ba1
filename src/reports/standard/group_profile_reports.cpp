#include "areas/area_filter.h"
#include "reports/layout/area_report.h"
#include "reports/standard/standard_reports.h"

#include <numeric>

namespace vittaram {

namespace {

using enum ReportColumn::Total;
using Per = AreaQuery::Per;

struct AgeBand {
    const char* head;
    std::optional<int> fromMonths;
    std::optional<int> belowMonths;
};

constexpr std::array<AgeBand, 5> ageBands{{
    {"< 1 Yr", {}, 12},
    {"1 Yr- 2 Yr", 12, 24},
    {"2 Yr- 3 Yr", 24, 36},
    {"3 Yr- 5 Yr", 36, 60},
    {"Above 5 Yr", 60, {}},
}};

/// Age goes by calendar months; the days play no part.
Sql isYoungerThan(int months, QDate today)
{
    return Sql("g.Group_FormationDt >= ?", QDate(today.year(), today.month(), 1).addMonths(1 - months));
}

Sql isInBand(const AgeBand& band, QDate today)
{
    return (band.fromMonths ? "NOT " + isYoungerThan(*band.fromMonths, today) : "1") + " AND "
           + (band.belowMonths ? isYoungerThan(*band.belowMonths, today) : "1");
}

/// A column, named by its head, that counts the rows for which a condition holds.
Sql countWhere(const Sql& condition, const QString& head)
{
    return ", count(CASE WHEN " + condition + " THEN 1 END) AS " + quotedName(head);
}

struct MemberKind {
    const char* head;
    const char* condition;
};

constexpr std::array<MemberKind, 15> memberKinds{{
    {"Male", "m.Gender = 1"},
    {"Female", "m.Gender = 2"},
    {"SC", "m.CastCategory = 1"},
    {"ST", "m.CastCategory = 2"},
    {"PTG", "m.PTG"},
    {"OBC", "m.CastCategory = 3"},
    {"Others", "m.CastCategory = 4"},
    {"Very Poor", "m.wellbeingCategory = 1"},
    {"Poor", "m.wellbeingCategory = 2"},
    {"Manageable", "m.wellbeingCategory = 3"},
    {"Well Off", "m.wellbeingCategory = 4"},
    {"BPL", "m.BPLYesNo"},
    {"APL", "NOT ifnull(m.BPLYesNo, 0)"},
    {"Disabled", "m.Disability"},
    {"Minority", "m.Minority"},
}};

/// The banks, of any client, that the area's groups name.
Choices banksOf(Database& gConn, const AreaPath& area)
{
    return gConn.choices("SELECT DISTINCT k.BankCode, k.BankName FROM tblLuBank k WHERE k.BankCode IN "
                         "(SELECT BankCode FROM tblMstGp WHERE "
                         + areaFilter(area) + ") ORDER BY k.BankCode, k.BankName");
}

struct VillageBanks {
    ReportPlace place;
    /// In the order of the bank list.
    std::vector<int> groups;
};

std::vector<VillageBanks> groupsByBank(Database& gConn, const ReportRequest& request, const Choices& banks)
{
    const AreaQuery query{
        .columns = "k.BankCode, k.BankName, count(DISTINCT g.GroupCode) AS Groups",
        .joins = Sql("JOIN tblLuBank k ON k.BankCode = g.BankCode AND k.ClientId = ?", request.clientId),
        .per = Per::Village,
        .thenBy = "k.BankCode, k.BankName",
    };
    std::vector<VillageBanks> villages;
    for (const Row& row : areaRows(gConn, request.area, query)) {
        const ReportPlace place = placeOf(row);
        if (villages.empty() || villages.back().place.codes != place.codes)
            villages.push_back({place, std::vector<int>(banks.size())});
        const auto bank = std::ranges::find_if(banks, [&](const Choice& listed) {
            return listed.code.compare(row.text("BankCode"), Qt::CaseInsensitive) == 0
                   && listed.name.compare(row.text("BankName"), Qt::CaseInsensitive) == 0;
        });
        villages.back().groups.at(bank - banks.begin()) = row.integer("Groups");
    }
    return villages;
}

} // namespace

Workbook RptAgeProfile(Database& gConn, const ReportRequest& request)
{
    AreaQuery query{.columns = "count(*) AS Groups", .per = Per::Village};
    ReportColumns bands;
    for (const AgeBand& band : ageBands) {
        query.columns += countWhere(isInBand(band, request.today), band.head);
        bands.push_back({band.head, Sum});
    }

    AreaReport report({
        .title = reportTitle(" Age Profile break up of SHGs as on " + request.todayText()
                             + "\nState:" + request.areaNames.state),
        .columns = ReportColumns{{"No. of SHG", Sum}} + under("Age Profile of SHG", bands),
        .format = NumberFormat::Whole,
        .firstTitleRow = 1,
        .countsVillages = true,
        .emptyGrid = AreaLayout::EmptyGrid::HeaderAndNextRow,
    });
    for (const Row& village : areaRows(gConn, request.area, query)) {
        CellContents cells{village.integer("Groups")};
        for (const AgeBand& band : ageBands)
            cells.push_back(village.integer(band.head));
        report.addRow(placeOf(village), cells);
    }
    return report.finish();
}

Workbook RptSHGBankers(Database& gConn, const ReportRequest& request)
{
    constexpr int groupsColumn = 5;
    const PageText title = PageText::bold(" % Break up of SHGs and their bankers as on " + request.todayText());
    const Choices banks = banksOf(gConn, request.area);
    if (banks.empty())
        return bareHeads(title);

    ReportColumns columns{{"No. of SHG"}};
    for (const Choice& bank : banks)
        columns.push_back({bank.name});
    AreaReport report({
        .title = title,
        .columns = columns,
        .format = NumberFormat::Whole,
        .centredHeader = true,
        .titleColumns = LineSpan{1, 5},
        .subtotals = AreaLayout::Subtotals::None,
    });
    for (const auto& [place, groups] : groupsByBank(gConn, request, banks)) {
        const int row = report.addRow(place, {std::accumulate(groups.begin(), groups.end(), 0)});
        int column = groupsColumn;
        for (const int count : groups) {
            ++column;
            if (count > 0)
                report.sheet().set(row, column, count / Formula::cell(row, groupsColumn) * 100);
        }
    }
    return report.finish();
}

Workbook RptSHGDirectory(Database& gConn, const ReportRequest& request)
{
    AreaQuery query{
        .columns = "g.Group_FormationDt, g.Bank_Acc, g.Bank_AccNo, count(m.Group_M_Code) AS Members",
        .joins = "LEFT JOIN tblMstGpMem m ON m.GroupCode = g.GroupCode",
        .per = Per::Group,
    };
    ReportColumns columns{{"Name of SHG"},
                          {"Formation Date", None, NumberFormat::Date},
                          {"Bank Account"},
                          {"Bank Account No."},
                          {"No. of Members"}};
    for (const MemberKind& kind : memberKinds) {
        query.columns += countWhere(kind.condition, kind.head);
        columns.push_back({kind.head});
    }

    AreaReport report({
        .title = reportTitle("SHG Listing as on " + request.todayText()),
        .columns = columns,
        .centredHeader = true,
        .titleColumns = LineSpan{5, 5},
        .subtotals = AreaLayout::Subtotals::None,
    });
    report.sheet().row(reportHeaderRow).top();
    for (const Row& group : areaRows(gConn, request.area, query)) {
        const int members = group.integer("Members");
        CellContents cells{group.text("Group_Name"), group.date("Group_FormationDt"),
                           group.flag("Bank_Acc") ? "Yes" : "No", group.text("Bank_AccNo"), members};
        for (const MemberKind& kind : memberKinds)
            cells.push_back(members > 0 ? CellContent(group.integer(kind.head)) : CellContent());
        report.addRow(placeOf(group), cells);
    }
    return report.finish();
}

Workbook RptSHGMicroFinance(Database& gConn, const ReportRequest& request)
{
    AreaReport report({
        .title = reportTitle("SHGs less than one year and yet to be linked to banks for micro finance as on "
                             + request.todayText()),
        .columns = {{"Name of SHG", CountOfRows}, {"Date of Formation", None, NumberFormat::Date}},
        .landscape = false,
        .centredHeader = true,
        .titleColumns = LineSpan{1, 5},
        .gridOnGrandTotal = false,
        .emptyGrid = AreaLayout::EmptyGrid::Nothing,
    });
    const AreaQuery query{
        .columns = "g.Group_FormationDt",
        .condition = Sql("g.Group_FormationDt >= ? AND NOT ifnull(g.Micro_Investment_Plans, 0)",
                         QDate(request.today.year() - 1, 1, 1)),
    };
    for (const Row& group : areaRows(gConn, request.area, query))
        report.addRow(placeOf(group), {group.text("Group_Name"), group.date("Group_FormationDt")});
    return report.finish();
}

} // namespace vittaram
