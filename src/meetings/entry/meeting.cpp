#include "meetings/entry/meeting.h"

#include "core/error.h"

#include <algorithm>
#include <functional>

namespace vittaram {

namespace {

template <typename Figure>
Money sumOver(const std::array<HeldLoan, loanSlotCount>& loans, Figure figure)
{
    Money sum;
    for (const HeldLoan& loan : loans)
        sum += std::invoke(figure, loan);
    return sum;
}

template <typename Records, typename Key>
auto& numbered(Records& records, Key key, int number, const char* what)
{
    const auto found = std::ranges::find(records, number, key);
    if (found == records.end())
        throw Error(QString("The meeting has no %1 %2.").arg(what).arg(number));
    return *found;
}

} // namespace

QString MeetingMember::place() const
{
    return QString("Members, %1 (S.No %2)").arg(name).arg(code);
}

void MeetingMember::enter(Money MeetingMember::*entry, Money amount)
{
    this->*entry = amount;
    const auto entered = std::ranges::find(memberEntries, entry, &MemberEntry::amount);
    if (entered != memberEntries.end())
        unread.forget([&](const FigureFault& figure) { return figure.origin.column == entered->column; });
}

bool MeetingMember::hasLoan() const
{
    return !std::ranges::all_of(loans, &HeldLoan::isFree);
}

Money MeetingMember::withdrawable() const
{
    return isActive() ? voluntaryBefore + voluntary : compulsoryBefore + compulsory;
}

Money MeetingMember::compulsoryClosing() const
{
    return compulsoryBefore + compulsory - (isActive() ? Money() : withdrawal);
}

Money MeetingMember::voluntaryClosing() const
{
    return voluntaryBefore + voluntary - (isActive() ? withdrawal : Money());
}

Money MeetingMember::principalOpening() const
{
    return sumOver(loans, &HeldLoan::opening);
}

Money MeetingMember::principalRepaid() const
{
    return sumOver(loans, &HeldLoan::repaid);
}

Money MeetingMember::principalRepaidToDate() const
{
    return sumOver(loans, &HeldLoan::repaidToDate);
}

Money MeetingMember::interestPaid() const
{
    return sumOver(loans, &HeldLoan::interestPaid);
}

MeetingMember& Meeting::member(int code)
{
    return numbered(members, &MeetingMember::code, code, "member");
}

const MeetingMember& Meeting::member(int code) const
{
    return numbered(members, &MeetingMember::code, code, "member");
}

GroupLoanAccount& Meeting::groupLoan(int loanNo)
{
    return numbered(groupLoans, &GroupLoanAccount::loanNo, loanNo, "group loan");
}

const GroupLoanAccount& Meeting::groupLoan(int loanNo) const
{
    return numbered(groupLoans, &GroupLoanAccount::loanNo, loanNo, "group loan");
}

MemberTotals subTotalGrdMem(const Meeting& meeting)
{
    MemberTotals totals;
    for (const MeetingMember& member : meeting.members) {
        totals.attendance += meeting.isOpening() ? member.meetingsAttended.value_or(0) : member.isPresent();
        totals.compulsory += member.compulsory;
        totals.compulsoryClosing += member.compulsoryClosing();
        totals.voluntary += member.voluntary;
        totals.voluntaryClosing += member.voluntaryClosing();
        totals.principalRepaid += member.principalRepaid();
        totals.principalRepaidToDate += member.principalRepaidToDate();
        totals.interestPaid += member.interestPaid();
        totals.penalties += member.penalty;
        totals.lent += member.borrowed;
        totals.withdrawals += member.withdrawal;
    }
    return totals;
}

CashSummary subTotalLower(const Meeting& meeting)
{
    const MemberTotals members = subTotalGrdMem(meeting);
    const MeetingCash& cash = meeting.cash;

    CashSummary summary;
    summary.fromMembers =
        members.compulsory + members.voluntary + members.principalRepaid + members.interestPaid + members.penalties;
    summary.receipts =
        summary.fromMembers + orZero(cash.groupLoansReceived) + cash.fromBank + orZero(cash.otherReceipts);

    summary.toMembers = members.lent + members.withdrawals;
    for (const GroupLoanAccount& loan : meeting.groupLoans) {
        if (loan.payment.isCash())
            summary.groupLoansRepaid += loan.payment.principal + loan.payment.interest;
    }
    summary.payments = summary.toMembers + summary.groupLoansRepaid + cash.toBank + orZero(cash.otherPayments);

    summary.closingCash = cash.opening + summary.receipts - summary.payments;
    summary.difference = cash.counted - summary.closingCash;

    const MeetingTransit& transit = meeting.transit;
    summary.inTransit =
        transit.opening + cash.toBank - cash.fromBank - transit.bookedDeposits + transit.bookedWithdrawals;

    if (const MeetingBank& bank = meeting.bank; meeting.hasBankAccount) {
        summary.closingBank = orZero(bank.opening) + orZero(bank.interest.amount) + orZero(bank.otherDeposits)
                              - orZero(bank.charges.amount) - orZero(bank.otherWithdrawals);
    }
    return summary;
}

} // namespace vittaram
