#pragma once

#include "data/database.h"

namespace vittaram {

/// The number of the group's latest meeting that has member rows.
std::optional<int> latestFilledMeeting(Database& gConn, int groupCode);

/// Which of the four meeting commands make sense for a group as its latest meeting stands.
struct OfferedMeetingCommands {
    bool generate = false;
    bool enterData = false;
    bool close = false;
    bool reopen = false;

    bool operator==(const OfferedMeetingCommands&) const = default;
};

OfferedMeetingCommands offeredMeetingCommands(Database& gConn, std::optional<int> groupCode);

} // namespace vittaram
