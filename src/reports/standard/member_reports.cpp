#include "reports/layout/area_report.h"
#include "reports/standard/standard_reports.h"

#include "data/compensated_sum.h"

#include <map>
#include <numeric>

namespace vittaram {

namespace {

using enum ReportColumn::Total;

const QString memberCount = "(SELECT count(Group_M_Code) FROM tblMstGpMem WHERE GroupCode = g.GroupCode) AS Members";

Rows periodSavings(Database& gConn, int groupCode, const Period& period)
{
    return gConn.query(R"(
        SELECT Group_M_Code, MemberName, sum(Sav_Comp) AS SumOfSav_Comp, sum(Sav_Vol) AS SumOfSav_Vol,
               count(*) AS Meetings
        FROM dtMtgDet WHERE GroupCode = ? AND MtgDate BETWEEN ? AND ?
        GROUP BY Group_M_Code, MemberName ORDER BY Group_M_Code, MemberName)",
                       groupCode, period.from, period.to);
}

void setUpCumSavingPage(PageSetup& page, const ReportRequest& request)
{
    const auto day = [](QDate date) { return date.toString("MMM dd,yyyy"); };
    page.centreHeader =
        PageText::bold("Cumulative and Average saving per member for the period " + day(request.period.from) + " - "
                       + day(request.period.to) + "\nGroup:" + request.groupName);
    nameAreasInPageHeader(page, request.areaNames);
    page.titleRows = {reportHeaderRow, reportHeaderRow};
}

int mostLoansOfAnyMember(Database& gConn)
{
    return gConn.scalar<int>(R"(
        SELECT max(Loans) FROM (SELECT count(LoanNo) AS Loans FROM dtMtgDetLoan
                                WHERE GroupCode IN (SELECT GroupCode FROM tblMstGp) GROUP BY GroupCode, Group_M_Code))");
}

/// How many loans each borrower among a group's members has had.
std::vector<int> loanCounts(Database& gConn, int groupCode)
{
    return gConn.column<int>(R"(
        SELECT count(LoanNo) FROM dtMtgDetLoan
        WHERE GroupCode = ? AND LoanNo IS NOT NULL
          AND Group_M_Code IN (SELECT Group_M_Code FROM tblMstGpMem WHERE GroupCode = ?)
        GROUP BY Group_M_Code)",
                             groupCode, groupCode);
}

CellContent unlessNone(qint64 count)
{
    return count > 0 ? CellContent(count) : CellContent();
}

/// A member's line: all that the member saved and all that the group lent the member.
struct MemberSaving {
    int code = 0;
    /// As of the member's latest meeting.
    QString name;
    Money saving;
    std::optional<Money> loans;
};

/// Beside max(), SQLite takes the name from the row that has that maximum: the member's latest meeting.
/// Asked group by group, because sorting all member rows of a workarea at once takes far longer.
std::vector<MemberSaving> savingsAndLoans(Database& gConn, int groupCode)
{
    const auto line = [](const Row& member) {
        return MemberSaving{member.integer("Group_M_Code"), member.text("MemberName"), member.money("Saving"),
                            member.optional<Money>("Loans")};
    };
    return gConn.collect(line, R"(
        SELECT saved.Group_M_Code, MemberName, Saving, Loans
        FROM (SELECT Group_M_Code, MemberName, max(MtgNo), total(Sav_Comp) + total(Sav_Vol) AS Saving
              FROM dtMtgDet WHERE GroupCode = ? GROUP BY Group_M_Code) saved
        LEFT JOIN (SELECT Group_M_Code, sum(Amount) AS Loans
                   FROM dtMtgDetLoan WHERE GroupCode = ? GROUP BY Group_M_Code) lent USING (Group_M_Code)
        ORDER BY saved.Group_M_Code)",
                         groupCode, groupCode);
}

/// A group's meeting rows and loans added up by member as they come, in any order, to the figures of
/// savingsAndLoans(). A member's code and meeting numbers are whole numbers, no two rows of whom share a meeting (the
/// table's unique index sees to that), and a latest meeting gives a name; any other group is left to the database.
class GroupTally
{
public:
    /// The row holds the group's code and savingColumns.
    void count(const RowView& row)
    {
        const std::optional<qint64> code = row.whole(1);
        const std::optional<qint64> meeting = row.whole(2);
        m_odd = m_odd || !code || (!meeting && !row.isNull(2));
        if (m_odd)
            return;
        Saver& member = m_members[*code];
        if (meeting && (!member.latestMeeting || *meeting > *member.latestMeeting)) {
            member.latestMeeting = meeting;
            m_odd = row.kind(3) != RowView::Kind::Text;
            // Mostly the name of the meeting before.
            if (const QByteArrayView name = row.storedBytes(3); name != QByteArrayView(member.name))
                member.name = name.toByteArray();
        }
        row.addTo(member.compulsory, 4);
        row.addTo(member.voluntary, 5);
    }

    /// The row holds the group's code and loanColumns. A code that is no whole number is that of no member counted.
    void lend(const RowView& row)
    {
        if (const std::optional<qint64> code = row.whole(1))
            row.addTo(m_loans[*code], 2);
    }

    /// None where the database must tell, as it does of a total that cannot be held.
    std::optional<std::vector<MemberSaving>> lines() const
    {
        if (m_odd || std::ranges::any_of(m_members, [](const auto& member) {
                const Saver& saver = member.second;
                return !saver.latestMeeting || !saver.compulsory.isHeld() || !saver.voluntary.isHeld();
            }))
            return std::nullopt;
        std::vector<MemberSaving> lines;
        for (const auto& [code, member] : m_members) {
            const auto lent = m_loans.constFind(code);
            if (lent != m_loans.cend() && !lent->isHeld())
                return std::nullopt;
            lines.push_back({Value(code).toInt(), QString::fromUtf8(member.name),
                             Value(member.compulsory.total() + member.voluntary.total()).toMoney(),
                             lent == m_loans.cend() ? std::nullopt : lent->result().as<std::optional<Money>>()});
        }
        return lines;
    }

    static inline const QString savingColumns = "Group_M_Code, MtgNo, MemberName, Sav_Comp, Sav_Vol";
    static inline const QString loanColumns = "Group_M_Code, Amount";

private:
    struct Saver {
        std::optional<qint64> latestMeeting;
        QByteArray name;
        CompensatedSum compulsory;
        CompensatedSum voluntary;
    };

    std::map<qint64, Saver> m_members;
    QHash<qint64, CompensatedSum> m_loans;
    bool m_odd = false;
};

/// The tallies of the groups, from one pass over each whole table.
QHash<qint64, GroupTally> tallyOfGroups(Database& gConn, const std::vector<ReportPlace>& groups)
{
    QHash<qint64, GroupTally> tallies;
    for (const ReportPlace& group : groups)
        tallies.insert(group.groupCode, {});
    const auto pass = [&](const QString& columns, const QString& table, void (GroupTally::*take)(const RowView&)) {
        // A meeting's rows are stored together, so the group of one row is mostly that of the row before.
        GroupTally* tally = nullptr;
        std::optional<qint64> tallied;
        gConn.forEach(
            [&](const RowView& row) {
                // A code that is no whole number is none of an area's groups.
                const std::optional<qint64> code = row.whole(0);
                if (code != tallied) {
                    const auto found = code ? tallies.find(*code) : tallies.end();
                    tally = found == tallies.end() ? nullptr : &found.value();
                    tallied = code;
                }
                if (tally)
                    (tally->*take)(row);
            },
            "SELECT GroupCode, " + columns + " FROM " + table + " NOT INDEXED");
    };
    pass(GroupTally::savingColumns, "dtMtgDet", &GroupTally::count);
    pass(GroupTally::loanColumns, "dtMtgDetLoan", &GroupTally::lend);
    return tallies;
}

} // namespace

ReportOutcome RptCumSaving(Database& gConn, const ReportRequest& request)
{
    constexpr int lastColumn = 6;
    if (!request.groupCode)
        return NoReport{"Select Group", true};

    Workbook workbook;
    Sheet& sheet = workbook.addSheet();
    setUpCumSavingPage(sheet.page(), request);
    sheet.setRow(
        reportHeaderRow, 1,
        {"Member Code", "Member Name", "Compulsary Saving", "Voluntary Saving", "Total Saving", "Average Saving/week"});
    sheet.row(reportHeaderRow).centre();
    highlightRow(sheet, reportHeaderRow, lastColumn);

    int row = reportHeaderRow + 1;
    Money compulsory;
    Money voluntary;
    for (const Row& member : periodSavings(gConn, *request.groupCode, request.period)) {
        const Money saved = member.money("SumOfSav_Comp") + member.money("SumOfSav_Vol");
        sheet.setRow(row++, 1,
                     {member.integer("Group_M_Code"), member.text("MemberName"),
                      member.optional<Money>("SumOfSav_Comp"), member.optional<Money>("SumOfSav_Vol"), saved,
                      saved / member.integer("Meetings")});
        compulsory += member.money("SumOfSav_Comp");
        voluntary += member.money("SumOfSav_Vol");
    }
    if (row > reportHeaderRow + 1) {
        sheet.setRow(row, 1, {"Total", {}, compulsory, voluntary, compulsory + voluntary});
        highlightRow(sheet, row, lastColumn);
    }

    sheet.range(reportHeaderRow, 1, row, lastColumn).grid();
    sheet.columns(1, lastColumn).fontSize(reportFontSize).autoFit();
    sheet.columns(3, lastColumn).format(NumberFormat::Whole);
    return workbook;
}

ReportOutcome RptMemSavingMonthly(Database& gConn, const ReportRequest& request)
{
    const ReportMonth& chosen = request.firstMonth;
    const int year = chosen.typedYear.toInt();
    if (year < 1 || year > 9999)
        return NoReport{"Enter a valid year", true};
    const Period month = Period::month(year, chosen.month);

    AreaReport report({
        .title =
            reportTitle(" Number of Members saved in the month of " + monthName(chosen.month) + ',' + chosen.typedYear),
        .columns = {{"Name of SHG", CountOfRows},
                    {"No. of Members", Sum},
                    {"No. of Members Saving", Sum},
                    {"% of Saving", [](int row) { return percentageOf(row, 7, 6); }}},
        .format = NumberFormat::Whole,
        .titleColumns = LineSpan{1, 5},
        .gridOnGrandTotal = false,
    });
    const Sql saverCount(
        "(SELECT count(DISTINCT CASE WHEN figures(Sav_Comp) > 0 OR figures(Sav_Vol) > 0 "
        "THEN Group_M_Code END) FROM dtMtgDet WHERE GroupCode = g.GroupCode AND MtgDate BETWEEN ? AND ? "
        "AND "
            + isActivityMeeting + ") AS Savers",
        month.from, month.to);
    for (const Row& group : areaRows(gConn, request.area, {.columns = saverCount + ", " + memberCount})) {
        const int members = group.integer("Members");
        const int savers = group.integer("Savers");
        if (members > 0)
            report.addRow(placeOf(group), {group.text("Group_Name"), members, savers, 100.0 * savers / members});
    }
    return report.finish();
}

Workbook RptTotLoansPerMem(Database& gConn, const ReportRequest& request)
{
    const PageText title = reportTitle("Total Number of Loans Taken by SHG members as on " + request.todayText());
    const int mostLoans = mostLoansOfAnyMember(gConn);
    if (mostLoans == 0)
        return bareHeads(title, {"Group Name", "Total Members", "Total Loans"});

    ReportColumns columns{{"Group Name", CountOfRows}, {"Total Members", Sum}, {"Total Loans", Sum}};
    for (int loans = mostLoans; loans > 0; --loans)
        columns.push_back({QString("%1 Times").arg(loans), Sum});
    columns.push_back({"No Loans", Sum});
    AreaReport report({
        .title = title,
        .columns = columns,
        .format = NumberFormat::Whole,
        .centredHeader = true,
        .titleColumns = LineSpan{1, 5},
        .boldAreas = false,
        .subtotalLabelColumn = 4,
        .emptyGrid = AreaLayout::EmptyGrid::Nothing,
    });

    for (const Row& group : areaRows(gConn, request.area, {.columns = memberCount})) {
        const std::vector<int> counts = loanCounts(gConn, group.integer("GroupCode"));
        if (counts.empty())
            continue;
        const int members = group.integer("Members");
        CellContents cells{group.text("Group_Name"), members, std::accumulate(counts.begin(), counts.end(), 0)};
        for (int loans = mostLoans; loans > 0; --loans)
            cells.push_back(unlessNone(std::ranges::count(counts, loans)));
        cells.push_back(unlessNone(members - std::ssize(counts)));
        report.addRow(placeOf(group), cells);
    }
    // A sheet of heads alone has no names to set off.
    constexpr int villageColumn = 4;
    if (report.hasRows())
        report.sheet().columns(1, villageColumn).bold();
    return report.finish();
}

Workbook RptAvgSavingMember(Database& gConn, const ReportRequest& request)
{
    constexpr int shareColumn = 10;
    const auto loanShare = [](int row) { return percentageOf(row, 9, 8); };
    AreaReport report({
        .title = reportTitle("Average Saving to Loan per Member (in Rs.) and their Ratio as on " + request.todayText()),
        .columns = {{"Name of SHG"},
                    {"Member Code"},
                    {"Member Name", CountOfRows},
                    {"Total Saving", Sum},
                    {"Total Loan", Sum},
                    {"%", loanShare}},
        .format = NumberFormat::Whole,
        .namesGroups = true,
    });
    std::vector<ReportPlace> groups;
    for (const Row& group : areaRows(gConn, request.area))
        groups.push_back(placeOf(group));
    const QHash<qint64, GroupTally> tallies =
        readsWholeTables(gConn, std::ssize(groups)) ? tallyOfGroups(gConn, groups) : QHash<qint64, GroupTally>();
    for (const ReportPlace& place : groups) {
        const auto tally = tallies.constFind(place.groupCode);
        std::optional<std::vector<MemberSaving>> members;
        if (tally != tallies.cend())
            members = tally->lines();
        if (!members)
            members = savingsAndLoans(gConn, place.groupCode);
        for (const MemberSaving& member : *members) {
            const int row = report.addRow(place, {member.code, member.name, member.saving, member.loans});
            report.sheet().set(row, shareColumn, loanShare(row));
        }
    }
    return report.finish();
}

} // namespace vittaram
