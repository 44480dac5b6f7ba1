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
    /// The place names the row in the notes: "member 2 (Bina)", "bank and cash".
    FigureReader(const Row& row, QString place, std::vector<UnreadFigure>& unread);

    Money operator()(const QString& column) const;
    std::optional<Money> optional(const QString& column) const;
    /// A figure kept as it is stored, as accrued interest is, and noted as an amount is.
    double real(const QString& column) const;
    /// A whole number, as days or months are kept, noted as an amount is.
    int integer(const QString& column) const;

private:
    void note(const QString& column, Money readAs) const;

    const Row& m_row;
    QString m_place;
    std::vector<UnreadFigure>& m_unread;
};

/// "member 1 (Asha): Sav_Comp is \"lots\"", as a refusal to write names a figure.
QString namedFigure(const QString& place, const QString& column, const QString& figure);
/// Throws, where any figures are named, the Error that refuses to write the meeting over them.
void refuseToWriteOver(const FigureList& named);
void refuseToWriteOver(const std::vector<UnreadFigure>& unread);
/// Whether a figure written where one was read as another is still what it was read as, and so no figure that the user
/// typed: writing it would change the books without a word.
bool isStillAsRead(const UnreadFigure& figure, double written);
/// The same for the figures that were read as another and that the fields do not write anew.
void refuseToWriteOver(const std::vector<UnreadFigure>& unread, const Fields& written);

/// "other receipts", as a message names the other transactions of a type: OR, OP, OD or OW.
QString otherPlace(const QString& type);

/// GroupCode and MtgNo, followed by any further columns.
Fields keyOf(const Meeting& meeting, const Fields& further = {});

Meeting loadMeeting(Database& gConn, int groupCode, int number);
std::vector<MeetingMember> loadMeetingMembers(Database& gConn, const Meeting& meeting);
/// Reads the group loans received and owed, and the cash that they have brought.
void loadGroupLoans(Database& gConn, Meeting& meeting);
/// Reads the sums of the other receipts, payments, deposits and withdrawals.
void loadOtherTotals(Database& gConn, Meeting& meeting);
/// The terms in a row of dtMtgDetLoan, noting the figures that read as others for the member of that place.
MemberLoan memberLoanOf(const Row& row, const QString& memberPlace, std::vector<UnreadFigure>& unread);
/// The disbursement in a row of dtLoanGp, noting the figures that read as others.
GroupLoanReceipt receiptOf(const Row& row, std::vector<UnreadFigure>& unread);

/// Writes every entry and closing figure. Writing the same meeting again changes nothing. Throws an Error that names
/// each figure at or beyond the limit, once all is written, so that the caller's transaction takes it all back.
void storeMeeting(Database& gConn, const Meeting& meeting, QDate today);
void Save_Cashtransit(Database& gConn, const Meeting& meeting);
/// Changes the meeting's bank and cash position: the first of its Financial_Transactions rows; vouchers follow it.
void updateBankPosition(Database& gConn, const Meeting& meeting, const Fields& fields);

} // namespace vittaram
