#pragma once

#include "core/refusal.h"
#include "meetings/carry_forward.h"
#include "meetings/schedule.h"

namespace vittaram {

/// A group and how far its meetings have come.
struct GroupMeetings {
    int groupCode = 0;
    QString name;
    QDate formed;
    MeetingSchedule schedule;
    /// The highest number and the latest date; none before the first meeting.
    std::optional<int> lastNumber;
    QDate lastDate;
    /// The meetings that the group held before its opening meeting.
    int heldBefore = 0;
};

GroupMeetings groupMeetings(Database& gConn, int groupCode);

/// Why a meeting cannot be closed.
std::optional<Refusal> refuseClosing(Database& gConn, int groupCode, int meetingNo);

/// Closes all meetings of the group, after completing the loan positions of the latest.
void closeMeetings(Database& gConn, int groupCode);

void reopenMeeting(Database& gConn, int groupCode, int meetingNo);

} // namespace vittaram
