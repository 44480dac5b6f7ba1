#include "app/latest_meeting.h"

namespace vittaram {

std::optional<int> latestFilledMeeting(Database& gConn, int groupCode)
{
    return gConn.scalar<std::optional<int>>(
        "SELECT max(MtgNo) FROM dtMtg JOIN dtMtgDet USING (GroupCode, MtgNo, MtgDate) WHERE GroupCode = ?", groupCode);
}

OfferedMeetingCommands offeredMeetingCommands(Database& gConn, std::optional<int> groupCode)
{
    if (!groupCode)
        return {};
    const std::optional<Row> latest = gConn.first(
        "SELECT CloseFlag FROM dtMtg JOIN tblMstGp USING (GroupCode) WHERE GroupCode = ? ORDER BY MtgNo DESC",
        groupCode);
    if (!latest)
        return {.generate = true};
    if (latest->flag("CloseFlag"))
        return {.generate = true, .reopen = true};
    return {.enterData = true, .close = true};
}

} // namespace vittaram
