#include "reports/loans/loan_report_parts.h"
#include "reports/loans/loan_reports.h"

namespace vittaram {

namespace {

using enum ReportColumn::Total;

const ReportColumns borrowerColumns{{"Group"},
                                    {"Member Code"},
                                    {"Member Name", CountOfRows},
                                    {"No. of Loans Taken", Sum},
                                    {"Loan Amount (Total)", Sum},
                                    {"Repayment (Amount+Interest+Penalty)", Sum},
                                    {"Loan Balance", Sum}};

struct Borrower {
    int code = 0;
    QString name;
    int loans = 0;
    Money taken;
    /// Principal and interest of the loans in her slots, and the penalty of the latest meeting alone.
    Money repaid;
    Money balance;

    CellContents cells() const { return {code, name, loans, taken, repaid, balance}; }
};

/// The members with open loans at the group's latest meeting; none when that meeting lies outside the period. What a
/// member has taken is added up for her row alone, so that a loan of a member or a meeting that is not shown is not
/// read.
std::vector<Borrower> borrowersOf(Database& gConn, int groupCode, const Period& period)
{
    static const QString openLoans = "FROM dtMtgDetLoan l WHERE l.GroupCode = ?1 AND l.Group_M_Code = t.Group_M_Code "
                                     "AND NOT ifnull(l.CompletionFlag, 0)";
    static const QString query = QString(R"(
        SELECT m.Group_M_Code, m.MemberName, (SELECT total(l.Amount) %4) AS Loan_Taken, %1 AS Loan_Repaid,
               %2 AS Loan_Bal, %3 AS Tot_Loan
        FROM dtMtgDet t
        CROSS JOIN tblMstGpMem m ON m.GroupCode = t.GroupCode AND m.Group_M_Code = t.Group_M_Code
        WHERE t.GroupCode = ?1 AND t.MtgNo = (SELECT max(MtgNo) FROM dtMtg WHERE GroupCode = ?1)
          AND t.MtgDate BETWEEN ?2 AND ?3 AND Tot_Loan > 0 AND EXISTS (SELECT 1 %4)
        ORDER BY t.Group_M_Code)")
                                     .arg(sumOfColumns({"Loan1_RepaidCum", "Loan2_RepaidCum", "Loan3_RepaidCum",
                                                        "Loan1_Int_CB", "Loan2_Int_CB", "Loan3_Int_CB", "Penalty"}),
                                          sumOfColumns({"Loan1_CB", "Loan2_CB", "Loan3_CB"}),
                                          sumOfColumns({"Loan1_No > 0", "Loan2_No > 0", "Loan3_No > 0"}), openLoans);
    const auto read = [](const Row& row) {
        return Borrower{row.integer("Group_M_Code"), row.text("MemberName"),   row.integer("Tot_Loan"),
                        row.money("Loan_Taken"),     row.money("Loan_Repaid"), row.money("Loan_Bal")};
    };
    return gConn.collect(read, query, groupCode, period.from, period.to);
}

PageText titleOf(const ReportRequest& request)
{
    return PageText::bold("Member's Loan Outstanding for the period: " + request.periodText());
}

/// Writes a group's borrowers and their total from the given row on, and tells the next free row.
int writeGroup(Sheet& sheet, int row, const QString& groupName, const std::vector<Borrower>& borrowers)
{
    if (borrowers.empty())
        return row;
    Borrower total;
    for (const Borrower& borrower : borrowers) {
        sheet.set(row, 1, groupName);
        sheet.setRow(row++, 2, borrower.cells());
        total.loans += borrower.loans;
        total.taken += borrower.taken;
        total.repaid += borrower.repaid;
        total.balance += borrower.balance;
    }
    sheet.setRow(row, 1, {"Total", {}, borrowers.size(), total.loans, total.taken, total.repaid, total.balance});
    highlightRow(sheet, row, static_cast<int>(borrowerColumns.size()));
    return row + 1;
}

} // namespace

Workbook RptMemberLoanOutstanding(Database& gConn, const ReportRequest& request)
{
    AreaReport report(loanLayout({
        .title = titleOf(request),
        .columns = borrowerColumns,
        .namesGroups = true,
        .subtotals = AreaLayout::Subtotals::PerGroup,
        .subtotalLabelColumn = 4,
        .subtotalsAsValues = true,
        .emptyGrid = AreaLayout::EmptyGrid::HeaderAndNextRow,
    }));
    for (const Row& group : areaRows(gConn, request.area)) {
        const ReportPlace place = placeOf(group);
        for (const Borrower& borrower : borrowersOf(gConn, place.groupCode, request.period))
            report.addRow(place, borrower.cells());
    }
    Workbook workbook = report.finish();
    wrapHeads(workbook.sheet(), reportHeaderRow, 3);
    workbook.sheet().row(1).fontSize(firstRowFontSize);
    return workbook;
}

Workbook RptMemberLoanOutstandingOld(Database& gConn, const ReportRequest& request)
{
    Workbook workbook;
    Sheet& sheet = workbook.addSheet();
    sheet.page() = {.landscape = true, .centreHeader = titleOf(request), .rightFooter = PageText::pageOfPages()};
    nameAreasInPageHeader(sheet.page(), request.areaNames);
    if (request.area.village.isEmpty())
        return workbook;

    int lastColumn = 0;
    for (const ReportColumn& column : borrowerColumns)
        sheet.set(reportHeaderRow, ++lastColumn, column.head);
    highlightRow(sheet, reportHeaderRow, lastColumn);
    sheet.row(reportHeaderRow).centre();

    int row = reportHeaderRow + 1;
    for (const Choice& group : groupsOfVillage(gConn, request.area))
        row = writeGroup(sheet, row, group.name, borrowersOf(gConn, group.code.toInt(), request.period));

    sheet.range(reportHeaderRow, 1, row - 1, lastColumn).grid();
    sheet.columns(1, lastColumn).fontSize(reportFontSize).autoFit();
    sheet.row(1).fontSize(firstRowFontSize);
    return workbook;
}

} // namespace vittaram
