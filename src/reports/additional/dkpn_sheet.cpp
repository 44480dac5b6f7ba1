#include "reports/additional/form_lists.h"
#include "reports/additional/form_queries.h"
#include "reports/additional/village_sheets.h"
#include "reports/layout/area_query.h"

namespace vittaram {

namespace {

enum Column { A = 1, E = 5, G = 7, J = 10, L = 12, M = 13, P = 16, R = 18, U = 21, V = 22 };

/// The rows of a group's latest meeting.
struct LatestMeetingRows {
    Row meeting;
    std::vector<Row> members;
    std::vector<Row> memberLoans;
    std::vector<Row> loansReceived;
    std::vector<Row> repayments;
    std::optional<Row> bank;

    std::optional<Money> bankAmount(const char* column) const
    {
        return bank ? bank->optional<Money>(column) : std::nullopt;
    }
};

/// Nothing for a group without a meeting, or whose latest one has no members.
std::optional<LatestMeetingRows> readLatestMeeting(Database& gConn, int groupCode, int clientId)
{
    const std::optional<Row> meeting =
        gConn.first("SELECT * FROM dtMtg WHERE GroupCode = ? ORDER BY MtgNo DESC", groupCode);
    if (!meeting)
        return std::nullopt;

    const Sql atMeeting(" WHERE GroupCode = ? AND MtgNo = ? ORDER BY UID", groupCode, meeting->integer("MtgNo"));
    LatestMeetingRows rows{
        *meeting,
        gConn.all("SELECT * FROM dtMtgDet" + atMeeting),
        gConn.all("SELECT *, (SELECT purpose FROM tblLuLoanPurpose WHERE pur_code = Loan_Purpose) AS purpose"
                  " FROM dtMtgDetLoan"
                  + atMeeting),
        gConn.all("SELECT *, " + lenderName(clientId) + " AS BankName FROM dtLoanGp" + atMeeting),
        gConn.all(Sql("SELECT * FROM (SELECT * FROM dtLoanGpTxn t WHERE " + isNoGroupLoanRepeat + ")") + atMeeting),
        gConn.first("SELECT * FROM Financial_Transactions WHERE GroupCode = ? AND MtgNo = ?"
                    " ORDER BY VDate IS NOT NULL, UID",
                    groupCode, meeting->integer("MtgNo"))};
    return rows.members.empty() ? std::nullopt : std::optional(std::move(rows));
}

/// A head, with the heads of the columns that it spans in the row below.
struct Head {
    const char* text;
    CellContents below;
};

void writeHeads(Sheet& sheet, int row, int column, const std::vector<Head>& heads)
{
    for (const Head& head : heads) {
        const int span = std::max(static_cast<int>(head.below.size()), 1);
        sheet.range(row, column, row, column + span - 1).merge().set(head.text);
        sheet.setRow(row + 1, column, head.below);
        column += span;
    }
}

void writeBlockTitle(Sheet& sheet, int row, int firstColumn, int lastColumn, const char* title)
{
    sheet.range(row, firstColumn, row, lastColumn).merge().set(title);
}

CellContents memberCells(int serial, const Row& member)
{
    const auto amount = [&](const char* column) { return member.optional<Money>(column); };
    return {serial,
            member.text("MemberName"),
            member.text("Attendance"),
            amount("Sav_Comp"),
            knownSum(member, {"Sav_Comp_OB", "Sav_Comp"}),
            amount("Sav_Vol"),
            knownSum(member, {"Sav_Vol_OB", "Sav_Vol"}),
            knownSum(member, {"Loan1_Repaid", "Loan2_Repaid", "Loan3_Repaid"}),
            knownSum(member, {"Loan1_RepaidCum", "Loan2_RepaidCum", "Loan3_RepaidCum"}),
            knownSum(member, {"Interest1_Repaid", "Interest2_Repaid", "Interest3_Repaid"}),
            amount("Penalty"),
            amount("Loan_Availed"),
            {},
            {},
            {},
            amount("Withdrawal"),
            // The closing balance is already net of the withdrawal.
            amount("Sav_Vol_CB"),
            knownSum(member, {"Sav_Vol_CB", "Sav_Comp_CB"})};
}

/// Tells its last row, as do the two lists below.
int writeMemberTable(Sheet& sheet, const LatestMeetingRows& rows)
{
    constexpr int headRow = 4;
    constexpr int lastHeadRow = 5;
    writeHeads(sheet, headRow, A,
               {{"Sno"},
                {"Member Name"},
                {"Att"},
                {"Comp. Saving", {"Today", "Cum"}},
                {"Vol. Saving", {"Today", "Cum"}},
                {"Loan Repayment", {"Today", "Cum", "Int."}},
                {"Penalty"},
                {"Loan Disbursement", {"Amount", "Period (Months)", "Purpose", "Int.%"}},
                {"Withdrawal"},
                {"Saving Balance", {"Voluntary", "Total"}}});
    sheet.rows(headRow, lastHeadRow).bold().centre();

    int row = lastHeadRow;
    for (const Row& member : rows.members) {
        // A member has a row for each loan that she took at the meeting, and one without any.
        std::vector<CellContents> loanTerms;
        for (const Row& loan : rows.memberLoans) {
            if (loan["Group_M_Code"] == member["Group_M_Code"])
                loanTerms.push_back(
                    {loan.optionalWholeFigure("Period"), loan.text("purpose"), loan.optionalFigure("InterestRate")});
        }
        if (loanTerms.empty())
            loanTerms.emplace_back();
        for (const CellContents& terms : loanTerms) {
            ++row;
            sheet.setRow(row, A, memberCells(row - lastHeadRow, member));
            sheet.setRow(row, M, terms);
        }
    }
    sheet.range(headRow, A, row, R).grid();
    return row;
}

int writeLoansReceived(Sheet& sheet, int top, const std::vector<Row>& loans)
{
    writeBlockTitle(sheet, top, A, E, "Loan Received");
    int row = top + 1;
    sheet.setRow(row, A, {"Loan No", "Institution", "Amount", "Period", "Int%"});
    for (const Row& loan : loans) {
        sheet.setRow(++row, A,
                     {loan.optional<int>("LoanNo"), loan.text("BankName"), loan.optional<Money>("Amount"),
                      loan.optionalWholeFigure("LoanPeriod"), loan.optionalFigure("InterestRate")});
    }
    sheet.range(top, A, row, E).grid();
    return row;
}

int writeRepayments(Sheet& sheet, int top, const std::vector<Row>& repayments)
{
    writeBlockTitle(sheet, top, G, P, "Loan Repayment");
    const CellContents parts{"Prin.", "Int."};
    writeHeads(sheet, top + 1, G,
               {{"Loan No"}, {"Amount"}, {"To-Date", parts}, {"Today", parts}, {"Total", parts}, {"Balance", parts}});
    int row = top + 2;
    for (const Row& loan : repayments) {
        const auto amount = [&](const char* column) { return loan.optional<Money>(column); };
        sheet.setRow(++row, G,
                     {loan.optional<int>("LoanNo"), amount("Amount"), amount("TD_Paid"), amount("TD_InterestPaid"),
                      amount("Paid"), amount("InterestPaid"), knownSum(loan, {"Paid", "TD_Paid"}),
                      knownSum(loan, {"InterestPaid", "TD_InterestPaid"}), amount("Bal_Principal"),
                      amount("Bal_Interest")});
    }
    sheet.range(top, G, row, P).grid();
    return row;
}

/// Tells the row on which the summaries begin unless a list is in their way.
int writeBankAccount(Sheet& sheet, int top, const std::optional<Row>& bank)
{
    writeBlockTitle(sheet, top, R, U, "Bank Transactions");
    sheet.setRow(top + 1, R, {"Particulars", "Deposit", "Withdrawal", "Date"});
    if (!bank)
        return top + 4;

    const auto moved = [&](const char* column) {
        return bank->money(column).isPositive() ? CellContent(bank->money(column)) : CellContent();
    };
    const auto dayOf = [&](const char* column) {
        return moved(column).isEmpty() ? QDate() : bank->date(column + QString("_Date"));
    };
    const std::vector<CellContents> lines{{"Op(Passbook)", bank->optional<Money>("OpeningBalance")},
                                          {"Deposited", moved("Deposited"), {}, dayOf("Deposited")},
                                          {"Withdrawn", {}, moved("Withdrawn"), dayOf("Withdrawn")},
                                          {"Interest", moved("Interest"), {}, dayOf("Interest")},
                                          {"Bank Charges", {}, moved("BankCharges"), dayOf("BankCharges")},
                                          {"Others", moved("OtherDeposits"), moved("OtherWithdrawals")},
                                          {"Closing", bank->optional<Money>("ClosingBalance")}};
    int row = top + 1;
    for (const CellContents& line : lines)
        sheet.setRow(++row, R, line);
    sheet.range(top + 2, R, row, R).bold();
    sheet.range(top + 2, U, row, U).format(NumberFormat::Date);
    sheet.range(top, R, row, U).grid();
    return row + 2;
}

std::optional<Money> sumOver(const std::vector<Row>& rows, std::initializer_list<const char*> columns)
{
    std::optional<Money> sum;
    for (const Row& row : rows)
        sum = knownSum(sum, knownSum(row, columns));
    return sum;
}

Money sumInCash(std::vector<Row> rows, std::initializer_list<const char*> columns)
{
    std::erase_if(rows, [](const Row& row) { return row.text("Mode_Payment") != "Cash"; });
    return sumOver(rows, columns).value_or(Money());
}

struct CashLine {
    const char* caption;
    std::optional<Money> amount;
};

/// Tells the total.
Money writeCashSummary(Sheet& sheet, int top, int column, const char* title, const std::vector<CashLine>& lines)
{
    const int amounts = column + 1;
    writeBlockTitle(sheet, top, column, amounts, title);
    int row = top + 1;
    sheet.setRow(row, column, {"Particulars", "Amount"});
    sheet.range(top, column, row, amounts).centre().bold();

    Money total;
    for (const CashLine& line : lines) {
        sheet.setRow(++row, column, {line.caption, line.amount});
        total += line.amount.value_or(Money());
    }
    sheet.setRow(row + 1, column, {"Total Amount", Formula::sum(top + 2, amounts, row, amounts)});
    sheet.range(top, column, row + 1, amounts).grid();
    return total;
}

void writeCashSummaries(Sheet& sheet, int top, const LatestMeetingRows& rows)
{
    const auto paidIn = sumOver(rows.members, {"Sav_Comp", "Sav_Vol", "Loan1_Repaid", "Loan2_Repaid", "Loan3_Repaid",
                                               "Interest1_Repaid", "Interest2_Repaid", "Interest3_Repaid", "Penalty"});
    const Money incoming = writeCashSummary(sheet, top, A, "Receipt Summary",
                                            {{"Incoming Amount", paidIn.value_or(Money())},
                                             {"Bank Loan", sumInCash(rows.loansReceived, {"Amount"})},
                                             {"Cash Withdrawn", rows.bankAmount("WithdrawnCash")},
                                             {"Other Sources", rows.bankAmount("OtherReceipts")}});
    const Money outgoing = writeCashSummary(sheet, top, G, "Payment Summary",
                                            {{"Loan/Withdrawal", sumOver(rows.members, {"Withdrawal", "Loan_Availed"})},
                                             {"Bank Loan/Int.", sumInCash(rows.repayments, {"Paid", "InterestPaid"})},
                                             {"Bank Deposit", rows.bankAmount("DepositedCash")},
                                             {"Other Sources", rows.bankAmount("OtherPayments")}});

    writeBlockTitle(sheet, top, L, M, "Cash Box");
    sheet.row(top).bold().centre();
    int row = top;
    for (const CashLine& line : {CashLine{"Opening Balance", rows.meeting.optional<Money>("OpBal")},
                                 {"Total Incoming", incoming},
                                 {"Total Outgoing", outgoing},
                                 {"Closing Balance", rows.meeting.optional<Money>("ClBal")}})
        sheet.setRow(++row, L, {line.caption, line.amount});
    sheet.range(top, L, row, M).grid();
}

void writeMeeting(Sheet& sheet, const LatestMeetingRows& rows, const ReportRequest& request)
{
    writeVillageTitle(sheet, "DKPN Sheet", J, request);

    const int blocksTop = writeMemberTable(sheet, rows) + 3;
    sheet.rows(blocksTop, blocksTop + 1).bold().centre();
    const int listsEnd = std::max(writeLoansReceived(sheet, blocksTop, rows.loansReceived),
                                  writeRepayments(sheet, blocksTop, rows.repayments));
    const int belowBank = writeBankAccount(sheet, blocksTop, rows.bank);
    writeCashSummaries(sheet, listsEnd < belowBank ? belowBank : listsEnd + 2, rows);

    setVillageSheetFont(sheet, V, 8);
    sheet.columns(A, V).autoFit();
}

} // namespace

Workbook RptDKPNSheet(Database& gConn, const ReportRequest& request)
{
    Workbook workbook;
    const Choices groups = formGroupsOfVillage(gConn, request.area);
    for (const Choice& group : groups) {
        if (const auto rows = readLatestMeeting(gConn, group.code.toInt(), request.clientId))
            writeMeeting(workbook.addSheet(group.name), *rows, request);
    }
    // A group that has nothing to show leaves a blank sheet at the end.
    while (workbook.sheetCount() < std::max<qsizetype>(std::ssize(groups), 1))
        workbook.addSheet();
    return workbook;
}

} // namespace vittaram
