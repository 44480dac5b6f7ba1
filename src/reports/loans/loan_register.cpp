#include "core/dates.h"
#include "core/numbers.h"
#include "meetings/entry/meeting.h"
#include "reports/loans/loan_report_parts.h"
#include "reports/loans/loan_reports.h"

namespace vittaram {

namespace {

constexpr int firstHeadRow = 6;
constexpr int firstLoanRow = 9;
constexpr int rateColumn = 5;
constexpr int lastColumn = 15;

constexpr std::pair<const char*, const char*> heads[] = {
    {"A6:A8", "Member Name"},
    {"B6:B8", "Loan No"},
    {"C6:C8", "Principal Amount"},
    {"D6:D8", "Period(Months)"},
    {"E6:F7", "Interest"},
    {"E8", "%"},
    {"F8", "Amount"},
    {"G6:G8", "Purpose"},
    {"H6:K6", "Repayment"},
    {"H7:I7", "During the month"},
    {"J7:K7", "Cumulative"},
    {"L6:M7", "Balance Due"},
    {"N6:O7", "Balance Due if loan going to be settled in the next month"},
};

/// What a loan costs in all and in the coming month. One of an unknown type has no interest figures.
struct Instalment {
    std::optional<double> totalInterest;
    double principal = 0;
    std::optional<double> interest;
};

/// The monthly sum that pays a loan off with its interest.
double equatedInstalment(double amount, double rate, int months)
{
    if (rate == 0)
        return ratio(amount, months);
    const double growth = std::pow(1 + rate, months);
    return ratio(amount * rate * growth, growth - 1);
}

Instalment instalmentOf(const Row& loan)
{
    const QString type = loan.text("LoanType");
    const double amount = loan.money("Amount").toDouble();
    const double balance = loan.money("Loan_Cl").toDouble();
    const double percent = loan.figure("InterestRate");
    const int months = loan.wholeFigure("Period");

    if (type == loanKind::emi) {
        const double equated = equatedInstalment(amount, percent / 100, months);
        const double interest = balance * percent / 100;
        if (months < 1)
            return {.interest = interest};
        return {equated * months - amount, equated - interest, interest};
    }
    const double principal = std::round(ratio(amount, months));
    if (type != loanKind::flat && type != loanKind::reducing)
        return {.principal = principal};
    // The whole interest of a reducing loan, too, is given as if it were flat.
    return {amount * percent * months / 100, principal, (type == loanKind::flat ? amount : balance) * percent / 100};
}

/// From the loan number on.
CellContents cellsOf(const Row& loan)
{
    const Instalment instalment = instalmentOf(loan);
    const Money balance = loan.money("Loan_Cl");
    const double interestDue = instalment.totalInterest.value_or(0) - loan.money("Loan_ClInt").toDouble();
    CellContents cells{loan.integer("LoanNo"),
                       loan.optional<Money>("Amount"),
                       loan.optionalWholeFigure("Period"),
                       loan.optionalFigure("InterestRate"),
                       instalment.totalInterest,
                       loan.text("purpose"),
                       instalment.principal,
                       instalment.interest,
                       loan.money("Loan_Org") - balance,
                       loan.optional<Money>("Loan_ClInt"),
                       loan.optional<Money>("Loan_Cl"),
                       interestDue};
    if (loan.wholeFigure("Period") - loan.integer("Repayments") == 1) {
        cells.emplace_back(balance);
        cells.emplace_back(loan.text("LoanType") == loanKind::reducing ? instalment.interest : interestDue);
    }
    return cells;
}

Rows openLoans(Database& gConn, int groupCode)
{
    return gConn.query(R"(
        SELECT m.MemberName, l.Group_M_Code, l.LoanNo, l.Amount, l.Period, l.InterestRate, l.LoanType, u.purpose,
               t.Loan_Org, t.Loan_Cl, t.Loan_ClInt,
               (SELECT count(DISTINCT CASE WHEN figures(Loan_Paid) > 0 THEN MtgNo END) FROM dtMtgDetLoanTxn
                WHERE GroupCode = l.GroupCode AND Loan_Ref = l.LoanNo AND Group_M_Code = l.Group_M_Code) AS Repayments
        FROM dtMtgDetLoan l
        JOIN dtMtgDetLoanTxn t ON t.GroupCode = l.GroupCode AND t.Group_M_Code = l.Group_M_Code AND t.Loan_Ref = l.LoanNo
        JOIN tblLuLoanPurpose u ON u.pur_code = l.Loan_Purpose
        JOIN tblMstGpMem m ON m.GroupCode = l.GroupCode AND m.Group_M_Code = l.Group_M_Code
        WHERE l.GroupCode = ?1 AND NOT ifnull(l.CompletionFlag, 0)
          AND t.MtgNo = (SELECT max(MtgNo) FROM dtMtg WHERE GroupCode = ?1) AND )"
                           + isNoRepeat + " ORDER BY m.MemberName, l.Group_M_Code, l.LoanNo",
                       groupCode);
}

void writeHeader(Sheet& sheet, const ReportRequest& request)
{
    const QStringList titles{
        "Vendura State Livelihood Promotion Society",
        "Name  of SHG:" + request.groupName,
        QString("Loan Report for the month of:%1 , %2").arg(monthName(request.today.month())).arg(request.today.year()),
    };
    int row = reportHeaderRow;
    for (const QString& title : titles) {
        sheet.range(row, 1, row, lastColumn).merge().set(title);
        ++row;
    }
    for (const auto& [cells, head] : heads)
        sheet.range(cells).merge().set(head);
    for (int column = 8; column < lastColumn; column += 2)
        sheet.setRow(firstLoanRow - 1, column, {"Principal", "Interest"});

    sheet.rows(reportHeaderRow, firstLoanRow - 1).bold().centre();
    sheet.range(reportHeaderRow, 1, firstLoanRow - 1, lastColumn).fill(reportGrey);
    sheet.rows(firstHeadRow, firstLoanRow - 1).top();
    // No spreadsheet program fits a row to a merged cell, and the last head takes four lines.
    sheet.rows(firstHeadRow, firstHeadRow + 1).height(23);
    sheet.columns(lastColumn - 1, lastColumn).wrap();
    sheet.columns(1, lastColumn).fontSize(8);
}

/// Tells the last row written. The loans of one member share her name.
int writeLoans(Sheet& sheet, Rows loans)
{
    int row = firstLoanRow;
    std::optional<int> member;
    for (const Row& loan : loans) {
        if (std::exchange(member, loan.integer("Group_M_Code")) == loan.integer("Group_M_Code"))
            sheet.range(row - 1, 1, row, 1).merge();
        else
            sheet.set(row, 1, loan.text("MemberName"));
        sheet.setRow(row++, 2, cellsOf(loan));
    }
    return row - 1;
}

} // namespace

ReportOutcome RptLoanRegister(Database& gConn, const ReportRequest& request)
{
    if (!request.groupCode)
        return NoReport();

    Workbook workbook;
    Sheet& sheet = workbook.addSheet();
    sheet.page() = {.landscape = true,
                    .centreHeader = reportTitle("Loan Register at SHG Level"),
                    .rightFooter = PageText::pageOfPages()};
    nameAreasInPageHeader(sheet.page(), request.areaNames, 12);

    int lastRow = reportHeaderRow - 1;
    if (!request.area.panchayat.isEmpty()) {
        writeHeader(sheet, request);
        lastRow = writeLoans(sheet, openLoans(gConn, *request.groupCode));
    }

    sheet.columns(2, lastColumn).format(NumberFormat::Whole);
    sheet.column(rateColumn).format(NumberFormat::General);
    sheet.columns(1, lastColumn).autoFit();
    sheet.column(1).top();
    sheet.range(reportHeaderRow, 1, lastRow, lastColumn).grid();
    return workbook;
}

} // namespace vittaram
