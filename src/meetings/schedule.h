#pragma once

#include "data/row.h"

namespace vittaram {

/// How often a group meets. Interest is counted in these periods, and a group without a schedule counts months.
enum class MeetingFrequency { Weekly, Fortnightly, Monthly };

MeetingFrequency meetingFrequencyOf(const QString& code);

/// When a group meets.
struct MeetingSchedule {
    static constexpr int lastWeek = 4;
    static constexpr int fixedDate = 5;

    /// "W", "F", "M", or empty.
    QString code;
    /// The first, second, third or last week of the month, or fixedDate.
    std::optional<int> week;
    /// 1 for Monday to 7 for Sunday; with fixedDate the day of the month.
    std::optional<int> day;

    /// From a row of tblMstGp.
    static MeetingSchedule of(const Row& group);

    MeetingFrequency frequency() const { return meetingFrequencyOf(code); }

    /// The day of the meeting after the given one; no date where the schedule does not say.
    QDate meetingAfter(QDate last) const;
};

} // namespace vittaram
