#pragma once

#include "data/database.h"
#include "meetings/entry/meeting.h"

// How a Meeting is read from its tables and written back. MeetingBook is the way in for everybody else.

namespace vittaram {

/// Sub-heads that the program knows by their number.
namespace subHeadUid {
inline constexpr int cashDepositedInBank = 56;
inline constexpr int cashWithdrawnFromBank = 30;
} // namespace subHeadUid

/// GroupCode and MtgNo, followed by any further columns.
Fields keyOf(const Meeting& meeting, const Fields& further = {});

Meeting loadMeeting(Database& gConn, int groupCode, int number);
std::vector<MeetingMember> loadMeetingMembers(Database& gConn, const Meeting& meeting);
/// Reads the group loans received and owed, and the cash that they have brought.
void loadGroupLoans(Database& gConn, Meeting& meeting);
/// Reads the sums of the other receipts, payments, deposits and withdrawals.
void loadOtherTotals(Database& gConn, Meeting& meeting);
/// The terms in a row of dtMtgDetLoan.
MemberLoan memberLoanOf(const Row& row);
/// The disbursement in a row of dtLoanGp.
GroupLoanReceipt receiptOf(const Row& row);

/// Writes every entry and closing figure. Writing the same meeting again changes nothing. Throws an Error that names
/// each figure at or beyond the limit, once all is written, so that the caller's transaction takes it all back.
void storeMeeting(Database& gConn, const Meeting& meeting, QDate today);
void Save_Cashtransit(Database& gConn, const Meeting& meeting);
/// Changes the meeting's bank and cash position: the first of its Financial_Transactions rows; vouchers follow it.
void updateBankPosition(Database& gConn, const Meeting& meeting, const Fields& fields);

} // namespace vittaram
