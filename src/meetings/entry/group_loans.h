#pragma once

#include "core/choice.h"
#include "core/refusal.h"
#include "meetings/entry/meeting_book.h"

// Loans that the group takes from banks. A receipt is stored at once and reaches the closing cash with the next
// posting; a repayment posts the whole meeting.

namespace vittaram {

Choices lenderChoices(Database& gConn, int clientId);

// The ways in which this group can receive and repay a loan. The usual one comes last.
QStringList receiptModes(const Meeting& meeting);
QStringList repaymentModes(const Meeting& meeting);

/// Simple interest over the whole period, in whole rupees, whatever the loan's type.
Money groupLoanInterest(Money amount, double yearlyRate, double months);

int nextGroupLoanNo(Database& gConn, int groupCode);

/// An open loan of which the bank has not paid out all that it sanctioned.
struct UndisbursedLoan {
    GroupLoanReceipt latest;
    Money remaining;
};

std::vector<UndisbursedLoan> undisbursedLoans(Database& gConn, int groupCode);

/// Stores a new loan or a further disbursement of one.
void SaveNewGroupLoan(MeetingBook& book, const GroupLoanReceipt& receipt);
/// Changes a disbursement of this meeting. Without a realisation date the stored one stays.
void SaveNewGroupLoanEdit(MeetingBook& book, const GroupLoanReceipt& receipt);
void removeGroupLoanReceipt(MeetingBook& book, int loanNo, int disbursementNo);

/// The day on which the loan was first paid out in this meeting; no date for a loan of an earlier one.
QDate firstReceiptDate(const Meeting& meeting, int loanNo);

std::optional<Refusal> checkGroupLoanInterest(const GroupLoanAccount& loan, Money interest);
std::optional<Refusal> checkGroupLoanPrincipal(const GroupLoanAccount& loan, Money principal);
/// Records the payment in place of an earlier one of this meeting. The loan is closed exactly if no principal is left.
void repayGroupLoan(MeetingBook& book, int loanNo, const GroupLoanPayment& payment);

// A cheque clears after its meeting, so these two also work in view mode. They write nothing but the date.
void realiseReceipt(MeetingBook& book, const GroupLoanReceipt& receipt, QDate realised);
void realiseRepayment(MeetingBook& book, int loanNo, QDate realised);

/// From the group's last meeting but one to its latest; with only one meeting, from the given day.
Period latestMeetingsPeriod(Database& gConn, int groupCode, QDate otherwiseFrom);
/// A cheque of the meeting that is being entered clears within a week of it.
Period chequePeriod(const Meeting& meeting, QDate drawn);

} // namespace vittaram
