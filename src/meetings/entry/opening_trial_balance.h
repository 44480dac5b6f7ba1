#pragma once

#include "context/context.h"
#include "meetings/entry/meeting_group.h"
#include "sheet/workbook.h"

namespace vittaram {

/// The trial balance of what a group has brought into its opening meeting; none for a group without that meeting.
std::optional<Workbook> openingTrialBalance(Context& context, const MeetingGroup& group);

} // namespace vittaram
