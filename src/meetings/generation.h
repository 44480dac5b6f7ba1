#pragma once

#include "context/context.h"
#include "meetings/meeting_state.h"

namespace vittaram {

struct NewMeeting {
    int number = 0;
    QDate date;
    /// Stored with a group's first meeting only.
    int heldBefore = 0;
};

std::vector<Attendee> attendeesOf(Database& gConn, int groupCode);

/// The meeting after the opening one goes on from the meetings held before it. A schedule that does not say when the
/// group meets gives today.
NewMeeting proposeMeeting(const GroupMeetings& group, QDate today);

std::optional<Refusal> refuseMeetingDate(const GroupMeetings& group, QDate date, QDate today);

/// The days since the last meeting, where they are more than the schedule leaves between two.
std::optional<qint64> unusualGap(const GroupMeetings& group, QDate date);

/// The day on which the group should meet, in words, where the date is another one.
std::optional<QString> missedMeetingDay(const GroupMeetings& group, QDate date);

bool isLatestMeetingOpen(Database& gConn, int groupCode);

/// Writes a group's next meeting, open, with every balance carried forward. Throws Error while the latest is open.
void GenerateMeeting(Context& context, int groupCode, const NewMeeting& meeting);

} // namespace vittaram
