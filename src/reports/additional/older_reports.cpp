#include "reports/additional/older_reports.h"

#include "areas/area_filter.h"
#include "reports/additional/bank_loans.h"
#include "reports/additional/form_queries.h"
#include "reports/layout/area_query.h"
#include "reports/layout/report_parts.h"

namespace vittaram {

namespace {

/// A village of the state of the group `g` with its village code, whatever its panchayat.
const QString villageOfState = "VillCode = g.VillageCode AND StateCode = g.StateCode";

/// The village row of the group `g`.
const QString ownVillage =
    villageOfState
    + " AND PanchayatCode = g.PanchayatCode AND BlockCode = g.BlockCode AND DistrictCode = g.DistrictCode";

/// The condition that the group `g` lies in the request's area down to a level. The state is compared too, as in every
/// report: the codes below it are unique only within a state.
Sql requestedGroups(const ReportRequest& request, AreaLevel deepest)
{
    const AreaPath state{request.area.state, allCode, allCode, allCode, allCode};
    return areaFilter(state, "g") + " AND " + exactlyIn(request.area, deepest, FourthLevel::Panchayat);
}

/// The groups of the request's panchayat or village whose village is registered, each with that village's name.
std::vector<Row> registeredGroups(Database& gConn, const ReportRequest& request, AreaLevel level, const char* order)
{
    const QString groups = "SELECT g.GroupCode, g.Group_Name, g.VillageCode, v.VillName FROM tblMstGp g CROSS JOIN"
                           " tblMst5Village v ON v.rowid = (SELECT min(rowid) FROM tblMst5Village WHERE %1) WHERE ";
    return gConn.all(Sql(groups.arg(ownVillage)) + requestedGroups(request, level) + " ORDER BY " + order
                     + ", g.GroupCode");
}

std::vector<Row> villageGroupsByName(Database& gConn, const ReportRequest& request)
{
    return registeredGroups(gConn, request, AreaLevel::Village, "g.Group_Name");
}

Sheet& addPagedSheet(Workbook& workbook, const PageText& title)
{
    Sheet& sheet = workbook.addSheet();
    sheet.page().centreHeader = title;
    sheet.page().rightFooter = PageText::pageOfPages();
    return sheet;
}

/// A landscape sheet whose title names the period and the block.
Sheet& addPeriodSheet(Workbook& workbook, const QString& title, const ReportRequest& request)
{
    Sheet& sheet = addPagedSheet(workbook, PageText::bold(title + " for the period: " + request.periodText()
                                                          + "\nBlock:" + request.areaNames.block));
    sheet.page().landscape = true;
    return sheet;
}

void namePanchayatInPageHeader(PageSetup& page, const AreaPath& names, std::optional<int> fontSize = std::nullopt)
{
    page.leftHeader = PageText::bold("\nDistrict: " + names.district, fontSize);
    page.rightHeader = PageText::bold("\nPanchayat:" + names.panchayat, fontSize);
}

void fitSmallColumns(Sheet& sheet, int lastColumn)
{
    sheet.columns(1, lastColumn).fontSize(reportFontSize).autoFit();
}

/// Writes heads that each span the same sub-heads in the row below.
void writeBands(Sheet& sheet, int row, int column, const QStringList& heads, const CellContents& below)
{
    const int span = static_cast<int>(below.size());
    for (const QString& head : heads) {
        sheet.range(row, column, row, column + span - 1).merge().set(head);
        sheet.setRow(row + 1, column, below);
        column += span;
    }
}

std::vector<Row> villagesWithCredit(Database& gConn, const ReportRequest& request)
{
    const QString groups = QString(R"(
        SELECT g.*, (SELECT count(*) FROM tblMstGpMem WHERE GroupCode = g.GroupCode) AS Members,
               (SELECT count(DISTINCT Group_M_Code) FROM dtMtgDetLoan
                WHERE GroupCode = g.GroupCode AND MtgDate BETWEEN ? AND ? AND %1) AS Borrowers
        FROM tblMstGp g WHERE EXISTS (SELECT 1 FROM tblMst5Village WHERE %2) AND )")
                               .arg(isActivityMeeting, villageOfState);
    const Sql groupsOfPanchayat =
        Sql(groups, request.period.from, request.period.to) + requestedGroups(request, AreaLevel::Panchayat);
    return gConn.all("SELECT " + lookedUp("VillName", "tblMst5Village", villageOfState, ownVillage) + R"(
               AS VillName, count(*) AS SHGs, sum(Status = 1) AS Active, sum(Borrowers > 0) AS Lending,
               sum(Members > 0 AND 2 * Borrowers >= Members) AS HalfBorrowing
        FROM ()" + groupsOfPanchayat
                     + ") g GROUP BY VillageCode ORDER BY VillageCode + 0, VillageCode");
}

/// Tells the row after the last member's.
int writeMemberSavings(Sheet& sheet, int row, Database& gConn, const ReportRequest& request)
{
    // Beside max() a plain column is that of the row with the largest value: the member's latest name.
    const QString savings = QString(R"(
        SELECT Group_M_Code, MemberName, max(MtgNo), count(*) AS Meetings,
               sum(Sav_Comp) AS SumOfSav_Comp, sum(Sav_Vol) AS SumOfSav_Vol
        FROM dtMtgDet WHERE GroupCode = ? AND MtgDate BETWEEN ? AND ? AND %1
        GROUP BY Group_M_Code ORDER BY Group_M_Code)")
                                .arg(isActivityMeeting);
    const std::vector<Row> members = gConn.all(savings, request.groupCode, request.period.from, request.period.to);
    Money compulsory;
    Money voluntary;
    for (const Row& member : members) {
        const Money saved = member.money("SumOfSav_Comp") + member.money("SumOfSav_Vol");
        sheet.setRow(row++, 1,
                     {member.integer("Group_M_Code"), member.text("MemberName"),
                      member.optional<Money>("SumOfSav_Comp"), member.optional<Money>("SumOfSav_Vol"), saved,
                      saved.toDouble() / member.real("Meetings")});
        compulsory += member.money("SumOfSav_Comp");
        voluntary += member.money("SumOfSav_Vol");
    }
    if (!members.empty()) {
        sheet.setRow(row, 1, {"Total", {}, compulsory, voluntary, compulsory + voluntary});
        sheet.row(row).bold();
    }
    return row;
}

/// The overdue bank loans on which a group still owed principal on the day of its latest meeting.
int defaultsOf(Database& gConn, int groupCode, const ReportRequest& request)
{
    const BankLoanRows positions = bankLoanRowsOfLatestDay(gConn, groupCode);
    const auto isInDefault = [&](const WholeBankLoan& loan) {
        return isOverdue(loan.takenOn, loan.months, request.today) && positions.contains(loan.number)
               && positions.at(loan.number).money("Bal_Principal").isPositive();
    };
    return static_cast<int>(std::ranges::count_if(wholeBankLoans(gConn, groupCode, request.clientId), isInDefault));
}

struct VillageDefaults {
    QString code;
    QString name;
    int groups = 0;
    int defaulters = 0;
    int defaults = 0;
};

std::vector<VillageDefaults> defaultsByVillage(Database& gConn, const ReportRequest& request)
{
    std::vector<VillageDefaults> villages;
    for (const Row& group :
         registeredGroups(gConn, request, AreaLevel::Panchayat, "g.VillageCode + 0, g.VillageCode")) {
        if (villages.empty() || villages.back().code != group.text("VillageCode"))
            villages.push_back({group.text("VillageCode"), group.text("VillName")});
        VillageDefaults& village = villages.back();
        const int defaults = defaultsOf(gConn, group.integer("GroupCode"), request);
        ++village.groups;
        village.defaulters += defaults > 0 ? 1 : 0;
        village.defaults += defaults;
    }
    return villages;
}

void writeDefaults(Sheet& sheet, const std::vector<VillageDefaults>& villages)
{
    int row = reportHeaderRow;
    if (!villages.empty()) {
        sheet.setRow(row, 1, {"Village", "No. of SHGs", "Defaulter SHGs", "No. of Defaults"});
        sheet.row(row++).bold();
        for (const VillageDefaults& village : villages)
            sheet.setRow(row++, 1, {village.name, village.groups, village.defaulters, village.defaults});
        for (const int column : {3, 4})
            sheet.set(row, column, Formula::sum(reportHeaderRow + 1, column, row - 1, column));
        sheet.range(reportHeaderRow, 1, row, 4).grid();
    }
    sheet.set(row, 1, "Total");
    sheet.row(row).bold();
}

} // namespace

Workbook RptCreditDistAnalysis(Database& gConn, const ReportRequest& request)
{
    constexpr int captionRow = 2;
    constexpr int lastFramedColumn = 14;
    Workbook workbook;
    Sheet& sheet = addPeriodSheet(workbook, "Credit Distribution Analysis", request);
    namePanchayatInPageHeader(sheet.page(), request.areaNames);
    if (request.area.panchayat.isEmpty())
        return workbook;

    int row = captionRow;
    const std::vector<Row> villages = villagesWithCredit(gConn, request);
    if (!villages.empty()) {
        // No rule says when a group's repayment falls short, so the last column stays empty.
        sheet.setRow(row, 1,
                     {"Village", "No. of SHG", "No. of Active SHG", "No of SHG with Interloaning",
                      "No of SHG 50% members avail Loan", "No of SHG with <80% repayment"});
        sheet.row(row++).centre().bold();
    }
    for (const Row& village : villages) {
        sheet.setRow(row++, 1,
                     {village.text("VillName"), village.integer("SHGs"), village.integer("Active"),
                      village.integer("Lending"), village.integer("HalfBorrowing")});
    }

    sheet.range(captionRow, 1, row - 1, lastFramedColumn).grid();
    sheet.columns(4, lastFramedColumn).format(NumberFormat::Whole);
    fitSmallColumns(sheet, lastFramedColumn);
    sheet.column(lastFramedColumn + 1).fontSize(reportFontSize);
    sheet.row(1).fontSize(10);
    return workbook;
}

Workbook RptGroupwiseInterloaning(Database&, const ReportRequest& request)
{
    constexpr int headRow = 2;
    constexpr int lastColumn = 21;
    Workbook workbook;
    Sheet& sheet = addPeriodSheet(workbook, "Groupwise Interloaning", request);
    nameAreasInPageHeader(sheet.page(), request.areaNames);

    int row = headRow;
    if (!request.area.village.isEmpty()) {
        sheet.setRow(headRow, 1, {"Group", "No of Members", "Group Funds"});
        writeBands(sheet, headRow, 4, {"Loans Disbursed"}, {"Number", "Amount", "% of Saving"});
        writeBands(sheet, headRow, 7,
                   {"Above 90% Interloaning", "75% - 90% Interloaning", "50% - 74% Interloaning",
                    "25% - 49% Interloaning", "<25% Interloaning"},
                   {"No. of Loans", "No. of Members", "Amount"});
        sheet.rows(headRow, headRow + 1).centre().bold();
        row += 2;
    }
    sheet.range(headRow, 1, row - 1, lastColumn).grid();
    sheet.columns(4, 11).format(NumberFormat::Whole);
    fitSmallColumns(sheet, lastColumn);
    sheet.row(1).fontSize(10);
    return workbook;
}

Workbook RptAvgSavingPerGroup(Database& gConn, const ReportRequest& request)
{
    constexpr int lastColumn = 6;
    Workbook workbook;
    Sheet& sheet = workbook.addSheet();
    sheet.page().centreHeader = reportTitle("Average Saving per Group for the period" + request.periodText());
    nameAreasInPageHeader(sheet.page(), request.areaNames);

    if (request.groupCode) {
        sheet.set(reportHeaderRow, 1, "Village");
        writeBands(
            sheet, reportHeaderRow, 2,
            {"Group Age below 1 Yr (Savings)", "Group Age 1Yr - 3 Yr (Savings)", "Group Age Above 3 Yr (Savings)"},
            {"(Below 1000)", "(1000-5000)", "(5000-10000)", "(10000-20000)", "(Above 20000)"});
        sheet.rows(reportHeaderRow, reportHeaderRow + 1).centre().bold();
        const int totalRow = writeMemberSavings(sheet, reportHeaderRow + 2, gConn, request);
        sheet.range(reportHeaderRow, 1, totalRow - 1, lastColumn).grid();
    }
    sheet.columns(3, lastColumn).format(NumberFormat::Whole);
    fitSmallColumns(sheet, lastColumn);
    return workbook;
}

Workbook RptRatioFundsOld(Database& gConn, const ReportRequest& request)
{
    constexpr int lastColumn = 5;
    Workbook workbook;
    Sheet& sheet = addPagedSheet(workbook, reportTitle(" Ratio of Funds of SHGs as on " + request.todayText()));
    nameAreasInPageHeader(sheet.page(), request.areaNames);

    int row = reportHeaderRow;
    if (!request.area.village.isEmpty()) {
        sheet.setRow(row, 1, {"SHG Code", "Name of SHG", "Cash Balance", "Bank Balance", "Loans received from Bank"});
        highlightRow(sheet, row++, lastColumn);
    }
    for (const Row& group : villageGroupsByName(gConn, request)) {
        const std::optional<Row> funds = gConn.first(R"(
            SELECT m.ClBal, f.ClosingBalance,
                   (SELECT sum(Amount) FROM dtLoanGp WHERE GroupCode = m.GroupCode AND CompletionFlag IS NOT 1) AS Loans
            FROM dtMtg m CROSS JOIN Financial_Transactions f ON f.GroupCode = m.GroupCode AND f.MtgNo = m.MtgNo
            WHERE m.GroupCode = ? AND m.MtgNo = (SELECT max(MtgNo) FROM dtMtg WHERE GroupCode = ?)
            ORDER BY f.VDate IS NOT NULL, f.UID)",
                                                     group["GroupCode"], group["GroupCode"]);
        if (funds) {
            sheet.setRow(row++, 1,
                         {group.integer("GroupCode"), group.text("Group_Name"), funds->optional<Money>("ClBal"),
                          funds->optional<Money>("ClosingBalance"), funds->optional<Money>("Loans")});
        }
    }
    sheet.columns(4, lastColumn).format(NumberFormat::TwoDecimals);
    fitSmallColumns(sheet, lastColumn);
    sheet.range(reportHeaderRow, 1, row - 1, lastColumn).grid();
    return workbook;
}

Workbook RptDefaulterSHGs(Database& gConn, const ReportRequest& request)
{
    Workbook workbook;
    Sheet& sheet = addPagedSheet(workbook, reportTitle("No. & Percentage of Defaulter SHGs as on " + request.todayText()
                                                       + "\nBlock:" + request.areaNames.block));
    namePanchayatInPageHeader(sheet.page(), request.areaNames, 12);
    if (!request.area.panchayat.isEmpty())
        writeDefaults(sheet, defaultsByVillage(gConn, request));
    fitSmallColumns(sheet, 4);
    return workbook;
}

Workbook RptAvgCashHandOld(Database& gConn, const ReportRequest& request)
{
    constexpr int lastColumn = 5;
    Workbook workbook;
    Sheet& sheet = addPagedSheet(
        workbook, reportTitle("No. &  Average Cash in Hand per Group for the period " + request.periodText()));
    nameAreasInPageHeader(sheet.page(), request.areaNames);
    fitSmallColumns(sheet, lastColumn);

    const std::vector<Row> groups = villageGroupsByName(gConn, request);
    if (groups.empty())
        return workbook;

    int row = reportHeaderRow;
    sheet.setRow(row, 1, {"SHG Code", "Name of SHG"});
    writeBands(sheet, row, 3, {"Cash Balance"}, {"Maximum", "Minimum", "Average"});
    sheet.rows(row, row + 1).centre();
    highlightRow(sheet, row++, lastColumn);
    highlightRow(sheet, row++, lastColumn);
    for (const Row& group : groups) {
        const std::optional<Row> cash = gConn.first(R"(
            SELECT max(ClBal) AS Most, min(ClBal) AS Least, avg(ClBal) AS Average FROM dtMtg
            WHERE GroupCode = ? AND MtgDate BETWEEN ? AND ? AND ClBal IS NOT NULL GROUP BY GroupCode)",
                                                    group["GroupCode"], request.period.from, request.period.to);
        if (cash) {
            sheet.setRow(row++, 1,
                         {group.integer("GroupCode"), group.text("Group_Name"), cash->money("Most"),
                          cash->money("Least"), cash->real("Average")});
        }
    }
    sheet.range(reportHeaderRow, 1, row - 1, lastColumn).grid();
    return workbook;
}

} // namespace vittaram
