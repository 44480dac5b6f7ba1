#pragma once

#include "data/database.h"

// How the rows of one meeting become the opening of another. Every amount is carried exactly as it is stored.

namespace vittaram {

struct MeetingKey {
    int groupCode = 0;
    int number = 0;
    QDate date;

    Fields fields() const { return {{"GroupCode", groupCode}, {"MtgNo", number}, {"MtgDate", date}}; }
};

inline constexpr int loanSlotCount = 3;

/// A column of a member row's loan slot: slotColumn("Loan%1_OB", 2).
inline QString slotColumn(const char* pattern, int slot)
{
    return QString(pattern).arg(slot);
}

/// Only an active member is taken to be present and to pay the compulsory saving.
bool isExpectedAtMeeting(const QString& status);

/// The attendance and saving with which a member's row starts.
Fields expectedAttendance(const QString& status, Money compulsorySaving);

/// The voluntary savings and other collections of a member row, opening and closing alike.
Fields carriedVoluntarySavings(const Row& previous);

/// A member's position rows of one meeting by loan number, each loan once.
std::vector<Row> loanPositionsOf(Database& gConn, int groupCode, int meetingNo, int memberCode, bool onlyOpen);

/// The slots of a member row for these positions, without any movement. A fourth loan gets no slot.
Fields filledLoanSlots(const std::vector<Row>& positions);

/// The position of a member loan in a later meeting in which nothing has happened yet.
Fields carriedLoanPosition(const Row& previous, const MeetingKey& meeting);

/// Gives every open group loan its position in a new meeting.
void carryGroupLoans(Database& gConn, const MeetingKey& meeting);

/// Opens the bank account and the cash in transit of a new meeting.
void carryBankPosition(Database& gConn, const MeetingKey& meeting, int previousNumber);

} // namespace vittaram
