#include "reports/accounting/book_entries.h"

#include "reports/accounting/statement_frame.h"
#include "reports/layout/area_query.h"

namespace vittaram {

namespace {

using enum BookEntry::Flow;

constexpr int cashDepositSubHead = 56;
constexpr int cashWithdrawalSubHead = 30;

/// An entry that is a column of a meeting's row.
struct ColumnEntry {
    const char* description;
    BookEntry::Flow flow;
    const char* amountColumn;
    const char* dateColumn = nullptr;
    /// The sub-head of whose transactions the column is only a copy.
    std::optional<int> copyOf;
};

// clang-format off
const ColumnEntry cashColumns[] = {
    {"Member Savings",           In,  "Saving"},
    {"Member's Loan Repaid",     In,  "LoanRepaid"},
    {"Penalty",                  In,  "PenaltyTot"},
    {"Loan Availed by Members",  Out, "LoanAvailed"},
    {"Withdrawal by Members",    Out, "Withdrawal"},
    {"Cash Deposited in bank",   Out, "Deposited", "Deposited_Date"},
    {"Cash withdrawn from bank", In,  "Withdrawn", "Withdrawn_Date"},
    {"Bank Loan",                In,  "BankLoan"},
    {"Loan Repaid",              Out, "BankLoanRepaid"},
    {"Interest Repaid",          Out, "InterestRepaid"},
};

const ColumnEntry bankColumns[] = {
    {"Deposited",   In,  "Deposited",   "Deposited_Date", cashDepositSubHead},
    {"Withdrawn",   Out, "Withdrawn",   "Withdrawn_Date", cashWithdrawalSubHead},
    {"Interest",    In,  "Interest",    "Interest_Date"},
    {"BankCharges", Out, "BankCharges", "BankCharges_Date"},
};
// clang-format on

QString withBracketedDate(const QString& description, QDate date, const ReportRequest& request)
{
    return description + u'(' + request.shortDate(date) + u')';
}

struct SubHeadEntry {
    int subHead;
    BookEntry entry;
};

/// A group's other transactions of two types, by meeting number.
std::map<int, std::vector<SubHeadEntry>> subHeadEntries(Database& gConn, const ReportRequest& request,
                                                        const QString& typeIn, const QString& typeOut)
{
    std::map<int, std::vector<SubHeadEntry>> entries;
    for (const Row& row : gConn.query("SELECT o.*, s.Description FROM Financial_Transactions_Oth o "
                                      "JOIN Ac_SubHead s ON s.UID = o.AUID WHERE GroupCode = ? AND o.Type IN (?, ?) "
                                      "ORDER BY MtgNo, TransDate, o.UID",
                                      request.groupCode, typeIn, typeOut)) {
        const bool comesIn = row.text("Type").toUpper() == typeIn;
        const BookEntry entry{withBracketedDate(row.text("Description"), row.date("TransDate"), request),
                              comesIn ? In : Out, row.money(comesIn ? "Deposit_Receipt" : "Withdrawal_Payment")};
        if (entry.amount.isPositive())
            entries[row.integer("MtgNo")].push_back({row.integer("AUID"), entry});
    }
    return entries;
}

BookMeeting meetingOf(const Row& row)
{
    return {row.integer("MtgNo"), row.date("MtgDate")};
}

AccountYear::Balance balanceOf(const Row& row, const char* column)
{
    return {row.date("MtgDate"), row.optional<Money>(column)};
}

Sql cashOfMeetings(const ReportRequest& request)
{
    const QString inCash = "WHERE GroupCode = m.GroupCode AND MtgNo = m.MtgNo AND Mode_Payment = 'Cash'";
    return QString(R"(
        SELECT m.*, Deposited, Deposited_Date, Withdrawn, Withdrawn_Date,
               (SELECT sum(Amount) FROM dtLoanGp %1) AS BankLoan,
               (SELECT sum(Paid) FROM dtLoanGpTxn t %1 AND %2) AS BankLoanRepaid,
               (SELECT sum(InterestPaid) FROM dtLoanGpTxn t %1 AND %2) AS InterestRepaid
        FROM (SELECT GroupCode, MtgNo, MtgDate, total(Sav_Comp) + total(Sav_Vol) AS Saving,
                     total(Loan1_Repaid) + total(Loan2_Repaid) + total(Loan3_Repaid)
                       + total(Interest1_Repaid) + total(Interest2_Repaid) + total(Interest3_Repaid) AS LoanRepaid,
                     total(Penalty) AS PenaltyTot, total(Loan_Availed) AS LoanAvailed, total(Withdrawal) AS Withdrawal
              FROM dtMtgDet WHERE )")
               .arg(inCash, isNoGroupLoanRepeat)
           + ofGroupInYear(request) + " GROUP BY MtgNo) m LEFT JOIN Financial_Transactions f ON "
           + isBankPositionOfMeeting + " ORDER BY m.MtgNo";
}

} // namespace

std::optional<AccountYear> cashAccountYear(Database& gConn, const ReportRequest& request)
{
    const std::vector<Row> balances =
        gConn.all("SELECT MtgDate, OpBal, ClBal FROM dtMtg WHERE " + ofGroupInYear(request) + " ORDER BY MtgNo");
    if (balances.empty())
        return {};

    AccountYear year{.opening = balanceOf(balances.front(), "OpBal"), .closing = balanceOf(balances.back(), "ClBal")};
    auto others = subHeadEntries(gConn, request, "OR", "OP");
    for (const Row& row : gConn.query(cashOfMeetings(request))) {
        BookMeeting& meeting = year.meetings.emplace_back(meetingOf(row));
        for (const ColumnEntry& column : cashColumns) {
            BookEntry entry{column.description, column.flow, row.money(column.amountColumn)};
            if (column.dateColumn)
                entry.description = withBracketedDate(entry.description, row.date(column.dateColumn), request);
            if (entry.amount.isPositive())
                meeting.entries.push_back(entry);
        }
        for (const SubHeadEntry& other : others[meeting.number])
            meeting.entries.push_back(other.entry);
    }
    return year;
}

std::optional<AccountYear> bankAccountYear(Database& gConn, const ReportRequest& request)
{
    const std::vector<Row> positions =
        gConn.all("SELECT f.*, m.MtgDate AS MtgDate FROM (SELECT * FROM dtMtg WHERE " + ofGroupInYear(request)
                  + ") m JOIN Financial_Transactions f ON " + isBankPositionOfMeeting + " ORDER BY m.MtgNo");
    if (positions.empty())
        return {};

    AccountYear year{.opening = balanceOf(positions.front(), "OpeningBalance"),
                     .closing = balanceOf(positions.back(), "ClosingBalance")};
    auto others = subHeadEntries(gConn, request, "OD", "OW");
    for (const Row& row : positions) {
        BookMeeting& meeting = year.meetings.emplace_back(meetingOf(row));
        const std::vector<SubHeadEntry>& booked = others[meeting.number];
        for (const ColumnEntry& column : bankColumns) {
            const Money amount = row.money(column.amountColumn);
            const bool isCopy = std::ranges::any_of(booked, [&](const SubHeadEntry& other) {
                return other.subHead == column.copyOf && other.entry.flow == column.flow;
            });
            if (!amount.isZero() && !isCopy)
                meeting.entries.push_back({column.description, column.flow, amount, row.date(column.dateColumn)});
        }
        for (const SubHeadEntry& other : booked)
            meeting.entries.push_back(other.entry);
    }
    return year;
}

} // namespace vittaram
