#pragma once

#include "core/clock.h"
#include "data/database.h"
#include "meetings/entry/meeting.h"
#include "meetings/entry/meeting_stamp.h"

#include <functional>

namespace vittaram {

enum class MeetingAccess {
    Edit,
    /// An older or exported meeting: only the day on which a cheque was realised can still be recorded.
    Realise,
    Read,
};

/// A meeting that is being worked on, together with the books it belongs to.
///
///     MeetingBook book(gConn, clock, groupCode, number);
///     book.meeting().member(1).voluntary = 20_rs;
///     lendToMember(book, 2, {.amount = 1000_rs, .months = 10, .monthlyRate = 2, .purposeCode = 1});
///     book.post();
///
/// Attendance, savings, penalties, withdrawals and the cash to and from the bank are set in meeting() and reach the
/// books with the next posting. Loans and other transactions go through member_loans.h, group_loans.h and
/// other_transactions.h.
///
/// A book writes only over what it has read: another copy of the program may have the same meeting open, and every
/// write refuses once the meeting has been changed, closed or deleted since this book read it.
class MeetingBook
{
public:
    MeetingBook(Database& gConn, const Clock& clock, int groupCode, int number,
                MeetingAccess access = MeetingAccess::Edit);

    Meeting& meeting() { return m_meeting; }
    const Meeting& meeting() const { return m_meeting; }
    Database& database() const { return m_database; }

    MeetingAccess access() const { return m_access; }
    bool isViewMode() const { return m_access != MeetingAccess::Edit; }

    /// Writes the whole meeting and accrues its interest. In view mode it writes nothing and answers false.
    /// Throws Error when the meeting is no longer as this book read it.
    bool post();
    /// Posts the meeting together with a change of rows that it shows, such as a member's status, as one write that
    /// is refused whole when the meeting is no longer as this book read it.
    bool post(const std::function<void()>& alongside);
    /// Reads the member rows again. What has not been posted is gone.
    void reloadMembers();

    /// Runs a change of the books and of meeting() as one: after a failure both are as they were.
    /// Throws Error when the meeting is not open for that kind of change.
    void change(const std::function<void()>& work, MeetingAccess needed = MeetingAccess::Edit);

    /// Marks an open meeting as being edited, so that it cannot be closed if the program ends before it is posted.
    void beginEditing();
    /// Notes that the bookkeeper is done with the meeting, in any mode. It stays open until the group register closes
    /// it, and this book may still post it.
    void close();
    /// Removes the meeting with all its rows, and opens the loans again that were closed in it.
    void remove();

    /// What became of the meeting since this book read it, outside the book: "changed", "closed" or "deleted". Nothing
    /// while it is as read, and so can be written.
    std::optional<QString> changeSinceRead() const;

private:
    /// Runs a write as one transaction, after making sure that the rows are still those that the book read.
    void write(const std::function<void()>& work);
    void requireAsRead() const;

    Database& m_database;
    Clock m_clock;
    MeetingAccess m_access;
    /// Taken before the meeting is read, so that it never vouches for rows that the book has not seen.
    MeetingStamp m_stamp;
    Meeting m_meeting;
    bool m_writing = false;
};

/// The highest meeting number that has member rows: the only meeting that may be changed.
std::optional<int> latestEnteredMeeting(Database& gConn, int groupCode);
std::vector<int> meetingNumbersOf(Database& gConn, int groupCode);

/// Takes away the mark of beginEditing().
void endEditing(Database& gConn, int groupCode, int number);

} // namespace vittaram
