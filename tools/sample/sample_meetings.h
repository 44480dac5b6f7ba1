#pragma once

#include "context/context.h"

namespace vittaram {

/// The days of a group's meetings, the last of them on or before today.
std::vector<QDate> sampleMeetingDays(const QString& frequency, int count, QDate today);

/// Holds a group's opening meeting and the further ones through the real generation and posting, and closes them all.
void holdSampleMeetings(Context& context, int groupCode, const std::vector<QDate>& days);

} // namespace vittaram
