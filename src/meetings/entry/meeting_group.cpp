#include "meetings/entry/meeting_group.h"

namespace vittaram {

std::optional<MeetingGroup> loadMeetingGroup(Database& gConn, int groupCode)
{
    const std::optional<Row> row = gConn.first("SELECT * FROM qMstGp WHERE GroupCode = ?", groupCode);
    if (!row)
        return {};
    return MeetingGroup{
        .code = groupCode,
        .name = row->text("Group_Name"),
        .accountNo = row->text("Bank_AccNo"),
        .areaCodes = {row->text("StateCode"), row->text("DistrictCode"), row->text("BlockCode"),
                      row->text("PanchayatCode"), row->text("VillageCode")},
        .areaNames = {
            {}, row->text("DistName"), row->text("BlockName"), row->text("PanchayatName"), row->text("VillName")}};
}

} // namespace vittaram
