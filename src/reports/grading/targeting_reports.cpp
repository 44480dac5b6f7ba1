#include "reports/grading/targeting_reports.h"

#include "core/numbers.h"
#include "groups/member_codes.h"
#include "reports/grading/grading_records.h"
#include "reports/grading/village_figures.h"
#include "reports/layout/area_report.h"

namespace vittaram {

namespace {

using enum ReportColumn::Total;

constexpr int scheduledCaste = 1;

/// One row for each village: its own figures, its number of groups, and its members counted in several ways.
AreaQuery villagesWithMembers(const AreaPath& area, const Sql& memberCounts,
                              VillageMatch match = VillageMatch::EveryCode)
{
    const VillageFigures groups{"count(GroupCode) AS CountOfGroupCode", "tblMstGp s"};
    const VillageFigures members{"count(Group_M_Code) AS cntMem, " + memberCounts, "tblMstGpMem s", match};
    return {
        .columns = "v.HH_Number, v.HH_Poor_Number, v.HH_BPL, v.SC_T, v.ST_T, n.CountOfGroupCode, m.*",
        .joins = groups.joinedAs("n", area) + members.joinedAs("m", area),
        .per = AreaQuery::Per::Village,
    };
}

/// A percentage, which the total rows work out from two of their own sums.
ReportColumn shareColumn(const QString& head, int partColumn, int wholeColumn)
{
    return {head, [=](int row) { return percentageOf(row, partColumn, wholeColumn); }, NumberFormat::TwoDecimals};
}

std::optional<double> share(const Row& village, const char* part, const char* whole)
{
    return village.isNull(part) ? std::nullopt : percentageIfAny(village.real(part), village.real(whole));
}

/// The figures as they are stored or counted; a Null leaves its cell empty.
void appendFigures(CellContents& cells, const Row& village, std::initializer_list<const char*> columns)
{
    for (const char* column : columns)
        cells.emplace_back(village.optional<double>(column));
}

ReportColumns coverageColumns()
{
    const ReportColumns village{{"Type of Village Institution"}, {"No. of Institution", Sum},
                                {"No. of Members", Sum},         {"No. of BPL in village", Sum},
                                {"No. of SC in village", Sum},   {"No. of ST in village", Sum}};
    const ReportColumns coverage{{"    BPL", Sum},
                                 {"    SC", Sum},
                                 {"    ST", Sum},
                                 {"Minorities", Sum},
                                 {"Persons with Disability", Sum},
                                 {"Male", Sum, NumberFormat::TwoDecimals},
                                 {"Female", Sum, NumberFormat::TwoDecimals},
                                 shareColumn("SC%", 12, 7),
                                 shareColumn("ST%", 13, 7),
                                 shareColumn("Minorities %", 14, 7)};
    ReportColumns furtherShares{shareColumn("Persons with Disability %", 15, 7), shareColumn("BPL %", 11, 8),
                                shareColumn("SC %", 12, 9), shareColumn("ST %", 13, 10)};
    for (ReportColumn& column : furtherShares)
        column.standsApart = true;
    return village + under("Coverage of Vulnerable Group", coverage) + under({}, furtherShares);
}

} // namespace

Workbook RptUnivSocialMobilization(Database& gConn, const ReportRequest& request)
{
    AreaReport report({
        .title = reportTitle(" Status of Universal Social Mobilization as on " + request.todayText()),
        .columns = {{"No. of SHG", Sum},
                    {"No. of HH", Sum},
                    {"No. of Poor HH", Sum},
                    {"No. of HH_SHG Member", Sum},
                    {"No. of Poor HH_SHG Member", Sum},
                    shareColumn("% of Mobilization_Poor_HH_SHG", 9, 8),
                    shareColumn("% of Mobilization_Poor_HH", 7, 6)},
        .firstTitleRow = 1,
        .countsVillages = true,
    });
    report.sheet().row(reportHeaderRow).top();
    report.sheet().range(reportHeaderRow, 7, reportHeaderRow, report.lastColumn()).wrap();

    const AreaQuery query =
        villagesWithMembers(request.area, "total(" + memberIsPoor + ") AS Poor", VillageMatch::StateAndVillageCode);
    for (const Row& village : areaRows(gConn, request.area, query)) {
        report.addRow(placeOf(village), {village.integer("CountOfGroupCode"), village.optional<double>("HH_Number"),
                                         village.optional<double>("HH_Poor_Number"), village.integer("cntMem"),
                                         village.optional<double>("Poor"), share(village, "Poor", "cntMem"),
                                         share(village, "HH_Poor_Number", "HH_Number")});
    }
    return report.finish();
}

Workbook RptVulnerableCoverage(Database& gConn, const ReportRequest& request)
{
    // A village's share of these members is set in bold when it falls short of the programme's aim.
    struct Aim {
        const char* members;
        int column;
        double percentage;
    };
    static constexpr std::array aims{Aim{"cntMinority", 20, 15}, Aim{"cntDisability", 21, 3}};

    AreaReport report({
        .title = reportTitle(" Coverage of vulnerable sections of the society as on " + request.todayText()),
        .columns = coverageColumns(),
        .titleColumns = LineSpan{1, 4},
        .countsVillages = true,
    });
    report.wrapHeader();

    const Sql counts(R"(
        total(CastCategory = ?) AS cntSC, total(CastCategory = ?) AS cntST, total(BPLYesNo + 0 <> 0) AS cntBPL,
        total(Minority <> 0) AS cntMinority, total(Disability <> 0) AS cntDisability,
        total(Gender = ?) AS cntMale, total(Gender = ?) AS cntFemale)",
                     scheduledCaste, scheduledTribe, MemberGender::Male, MemberGender::Female);
    AreaQuery query = villagesWithMembers(request.area, counts);
    query.condition = "m.cntMem > 0";

    for (const Row& village : areaRows(gConn, request.area, query)) {
        CellContents cells{"SHG"};
        appendFigures(cells, village, {"CountOfGroupCode", "cntMem", "HH_BPL", "SC_T", "ST_T"});
        appendFigures(cells, village,
                      {"cntBPL", "cntSC", "cntST", "cntMinority", "cntDisability", "cntMale", "cntFemale"});
        for (const char* members : {"cntSC", "cntST", "cntMinority", "cntDisability"})
            cells.emplace_back(share(village, members, "cntMem"));
        cells.insert(cells.end(), {share(village, "cntBPL", "HH_BPL"), share(village, "cntSC", "SC_T"),
                                   share(village, "cntST", "ST_T")});

        const int row = report.addRow(placeOf(village), std::move(cells));
        for (const Aim& aim : aims)
            report.sheet().cell(row, aim.column).bold(share(village, aim.members, "cntMem") < aim.percentage);
    }
    return report.finish();
}

Workbook RptUnivFinInclusion(Database& gConn, const ReportRequest& request)
{
    AreaReport report({
        .title = reportTitle("Universal Financial Inclusion as on " + request.todayText()),
        .columns = ReportColumns{{"No. of SHGs", Sum}, {"No. of Members", Sum}}
                   + under("No. of Members", {{"Having Bank Account", Sum},
                                              {"Availing Remittance Services", Sum},
                                              {"Availing Insurance", Sum},
                                              {"Availing Credit", Sum}}),
        .countsVillages = true,
    });
    report.wrapHeader();
    report.sheet().column(1).top();

    // Member numbers begin anew in every group, so a borrower is known by both numbers.
    const VillageFigures borrowers{
        "count(DISTINCT l.GroupCode || '/' || l.Group_M_Code) AS cntCredit",
        "tblMstGp s CROSS JOIN dtMtgDetLoan l ON l.GroupCode = s.GroupCode AND NOT ifnull(l.CompletionFlag, 0)",
        VillageMatch::StateAndVillageCode,
    };
    AreaQuery query = villagesWithMembers(request.area, "total(Mem_BankAcct <> 0) AS cntBankAccount, "
                                                        "total(Remittance <> 0) AS cntRemittance, "
                                                        "total(Insurance <> 0) AS cntInsurance");
    query.columns += ", c.cntCredit";
    query.joins += borrowers.joinedAs("c", request.area);

    for (const Row& village : areaRows(gConn, request.area, query)) {
        CellContents cells;
        appendFigures(cells, village,
                      {"CountOfGroupCode", "cntMem", "cntBankAccount", "cntRemittance", "cntInsurance", "cntCredit"});
        report.addRow(placeOf(village), std::move(cells));
    }
    return report.finish();
}

} // namespace vittaram
