#include "reports/loans/loan_measures.h"

#include <set>

namespace vittaram {

namespace {

using Disbursement = LoanBook::Disbursement;
using Position = LoanBook::Position;
using Tally = std::optional<LoanTally>;

/// Where the loans of one kind are stored. Both queries give the same names to their columns.
struct LoanTables {
    QString disbursements;
    QString positions;
};

const LoanTables groupLoanTables{
    "SELECT LoanNo, MtgNo, " + receivedOn("")
        + " AS ReceivedOn, Amount, LoanPeriod AS Months, CompletionFlag FROM dtLoanGp",
    R"(SELECT LoanNo, MtgNo, MtgDate, Paid, InterestPaid, TD_Paid AS PaidBefore,
              ifnull(TD_InterestPaid, 0) + ifnull(InterestPaid, 0) AS InterestToDate, Bal_Principal, Bal_Interest,
              NULL AS Months, CompletionFlag
       FROM dtLoanGpTxn)",
};

const LoanTables memberLoanTables{
    "SELECT LoanNo, MtgNo, MtgDate AS ReceivedOn, Amount, NULL AS Months, CompletionFlag FROM dtMtgDetLoan",
    R"(SELECT Loan_Ref AS LoanNo, MtgNo, MtgDate, Loan_Paid AS Paid, Loan_PaidInt AS InterestPaid,
              ifnull(Loan_Org, 0) - ifnull(Loan_Op, 0) AS PaidBefore, Loan_ClInt AS InterestToDate,
              Loan_Cl AS Bal_Principal, NULL AS Bal_Interest, Loan_Period AS Months, CompletionFlag
       FROM dtMtgDetLoanTxn)",
};

/// A row without a meeting number is none of the opening meeting's.
bool isOpeningMeeting(const Row& row)
{
    return row.optional<int>("MtgNo") == 0;
}

Disbursement disbursementOf(const Row& row)
{
    return {.loanNo = row.integer("LoanNo"),
            .date = row.date("ReceivedOn"),
            .amount = row.money("Amount"),
            .months = row.optional<int>("Months"),
            .closed = row.flag("CompletionFlag"),
            .broughtIn = isOpeningMeeting(row)};
}

Position positionOf(const Row& row)
{
    const Money paid = row.money("Paid");
    return {.loanNo = row.integer("LoanNo"),
            .meetingNo = row.integer("MtgNo"),
            .date = row.date("MtgDate"),
            .paid = paid,
            .interestPaid = row.money("InterestPaid"),
            .paidToDate = row.money("PaidBefore") + paid,
            .interestPaidToDate = row.money("InterestToDate"),
            .balance = row.money("Bal_Principal"),
            .interestBalance = row.money("Bal_Interest"),
            .months = row.optional<int>("Months"),
            .closed = row.flag("CompletionFlag"),
            .broughtIn = isOpeningMeeting(row)};
}

LoanBook readBook(Database& gConn, const LoanTables& tables, int groupCode, const ReportRequest& request)
{
    const Period& period = request.period;
    LoanBook book{period, request.today, lastMeetingIn(gConn, groupCode, period)};
    book.disbursements = gConn.collect(disbursementOf, Sql(tables.disbursements) + " WHERE GroupCode = ?", groupCode);
    if (!book.hasLoans())
        return book;

    // An import can repeat a position, which must count once.
    std::set<std::pair<int, int>> seen;
    const Sql ofPeriod(" WHERE GroupCode = ? AND (+MtgNo = ? OR MtgDate BETWEEN ? AND ?) ORDER BY MtgNo, UID",
                       groupCode, book.lastMeeting.number, period.from, period.to);
    for (const Row& row : gConn.query(tables.positions + ofPeriod)) {
        const Position position = positionOf(row);
        if (seen.emplace(position.meetingNo, position.loanNo).second)
            book.positions.push_back(position);
    }
    return book;
}

// Tallies over the rows that meet a condition

LoanTally disbursed(const LoanBook& book, const auto& counts)
{
    LoanTally tally;
    for (const Disbursement& disbursement : book.disbursements) {
        if (counts(disbursement)) {
            ++tally.count;
            tally.principal += disbursement.amount;
        }
    }
    return tally;
}

LoanTally positioned(const LoanBook& book, Money Position::*principal, Money Position::*interest, const auto& counts)
{
    LoanTally tally;
    for (const Position& position : book.positions) {
        if (counts(position)) {
            ++tally.count;
            tally.principal += position.*principal;
            tally.interest += position.*interest;
        }
    }
    return tally;
}

Tally unlessNone(const LoanTally& tally)
{
    return tally.count > 0 ? Tally(tally) : std::nullopt;
}

Tally unlessNothingOwed(const Tally& tally)
{
    return tally && tally->principal.isPositive() ? tally : std::nullopt;
}

bool isGivenInPeriod(const LoanBook& book, const Disbursement& loan)
{
    return book.period.contains(loan.date) && !loan.broughtIn;
}

/// Principal was repaid at the meeting itself, and not before the books began, as the opening meeting records it.
bool isRepayment(const Position& position)
{
    return position.paid.isPositive() && !position.broughtIn;
}

bool isAtLastMeeting(const LoanBook& book, const Position& position)
{
    return position.meetingNo == book.lastMeeting.number;
}

/// A loan's last word in the period: at the period's last meeting, or at the one that closed it.
bool isFinal(const LoanBook& book, const Position& position)
{
    return isAtLastMeeting(book, position) || (position.closed && book.period.contains(position.date));
}

/// Of two meetings on the period's last meeting day, the later one tells where a loan stands.
bool isLastOnLastDay(const LoanBook& book, const Position& position)
{
    return position.date == book.lastMeeting.date && std::ranges::none_of(book.positions, [&](const Position& other) {
               return other.loanNo == position.loanNo && other.date == position.date
                      && other.meetingNo > position.meetingNo;
           });
}

// The measures

Tally taken(const LoanBook& book)
{
    return unlessNone(
        disbursed(book, [&](const Disbursement& loan) { return isGivenInPeriod(book, loan) || !loan.closed; }));
}

Tally newLoans(const LoanBook& book)
{
    return unlessNone(disbursed(book, [&](const Disbursement& loan) { return isGivenInPeriod(book, loan); }));
}

Tally finished(const LoanBook& book)
{
    return disbursed(book, [&](const Disbursement& loan) { return isGivenInPeriod(book, loan) && loan.closed; });
}

Tally repaidToDate(const LoanBook& book)
{
    return positioned(book, &Position::paidToDate, &Position::interestPaidToDate,
                      [&](const Position& position) { return isFinal(book, position); });
}

/// The same, of the loans on which principal was paid at that very meeting.
Tally repaidToDateIfPaying(const LoanBook& book)
{
    return positioned(book, &Position::paidToDate, &Position::interestPaidToDate,
                      [&](const Position& position) { return isFinal(book, position) && isRepayment(position); });
}

/// Counts repayments, not loans.
Tally repaidInPeriod(const LoanBook& book)
{
    return positioned(book, &Position::paid, &Position::interestPaid, [&](const Position& position) {
        return book.period.contains(position.date) && isRepayment(position);
    });
}

/// All loans of the last meeting, but only when none of them had principal repaid there.
Tally noneRepaid(const LoanBook& book)
{
    const auto atLastMeeting = [&](const Position& position) { return isAtLastMeeting(book, position); };
    const LoanTally repaid = positioned(book, &Position::paid, &Position::interestPaid, [&](const Position& position) {
        return atLastMeeting(position) && !position.broughtIn;
    });
    return repaid.principal.isZero()
               ? unlessNone(positioned(book, &Position::paid, &Position::interestPaid, atLastMeeting))
               : std::nullopt;
}

Tally outstanding(const LoanBook& book)
{
    return unlessNone(positioned(book, &Position::balance, &Position::interestBalance, [&](const Position& position) {
        return isAtLastMeeting(book, position) && !position.closed;
    }));
}

Tally outstandingIfOwed(const LoanBook& book)
{
    return unlessNothingOwed(outstanding(book));
}

/// A loan counts once, as soon as any of its disbursements has passed its period.
Tally overdue(const LoanBook& book)
{
    return unlessNothingOwed(
        positioned(book, &Position::balance, &Position::interestBalance, [&](const Position& position) {
            return isLastOnLastDay(book, position)
                   && std::ranges::any_of(book.disbursements, [&](const Disbursement& loan) {
                          return loan.loanNo == position.loanNo
                                 && isOverdue(loan.date, position.months ? position.months : loan.months, book.today);
                      });
        }));
}

Tally activeMembers(const LoanBook& book)
{
    return LoanTally{book.activeMembers};
}

const QStringList withAmount{"No.", "Amount"};
const QStringList withPrincipal{"No.", "Principal"};
const QStringList withInterest{"No.", "Principal", "Interest"};

} // namespace

bool LoanBook::hasLoans() const
{
    return taken(*this).has_value();
}

LoanBook groupLoanBook(Database& gConn, int groupCode, const ReportRequest& request)
{
    return readBook(gConn, groupLoanTables, groupCode, request);
}

LoanBook memberLoanBook(Database& gConn, int groupCode, const ReportRequest& request)
{
    LoanBook book = readBook(gConn, memberLoanTables, groupCode, request);
    book.activeMembers = gConn.scalar<qint64>(
        "SELECT count(Group_M_Code) FROM tblMstGpMem WHERE GroupCode = ? AND Status = 'A'", groupCode);
    return book;
}

const std::vector<LoanMeasure>& groupLoanMeasures()
{
    static const std::vector<LoanMeasure> measures{
        {"Loans Taken", withAmount, taken},
        {"New Loans", withAmount, newLoans},
        {"Loans Repaid Cumulative", withInterest, repaidToDate},
        {"Loans Repaid", withInterest, repaidToDateIfPaying},
        {"No Loans Repaid", {"No."}, noneRepaid},
        {"Loans Outstanding", withInterest, outstanding},
        {"Loans Overdue", withAmount, overdue, true},
        {"Loans Finished", withPrincipal, finished},
    };
    return measures;
}

const std::vector<LoanMeasure>& memberLoanMeasures()
{
    static const std::vector<LoanMeasure> measures{
        {"Loans Taken", withAmount, taken},
        {"Active Members", {}, activeMembers},
        {"New Loans", withAmount, newLoans},
        {"Loans Repaid Cumulative", withInterest, repaidToDate},
        {"Loans Repaid", withInterest, repaidInPeriod},
        {"No Loans Repaid", {"No."}, noneRepaid},
        {"Loans Outstanding", withPrincipal, outstandingIfOwed},
        {"Loans Overdue", withAmount, overdue, true},
        {"Loans Finished", withPrincipal, finished},
    };
    return measures;
}

} // namespace vittaram
