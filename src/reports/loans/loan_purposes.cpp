#include "areas/area_filter.h"
#include "reports/loans/loan_report_parts.h"
#include "reports/loans/loan_reports.h"

namespace vittaram {

namespace {

using enum ReportColumn::Total;

enum Column { GroupColumn = 5, LoansColumn, AmountColumn, FirstPurposeColumn };

const char* const joinPurpose = " CROSS JOIN tblLuLoanPurpose u ON u.pur_code = l.Loan_Purpose ";
/// Holds for a loan `l` given in the period, between two bound dates. One brought into the opening meeting was given
/// before the books began.
const QString isLentInPeriod = " l.MtgDate BETWEEN ? AND ? AND " + isActivityMeeting + ' ';

/// One text for each purpose code that the area's groups lent for in the period.
QStringList purposesOf(Database& gConn, const ReportRequest& request)
{
    const std::vector<QString> purposes = gConn.column<QString>(
        Sql("SELECT u.purpose FROM tblMstGp g CROSS JOIN dtMtgDetLoan l ON l.GroupCode = g.GroupCode") + joinPurpose
            + "WHERE " + areaFilter(request.area, "g") + " AND" + isLentInPeriod
            + "GROUP BY u.pur_code ORDER BY u.purpose, u.pur_code",
        request.period.from, request.period.to);
    return {purposes.begin(), purposes.end()};
}

ReportColumns columnsFor(const QStringList& purposes)
{
    ReportColumns columns = under("Group Name", {{.total = CountOfRows}}) + under("Total Loans", {{.total = Sum}})
                            + under("Total Amount", {{.total = Sum}});
    for (const QString& purpose : purposes)
        columns = columns + under(purpose, {{.head = "No", .total = Sum, .standsApart = true}, {"Amount", Sum}});
    return columns;
}

/// Purposes go by their text: the loans of two codes with one text all stand in the first pair of columns.
void addGroupRow(AreaReport& report, Database& gConn, const ReportPlace& place, const QStringList& purposes,
                 const Period& period)
{
    const std::vector<Row> uses =
        gConn.all(Sql("SELECT u.purpose, count(l.LoanNo) AS Loans, sum(l.Amount) AS Amount FROM dtMtgDetLoan l")
                      + joinPurpose + "WHERE l.GroupCode = ? AND" + isLentInPeriod + "GROUP BY u.purpose",
                  place.groupCode, period.from, period.to);
    if (uses.empty())
        return;

    const int row = report.addRow(place, {place.groupName});
    qint64 loans = 0;
    Money amount;
    for (const Row& use : uses) {
        const auto pair = static_cast<int>(purposes.indexOf(use.text("purpose")));
        report.sheet().setRow(row, FirstPurposeColumn + 2 * pair, {use.int64("Loans"), use.optional<Money>("Amount")});
        loans += use.int64("Loans");
        amount += use.money("Amount");
    }
    report.sheet().setRow(row, LoansColumn, {loans, amount});
}

void writeTotalAndShares(Sheet& sheet, int totalRow, int lastColumn)
{
    sheet.set(totalRow, 1, "Total");
    sheet.set(totalRow + 1, 1, "%");
    sheet.rows(totalRow, totalRow + 1).bold();
    // Each figure stands twice above the total: on its group's row, and in a subtotal.
    for (int column = LoansColumn; column <= lastColumn; ++column)
        sheet.set(totalRow, column, Formula::sum(reportHeaderRow + 1, column, totalRow - 1, column) / 2);
    for (int column = FirstPurposeColumn; column < lastColumn; column += 2) {
        sheet.setRow(totalRow + 1, column,
                     {percentageOf(totalRow, column, LoansColumn), percentageOf(totalRow, column + 1, AmountColumn)});
    }
}

} // namespace

Workbook RptGroupLoanPurpose(Database& gConn, const ReportRequest& request)
{
    const QStringList purposes = purposesOf(gConn, request);
    AreaReport report(loanLayout({
        .title = reportTitle("Group Loan Purpose-wise for the period " + request.periodText()),
        .columns = columnsFor(purposes),
        .format = NumberFormat::Whole,
        .mergesAreaHeads = false,
        .grandTotal = false,
    }));
    for (const Row& group : areaRows(gConn, request.area))
        addGroupRow(report, gConn, placeOf(group), purposes, request.period);

    Workbook workbook = report.finish();
    Sheet& sheet = workbook.sheet();
    const int totalRow = report.lastRow() + 1;
    if (!purposes.isEmpty())
        writeTotalAndShares(sheet, totalRow, report.lastColumn());
    sheet.range(totalRow, 1, totalRow + 1, report.lastColumn()).fill(reportGrey).grid();
    wrapHeads(sheet, reportHeaderRow, 2);
    printTitleOnly(sheet.page());
    return workbook;
}

} // namespace vittaram
