#pragma once

#include "data/database.h"
#include "meetings/entry/meeting.h"
#include "meetings/stored_figures.h"

// How a Meeting is read from its tables and written back. MeetingBook is the way in for everybody else.

namespace vittaram {

/// Sub-heads that the program knows by their number.
namespace subHeadUid {
inline constexpr int cashDepositedInBank = 56;
inline constexpr int cashWithdrawnFromBank = 30;
} // namespace subHeadUid

/// Reads the figures of a row as the meeting shows them, and notes each that reads as another than the one stored, so
/// that the meeting opens to have it corrected and is not saved before it is. Every figure that the meeting reads from
/// its rows is read so.
class FigureReader
{
public:
    /// The place names the row in the notes as the screen shows it: "Members, Bina (S.No 2)", bankAndCashPlace.
    FigureReader(const Row& row, QString place, FigureFaults& unread);

    Money operator()(const QString& column) const;
    std::optional<Money> optional(const QString& column) const;
    /// A figure kept as it is stored, as accrued interest is, and noted as an amount is.
    double real(const QString& column) const;
    /// A whole number, as days or months are kept, noted as an amount is.
    int integer(const QString& column) const;

private:
    FigureOrigin originOf(const QString& column) const { return {.column = column, .place = m_place}; }

    const Row& m_row;
    QString m_place;
    FigureFaults& m_unread;
};

/// "Members, Asha (S.No 1), Comp. Saving Today: \"lots\" is not a number (Sav_Comp)", as a refusal to write names a
/// figure: where the screen shows it, what is wrong with it, and last its column.
QString namedFigure(const QString& place, const QString& column, const QString& figure);
/// Throws, where any figures are named, the Error that refuses to write the meeting over them.
void refuseToWriteOver(const FigureList& named);
void refuseToWriteOver(const FigureFaults& unread);
/// Whether a figure written where one was read as another is still what it was read as, and so no figure that the user
/// typed: writing it would change the books without a word.
bool isStillAsRead(const FigureFault& figure, double written);
/// The same for the figures that were read as another and that the fields do not write anew.
void refuseToWriteOver(const FigureFaults& unread, const Fields& written);

// The places of the meeting's figures, as a message names them where the screen shows them.
inline const QString cashBoxPlace = "Cash Box";
/// The meeting's bank and cash position: each of its figures is named by its own box.
inline const QString bankAndCashPlace = "Bank and cash";
/// "Members, S.No 2", for a member whom the meeting does not hold.
QString memberPlace(int memberCode);
/// "Members, Bina (S.No 2), loan 5".
QString memberLoanPlace(const QString& memberPlace, int loanNo);
/// "Loans Repayments (Alt+4), loan 1"
QString groupLoanPlace(int loanNo);
/// "Loans Received (Alt+3), loan 1, disbursement 2"
QString receiptPlace(int loanNo, int disbursementNo);
bool isGroupLoanPlace(const QString& place);
/// "Other Transactions, Other Receipts (Alt+6), Donation Received", as a message names the other transactions of a
/// type (OR, OP, OD or OW) under a sub-head.
QString otherPlace(const QString& type, const QString& subHead);
bool isOtherPlace(const QString& place);
/// The column Description of a row of Financial_Transactions_Oth: the name of its sub-head, for its place.
inline const QString otherSubHeadName = "(SELECT Description FROM Ac_SubHead WHERE UID = AUID) AS Description";

/// GroupCode and MtgNo, followed by any further columns.
Fields keyOf(const Meeting& meeting, const Fields& further = {});

Meeting loadMeeting(Database& gConn, int groupCode, int number);
std::vector<MeetingMember> loadMeetingMembers(Database& gConn, const Meeting& meeting);
/// Reads the group loans received and owed, and the cash that they have brought.
void loadGroupLoans(Database& gConn, Meeting& meeting);
/// Reads the sums of the other receipts, payments, deposits and withdrawals.
void loadOtherTotals(Database& gConn, Meeting& meeting);
/// The terms in a row of dtMtgDetLoan, noting the figures that read as others for the member of that place.
MemberLoan memberLoanOf(const Row& row, const QString& memberPlace, FigureFaults& unread);
/// The disbursement in a row of dtLoanGp, noting the figures that read as others.
GroupLoanReceipt receiptOf(const Row& row, FigureFaults& unread);

/// Writes every entry and closing figure. Writing the same meeting again changes nothing. Throws an Error that names
/// each figure at or beyond the limit, once all is written, so that the caller's transaction takes it all back.
void storeMeeting(Database& gConn, const Meeting& meeting, QDate today);
void Save_Cashtransit(Database& gConn, const Meeting& meeting);
/// Changes the meeting's bank and cash position: the first of its Financial_Transactions rows; vouchers follow it.
void updateBankPosition(Database& gConn, const Meeting& meeting, const Fields& fields);

} // namespace vittaram
