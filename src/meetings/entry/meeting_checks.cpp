#include "meetings/entry/meeting_checks.h"

#include <algorithm>

namespace vittaram {

namespace {

const QString title = "Save Data";
const Refusal cashBelowZero{"Closing Balance is less than zero. Please check.", title};
const Refusal bankBelowZero{"Bank closing Balance is less than zero. Please check.", title};
const Refusal openingBelowZero{"Cash in box is less than zero. Please check.", title};
const Refusal nobodyPresent{"Attandance is less than zero. Please check. ", title};
// The figure waits in the member grid's floating box, which takes it in with Enter.
const Refusal entryUnfinished{"Please click on Member's Name to complete transaction and then click on save button",
                              title, "txtDataEntry"};
const Refusal passbookUndated{"Please enter date in Bank Transactions", title};

bool isPassbookUndated(const Meeting& meeting)
{
    return meeting.isOpening() && !meeting.bank.passbookBalance.isZero() && !meeting.bank.passbookDate.isValid();
}

} // namespace

std::optional<Refusal> checkSave(const Meeting& meeting, bool entryPending)
{
    const CashSummary summary = subTotalLower(meeting);
    if (summary.closingCash.isNegative())
        return cashBelowZero;
    if (subTotalGrdMem(meeting).attendance <= 0)
        return nobodyPresent;
    if (orZero(summary.closingBank).isNegative())
        return bankBelowZero;
    if (entryPending)
        return entryUnfinished;
    if (isPassbookUndated(meeting))
        return passbookUndated;
    return {};
}

std::vector<ClosingFault> closingFaults(const Meeting& meeting, bool entryPending)
{
    const CashSummary summary = subTotalLower(meeting);
    std::vector<ClosingFault> faults;
    if (summary.closingCash.isNegative())
        faults.push_back({cashBelowZero});
    if (orZero(summary.closingBank).isNegative())
        faults.push_back({bankBelowZero});
    if (meeting.cash.opening.isNegative())
        faults.push_back({openingBelowZero, false});
    if (entryPending)
        faults.push_back({entryUnfinished});
    if (isPassbookUndated(meeting))
        faults.push_back({passbookUndated, meeting.hasBankAccount});
    if (subTotalGrdMem(meeting).attendance <= 0)
        faults.push_back({nobodyPresent, std::ranges::any_of(meeting.members, &MeetingMember::isActive)});
    return faults;
}

std::optional<Refusal> checkBankCovered(const Meeting& meeting)
{
    if (orZero(subTotalLower(meeting).closingBank).isNegative())
        return cashBelowZero;
    return {};
}

std::optional<Refusal> checkWithdrawal(const MeetingMember& member)
{
    if (!member.withdrawal.isPositive() || member.withdrawal <= member.withdrawable())
        return {};
    const QString text =
        member.isActive() ? "Available Voluntary Saving balance is Rs." : "Available Compulsary Saving balance is Rs.";
    return Refusal{text + member.withdrawable().toString(), "Member Withdrawal"};
}

std::optional<Refusal> checkBankDeposit(const Meeting& meeting)
{
    if (meeting.cash.toBank.isPositive() && subTotalLower(meeting).closingCash.isNegative())
        return Refusal{" Bank Deposit can not be greator than Closing Balance.", "VR"};
    return {};
}

std::optional<Refusal> dropUncoveredWithdrawal(MeetingMember& member)
{
    const std::optional<Refusal> refusal = checkWithdrawal(member);
    if (refusal)
        member.withdrawal = {};
    return refusal;
}

} // namespace vittaram
