#pragma once

#include "core/choice.h"
#include "core/refusal.h"
#include "meetings/entry/meeting_book.h"

// Loans to members and their repayments. Every change here posts the whole meeting, and throws Error where its check
// would refuse.

namespace vittaram {

inline const Refusal noFreeLoanSlot{"You have taken 3 loans you cannot take another"};

Choices loanPurposeChoices(Database& gConn, int clientId);
Choices loanProductChoices(Database& gConn);
/// The monthly rate that the group usually asks, if it has one.
std::optional<double> usualMonthlyRate(Database& gConn, int groupCode);

/// The cash that could be lent to a member if the member's loans of this meeting were not there yet.
Money cashToLend(const Meeting& meeting, int memberCode);

/// Gives a member the loan of a regular meeting, or changes the one that was given in it. Tells its number.
int lendToMember(MeetingBook& book, int memberCode, MemberLoan loan);

/// The loans that a member brings into the opening meeting, by slot. A slot without one has no amount.
using BroughtInLoans = std::array<MemberLoan, loanSlotCount>;

BroughtInLoans broughtInLoans(const MeetingBook& book, int memberCode);
/// Stores each loan that has an amount; a stored loan whose amount is left out stays as it is.
void bringInLoans(MeetingBook& book, int memberCode, const BroughtInLoans& loans);

/// Takes back what a member has borrowed in this meeting.
void removeMemberLoans(MeetingBook& book, int memberCode);

/// What a member pays in one meeting, by slot.
struct MemberRepayment {
    struct Payment {
        Money principal;
        Money interest;
    };

    std::array<Payment, loanSlotCount> payments;
    Money principalDemand;
    Money interestDemand;
};

std::optional<Refusal> checkPrincipalDemand(const MeetingMember& member, Money demand);
std::optional<Refusal> checkRepayment(const MeetingMember& member, const MemberRepayment& repayment);
/// The numbers of the loans of which no principal would be left.
std::vector<int> loansClearedBy(const MeetingMember& member, const MemberRepayment& repayment);

/// Records the repayment in place of the member's earlier one of this meeting, and closes the loans that it clears.
void repayMemberLoans(MeetingBook& book, int memberCode, const MemberRepayment& repayment);
/// Takes back the member's repayments and demands, and opens the loans again.
void removeRepayments(MeetingBook& book, int memberCode);

/// Stores the demands alone, without a posting.
void storeDemands(MeetingBook& book, int memberCode, Money principal, Money interest);

} // namespace vittaram
