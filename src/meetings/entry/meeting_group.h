#pragma once

#include "core/area_path.h"
#include "data/database.h"

namespace vittaram {

/// Whose meeting it is, as the head of the screen and of the trial balance name it.
struct MeetingGroup {
    int code = 0;
    QString name;
    QString accountNo;
    AreaPath areaCodes;
    AreaPath areaNames;
};

std::optional<MeetingGroup> loadMeetingGroup(Database& gConn, int groupCode);

} // namespace vittaram
