#include "reports/accounting/statement_frame.h"
#include "reports/layout/area_query.h"

// The statements that list account heads: the closing trial balance and the balance sheet.

namespace vittaram {

namespace {

using enum AreaLevel;

/// A head of the chart of accounts, with the other transactions that the year has under its sub-heads.
struct HeadOfYear {
    int code;
    QString description;
    QString type;
    std::optional<Money> received;
    std::optional<Money> paid;
};

std::vector<HeadOfYear> headsOfYear(Database& gConn, const ReportRequest& request)
{
    const auto read = [](const Row& row) {
        return HeadOfYear{row.integer("Head"), row.text("Description"), row.text("Type"),
                          row.optional<Money>("received"), row.optional<Money>("paid")};
    };
    // The four sub-heads that are left out only move the group's own money about.
    // Cash receipts and payments have no date but that of their meeting.
    return gConn.collect(read, R"(
        SELECT h.Head, h.Description, h.Type, received, paid
        FROM Ac_SubHead h
        LEFT JOIN (SELECT s.Head, sum(Deposit_Receipt) AS received, sum(Withdrawal_Payment) AS paid
                   FROM Financial_Transactions_Oth o
                   JOIN Ac_SubHead s ON s.UID = o.AUID
                   LEFT JOIN dtMtg m ON m.GroupCode = o.GroupCode AND m.MtgNo = o.MtgNo
                   WHERE o.GroupCode = ? AND AUID NOT IN (29, 30, 31, 58)
                     AND coalesce(TransDate, MtgDate) BETWEEN ? AND ?
                   GROUP BY s.Head) sums ON sums.Head = h.Head
        WHERE h.SubHead = '00'
        ORDER BY h.Head, h.UID)",
                         request.groupCode, request.period.from, request.period.to);
}

enum TrialColumn { CodeColumn = 1, HeadColumn, DebitColumn, CreditColumn };

/// A head whose amount is a sum over the rows of the year's closing meeting.
struct ClosingHead {
    int code;
    QString rows;
    const char* column;
    TrialColumn side;
};

const QString bankPositions =
    "(SELECT m.GroupCode, m.MtgNo, m.MtgDate, ClosingBalance, Interest, BankCharges FROM dtMtg m JOIN Financial_Transactions f ON "
    + isBankPositionOfMeeting + ")";

const QString groupLoans = "(SELECT * FROM dtLoanGpTxn t WHERE " + isNoGroupLoanRepeat + ")";
const QString memberLoans = "(SELECT * FROM dtMtgDetLoanTxn t WHERE " + isNoRepeat + ")";

// clang-format off
const ClosingHead closingHeads[] = {
    {1113, "dtMtgDet",        "Sav_Comp_CB",    DebitColumn},
    {1114, "dtMtgDet",        "Sav_Vol_CB",     DebitColumn},
    {1115, groupLoans,        "Bal_Principal",  DebitColumn},
    {1131, groupLoans,        "Bal_Interest",   DebitColumn},
    {2111, memberLoans,       "Loan_Cl",        CreditColumn},
    {2114, groupLoans,        "Paid",           DebitColumn},
    {2511, "dtMtg",           "ClBal",          CreditColumn},
    {2512, bankPositions,     "ClosingBalance", CreditColumn},
    {3111, memberLoans,       "Loan_ClInt",     DebitColumn},
    {3119, bankPositions,     "Interest",       DebitColumn},
    {3212, "dtMtgDet",        "Penalty",        DebitColumn},
    {4111, groupLoans,        "InterestPaid",   DebitColumn},
    {4211, bankPositions,     "BankCharges",    CreditColumn},
};
// clang-format on

/// The one head that takes transactions of both directions.
constexpr int transitHead = 2610;

/// A side stays empty until something is added to it.
struct TrialLine {
    std::optional<Money> debit;
    std::optional<Money> credit;

    void add(TrialColumn side, std::optional<Money> amount)
    {
        std::optional<Money>& sum = side == DebitColumn ? debit : credit;
        if (amount)
            sum = sum.value_or(Money()) + *amount;
    }
};

TrialLine trialLineOf(const HeadOfYear& head, Database& gConn, const Sql& ofClosingMeeting)
{
    TrialLine line;
    const auto fixed = std::ranges::find(closingHeads, head.code, &ClosingHead::code);
    if (fixed != std::end(closingHeads)) {
        const Sql sum = QString("SELECT sum(%1) FROM %2 WHERE ").arg(fixed->column, fixed->rows);
        line.add(fixed->side, gConn.scalar<std::optional<Money>>(sum + ofClosingMeeting));
    }
    if (head.type == u"OR" || head.type == u"OD" || head.code == transitHead)
        line.add(DebitColumn, head.received);
    if (head.type == u"OP" || head.type == u"OW" || head.code == transitHead)
        line.add(CreditColumn, head.paid);
    return line;
}

/// The difference stands under the greater total, and is added to neither.
void writeTrialTotals(Sheet& sheet, int row, Money debit, Money credit)
{
    sheet.set(row, CodeColumn, "Difference");
    if (credit > debit)
        sheet.set(row, CreditColumn, credit - debit);
    else
        sheet.set(row, DebitColumn, debit == credit ? CellContent("NIL") : debit - credit);
    sheet.setRow(row + 1, CodeColumn, {"Total", {}, debit, credit});
    sheet.range(row + 1, DebitColumn, row + 1, CreditColumn).right();
    sheet.rows(row, row + 1).bold();
}

} // namespace

void RptTrialBalance(Sheet& sheet, Database& gConn, const ReportRequest& request)
{
    constexpr int headRow = 9;
    writeStatementHeading(sheet,
                          {.title = "Closing Trial Balance for the year:",
                           .width = CreditColumn,
                           .boldRows = 7,
                           .nameRow = 5,
                           .areaCells = {{District, "D4"}, {Block, "D5"}, {Panchayat, "D6"}, {Village, "D7"}}},
                          request);
    sheet.range("A7").set(lastTransactionLine(lastMeetingDateOf(gConn, request), request));
    writeColumnHeads(sheet, headRow, {"A/C Code", "Account Head", "Debit", "Credit"});

    const Sql ofClosingMeeting = ofGroupInYear(request) + Sql(" AND MtgNo = ?", closingMeetingOf(gConn, request));
    int row = headRow;
    Money debit;
    Money credit;
    for (const HeadOfYear& head : headsOfYear(gConn, request)) {
        const TrialLine line = trialLineOf(head, gConn, ofClosingMeeting);
        sheet.setRow(++row, CodeColumn, {head.code, head.description, line.debit, line.credit});
        debit += line.debit.value_or(Money());
        credit += line.credit.value_or(Money());
    }
    writeTrialTotals(sheet, row + 1, debit.rounded(2), credit.rounded(2));

    sheet.range(headRow, CodeColumn, row, CreditColumn).grid();
    sheet.column(HeadColumn).autoFit();
    sheet.columns(DebitColumn, CreditColumn).width(16);
}

Workbook RptBalanceSheet(Database& gConn, const ReportRequest& request)
{
    enum Column { Asset = 1, AssetAmount, Liability, LiabilityAmount };
    constexpr int headRow = 8;

    Workbook workbook;
    Sheet& sheet = workbook.addSheet();
    writeStatementHeading(sheet,
                          {.title = "Balance Sheet for the year:",
                           .width = LiabilityAmount,
                           .boldRows = 6,
                           .code = StatementHeading::Code::Plain,
                           .areaCells = {{Block, "A6"}, {Panchayat, "C5"}, {Village, "C6"}}},
                          request);
    sheet.range("C4").set(lastTransactionLine(lastMeetingDateOf(gConn, request), request));
    writeColumnHeads(sheet, headRow, {"Assets", "Amount", "Liabilites", "Amount"});

    int assetRow = headRow;
    int liabilityRow = headRow;
    for (const HeadOfYear& head : headsOfYear(gConn, request)) {
        if (head.type == u"OW")
            sheet.setRow(++assetRow, Asset, {head.description, head.paid});
        else if (head.type == u"OD")
            sheet.setRow(++liabilityRow, Liability, {head.description, head.received});
    }

    const int lastRow = std::max(assetRow, liabilityRow);
    const int totalRow = lastRow + 1;
    sheet.set(totalRow, Asset, "Total");
    for (const int column : {AssetAmount, LiabilityAmount}) {
        sheet.set(totalRow, column,
                  lastRow > headRow ? CellContent(Formula::sum(headRow + 1, column, lastRow, column)) : 0);
        sheet.column(column).right();
    }
    sheet.row(totalRow).bold();
    sheet.range(headRow, Asset, totalRow, LiabilityAmount).grid();
    sheet.columns(Asset, LiabilityAmount).autoFit();
    return workbook;
}

} // namespace vittaram
