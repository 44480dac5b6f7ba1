#include "reports/layout/area_report.h"
#include "reports/standard/standard_reports.h"

namespace vittaram {

namespace {

using enum ReportColumn::Total;
using Per = AreaQuery::Per;

/// The latest meeting as `m`, and its bank row as `f`.
const QString latestBalances = R"(
    CROSS JOIN dtMtg m ON m.GroupCode = g.GroupCode AND m.MtgNo = )"
                               + latestMeetingNo + R"(
    CROSS JOIN Financial_Transactions f ON f.rowid = (
        SELECT min(rowid) FROM Financial_Transactions WHERE GroupCode = m.GroupCode AND MtgNo = m.MtgNo) )";

/// What the members owe, over their meeting rows `t`.
const QString owedByMembers = "total(t.Loan1_CB) + total(t.Loan2_CB) + total(t.Loan3_CB)";

/// Lists each group's cash and bank balance beside the amount that the query calls Loans.
Workbook listFunds(Database& gConn, const AreaPath& area, const AreaLayout& layout, AreaQuery query)
{
    query.columns += ", m.ClBal, f.ClosingBalance";
    query.joins = latestBalances + query.joins;
    AreaReport report(layout);
    for (const Row& group : areaRows(gConn, area, query)) {
        report.addRow(placeOf(group), {group.text("Group_Name"), group.optional<Money>("ClBal"),
                                       group.optional<Money>("ClosingBalance"), group.optional<Money>("Loans")});
    }
    return report.finish();
}

} // namespace

Workbook RptRatioFunds(Database& gConn, const ReportRequest& request)
{
    const AreaLayout layout{
        .title = reportTitle(" Ratio of Funds of SHGs as on " + request.todayText()),
        .columns = {{"Name of SHG", CountOfRows, NumberFormat::General},
                    {"Cash Balance", Sum},
                    {"Bank Balance", Sum},
                    {"Loans received from Bank", Sum}},
        .format = NumberFormat::TwoDecimals,
        .subtotalLabelColumn = 4,
    };
    const AreaQuery query{
        .columns = "(SELECT sum(Amount) FROM dtLoanGp WHERE GroupCode = g.GroupCode "
                   "AND NOT ifnull(CompletionFlag, 0)) AS Loans",
    };
    return listFunds(gConn, request.area, layout, query);
}

Workbook RptAmtUnused(Database& gConn, const ReportRequest& request)
{
    const AreaLayout layout{
        .title = reportTitle("Amount & Ration of unused fund (amount lying in bank and cash in hand) as on "
                             + request.todayText()),
        .columns = {{"Group Name", CountOfRows},
                    {"Cash Balance", Sum},
                    {"Bank Balance", Sum},
                    {"Loan Outstanding", Sum}},
        .format = NumberFormat::Whole,
        .centredHeader = true,
        .subtotalLabelColumn = 4,
        .emptyGrid = AreaLayout::EmptyGrid::HeaderAndNextRow,
    };
    const AreaQuery query{
        .columns = owedByMembers + " AS Loans",
        .joins = "CROSS JOIN dtMtgDet t ON t.GroupCode = m.GroupCode AND t.MtgNo = m.MtgNo "
                 "CROSS JOIN tblMstGpMem r ON r.GroupCode = t.GroupCode AND r.Group_M_Code = t.Group_M_Code",
        .per = Per::Group,
    };
    return listFunds(gConn, request.area, layout, query);
}

Workbook RptCumSavLoanOS(Database& gConn, const ReportRequest& request)
{
    constexpr int shareColumn = 8;
    const auto loanShare = [](int row) { return percentageOf(row, 7, 6, Formula::emptyText()); };
    AreaReport report({
        .title = reportTitle("Cumulative saving to loan outstanding and their Ratio as on " + request.todayText()),
        .columns = {{"Name of SHG", CountOfRows, NumberFormat::General},
                    {"Cumulative Saving", Sum},
                    {"Loan Outstanding", Sum},
                    {"%", loanShare}},
        .format = NumberFormat::Whole,
        .landscape = false,
        .centredHeader = true,
        .subtotalLabelColumn = 4,
    });
    const AreaQuery query{
        .columns = "total(t.Sav_Vol_CB) + total(t.Sav_Comp_CB) AS Saving, " + owedByMembers + " AS Loans",
        .joins = "CROSS JOIN dtMtgDet t ON t.GroupCode = g.GroupCode AND t.MtgNo = " + latestMeetingNo,
        .per = Per::Group,
    };
    for (const Row& group : areaRows(gConn, request.area, query)) {
        const int row =
            report.addRow(placeOf(group), {group.text("Group_Name"), group.money("Saving"), group.money("Loans")});
        report.sheet().set(row, shareColumn, loanShare(row));
    }
    Workbook workbook = report.finish();
    workbook.sheet().column(shareColumn).width(10);
    return workbook;
}

Workbook RptAvgCashHand(Database& gConn, const ReportRequest& request)
{
    AreaReport report({
        .title = reportTitle("Average Cash in Hand per Group for the period " + request.periodText()),
        .columns = under("Name of SHG", {ReportColumn()})
                   + under("Cash Balance", {{"Maximum"}, {"Minimum"}, {"Average", None, NumberFormat::OneDecimal}}),
        .subtotals = AreaLayout::Subtotals::None,
    });
    const AreaQuery query{
        .columns = "max(m.ClBal) AS MaxOfClBal, min(m.ClBal) AS MinOfClBal, avg(m.ClBal) AS AvgOfClBal",
        .joins = "CROSS JOIN dtMtg m ON m.GroupCode = g.GroupCode",
        .condition = Sql("m.MtgDate BETWEEN ? AND ? AND m.ClBal IS NOT NULL", request.period.from, request.period.to),
        .per = Per::Group,
    };
    for (const Row& group : areaRows(gConn, request.area, query)) {
        report.addRow(placeOf(group), {group.text("Group_Name"), group.money("MaxOfClBal"), group.money("MinOfClBal"),
                                       group.money("AvgOfClBal")});
    }
    return report.finish();
}

} // namespace vittaram
