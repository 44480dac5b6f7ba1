#pragma once

#include "data/database.h"

// How the rows of one meeting become the opening of another. Every amount is carried exactly as it is stored.

namespace vittaram {

class CarriedFigures;

struct MeetingKey {
    int groupCode = 0;
    int number = 0;
    QDate date;

    Fields fields() const { return {{"GroupCode", groupCode}, {"MtgNo", number}, {"MtgDate", date}}; }
};

/// A member who gets a row in a new meeting: anyone with a status other than "removed".
struct Attendee {
    QString name;
    int code = 0;
    std::optional<int> post;
    QString status;
};

inline constexpr int loanSlotCount = 3;

/// A column of a member row's loan slot: slotColumn("Loan%1_OB", 2).
inline QString slotColumn(const char* pattern, int slot)
{
    return QString(pattern).arg(slot);
}

/// Only an active member is taken to be present and to pay the compulsory saving.
bool isExpectedAtMeeting(const QString& status);

/// A member's position rows of one meeting by loan number, each loan once.
std::vector<Row> loanPositionsOf(Database& gConn, int groupCode, int meetingNo, int memberCode, bool onlyOpen);

/// Whether the compulsory saving that a member is expected to pay is in her closing balance from the start, or enters
/// it only when the meeting is posted.
enum class ExpectedSaving { AtPosting, Credited };

/// A member's row in a new meeting. Her status says whether she is expected, present with the compulsory saving;
/// her savings and the loans of her slots are carried from her previous row without any movement. Every figure carried
/// is read by figure, and one that reads as another is named there.
Fields carriedMemberRow(CarriedFigures& figure, const MeetingKey& meeting, const Attendee& member,
                        Money compulsorySaving, const std::optional<Row>& previous, const std::vector<Row>& loans,
                        ExpectedSaving saving = ExpectedSaving::AtPosting);

/// The position of a member loan in a later meeting in which nothing has happened yet.
Fields carriedLoanPosition(CarriedFigures& figure, const Row& previous, const MeetingKey& meeting);

/// Gives every open group loan its position in a new meeting.
void carryGroupLoans(Database& gConn, CarriedFigures& figure, const MeetingKey& meeting);

/// Opens the bank account and the cash in transit of a new meeting.
void carryBankPosition(Database& gConn, CarriedFigures& figure, const MeetingKey& meeting, int previousNumber);

} // namespace vittaram
