#include "reports/loans/loan_report_parts.h"
#include "reports/loans/loan_reports.h"

namespace vittaram {

namespace {

using enum ReportColumn::Total;

constexpr int amountColumn = 9;
constexpr int balanceColumn = 14;
constexpr int balanceShareColumn = 16;

Formula balanceShare(int row)
{
    const Formula amount = Formula::cell(row, amountColumn);
    return Formula::unlessZero(amount, Formula::cell(row, balanceColumn) / amount * 100);
}

AreaLayout outstandingLayout(const ReportRequest& request)
{
    return loanLayout({
        .title = reportTitle("Group Loans Outstanding for the period " + request.periodText()),
        .columns = {{"Group Name", CountOfRows},
                    {"Loan No"},
                    {"Taken On", None, NumberFormat::Date},
                    {"Bank"},
                    {"Amount", Sum},
                    {"Period", Sum},
                    {"Int %"},
                    {"Loan Paid", Sum},
                    {"Interest Paid", Sum},
                    {"Balance Amount", Sum},
                    {"Balance Interest", Sum},
                    {"% Balance Amount", balanceShare}},
        .styleSubtotal = [](Sheet& sheet, int row, int) { highlightRow(sheet, row, balanceShareColumn - 1); },
        .emptyGrid = AreaLayout::EmptyGrid::HeaderAndNextRow,
    });
}

/// One row for each loan received in the period, of which a disbursement is still open: its first disbursement `l`
/// gives the terms, and `t` is its latest position.
AreaQuery openGroupLoans(const ReportRequest& request)
{
    const QString disbursements = " FROM dtLoanGp WHERE GroupCode = l.GroupCode AND LoanNo = l.LoanNo ";
    return {
        .columns = "l.LoanNo, " + receivedOn("l.")
                   + " AS ReceivedOn, k.BankName, l.LoanPeriod, l.InterestRate, t.Bal_Principal, t.Bal_Interest, "
                   + sumOfColumns({"t.TD_InterestPaid", "t.InterestPaid"}) + " AS InterestPaid, (SELECT sum(Amount)"
                   + disbursements + ") AS Amount",
        .joins = R"(
            CROSS JOIN dtLoanGp l ON l.GroupCode = g.GroupCode
            CROSS JOIN dtLoanGpTxn t ON t.UID = (
                SELECT min(UID) FROM dtLoanGpTxn WHERE GroupCode = l.GroupCode AND LoanNo = l.LoanNo
                    AND MtgNo = (SELECT max(MtgNo) FROM dtLoanGpTxn WHERE GroupCode = l.GroupCode)))"
                 + joinBank("l.Institution", request.clientId),
        .condition =
            Sql("l.UID = (SELECT UID" + disbursements + "ORDER BY InstallmentNo, UID LIMIT 1) " + "AND EXISTS (SELECT 1"
                    + disbursements + "AND NOT ifnull(CompletionFlag, 0) AND " + receivedOn("") + " BETWEEN ? AND ?)",
                request.period.from, request.period.to),
        .thenBy = "l.LoanNo",
        .groupsByCode = true,
    };
}

/// Every disbursement counts as a loan; one brought into the opening meeting was paid out before it.
std::vector<Row> lendersOf(Database& gConn, int groupCode, const ReportRequest& request)
{
    return gConn.all("SELECT k.BankName, count(l.LoanNo) AS Loans, sum(l.Amount) AS Amount, "
                     "avg(l.LoanPeriod) AS Tenure FROM dtLoanGp l"
                         + joinBank("l.Institution", request.clientId)
                         + "WHERE l.GroupCode = ? AND l.MtgDate BETWEEN ? AND ? AND " + isActivityMeeting
                         + " GROUP BY k.BankName ORDER BY k.BankName",
                     groupCode, request.period.from, request.period.to);
}

} // namespace

Workbook RptGroupLoanOutstanding(Database& gConn, const ReportRequest& request)
{
    AreaReport report(outstandingLayout(request));
    for (const Row& loan : areaRows(gConn, request.area, openGroupLoans(request))) {
        const auto amount = loan.optional<Money>("Amount");
        const auto balance = loan.optional<Money>("Bal_Principal");
        const auto months = loan.optionalWholeFigure("LoanPeriod");
        const QDate received = loan.date("ReceivedOn");
        const int row =
            report.addRow(placeOf(loan), {loan.text("Group_Name"), loan.integer("LoanNo"), received,
                                          loan.text("BankName"), amount, months, loan.optionalFigure("InterestRate"),
                                          amount && balance ? CellContent(*amount - *balance) : CellContent(),
                                          loan.money("InterestPaid"), balance, loan.optional<Money>("Bal_Interest")});
        report.sheet().set(row, balanceShareColumn, balanceShare(row));
        if (isOverdue(received, months, request.today))
            report.sheet().row(row).fontColour(overdueRed).bold();
    }
    if (report.hasRows())
        report.sheet().column(balanceShareColumn).format(NumberFormat::TwoDecimals);
    return report.finish();
}

Workbook RptGpLoanSource(Database& gConn, const ReportRequest& request)
{
    constexpr int disbursedColumn = 8;
    constexpr int shareColumn = 10;
    AreaReport report(loanLayout({
        .title = reportTitle("Group Loan Source-wise for the period " + request.periodText()),
        .columns = {{"Group Name"},
                    {"Source"},
                    {"No. of Loans", Sum},
                    {"Loan Disbursed", Sum},
                    {"Average Tenure"},
                    {"% of Loan Disbursed"}},
        .format = NumberFormat::Whole,
        .namesGroups = true,
        .subtotals = AreaLayout::Subtotals::PerGroup,
        .subtotalLabel = "Total",
        .subtotalLabelColumn = 1,
        .subtotalsAsValues = true,
        .grandTotal = false,
    }));
    printTitleOnly(report.sheet().page());

    for (const Row& group : areaRows(gConn, request.area)) {
        const ReportPlace place = placeOf(group);
        const std::vector<Row> lenders = lendersOf(gConn, place.groupCode, request);
        auto rowsToTotal = static_cast<int>(lenders.size());
        for (const Row& lender : lenders) {
            const int row = report.addRow(place, {lender.text("BankName"), lender.int64("Loans"),
                                                  lender.optional<Money>("Amount"), lender.optional<double>("Tenure")});
            report.sheet().set(row, shareColumn, shareOfTotal(row, row + rowsToTotal--, disbursedColumn));
        }
    }
    return report.finish();
}

} // namespace vittaram
