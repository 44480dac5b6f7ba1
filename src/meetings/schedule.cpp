#include "meetings/schedule.h"

namespace vittaram {

namespace {

constexpr int daysPerWeek = 7;
constexpr int daysPerFortnight = 14;

/// The n-th such weekday of a month, or the last one that is not after the given day.
QDate nthWeekday(QDate firstOfMonth, int weekday, int n, int lastDay)
{
    int day = 1 + (weekday - firstOfMonth.dayOfWeek() + daysPerWeek) % daysPerWeek;
    for (int count = 1; count < n && day + daysPerWeek <= lastDay; ++count)
        day += daysPerWeek;
    return firstOfMonth.addDays(day - 1);
}

} // namespace

MeetingFrequency meetingFrequencyOf(const QString& code)
{
    if (code == u"W")
        return MeetingFrequency::Weekly;
    return code == u"F" ? MeetingFrequency::Fortnightly : MeetingFrequency::Monthly;
}

MeetingSchedule MeetingSchedule::of(const Row& group)
{
    return {group.text("MeetingFrequency"), group.optional<int>("MtgFreq"), group.optional<int>("MtgFreqValue")};
}

QDate MeetingSchedule::meetingAfter(QDate last) const
{
    const bool onWeekday = day >= 1 && day <= daysPerWeek;
    const bool fortnightly = frequency() == MeetingFrequency::Fortnightly;
    if (frequency() == MeetingFrequency::Weekly)
        return last.addDays(daysPerWeek + (onWeekday ? *day - last.dayOfWeek() : 0));
    if (fortnightly && last.day() <= daysPerFortnight)
        return last.addDays(daysPerFortnight);
    if (!fortnightly && code != u"M")
        return {};

    const QDate nextMonth = QDate(last.year(), last.month(), 1).addMonths(1);
    if (week == fixedDate && day >= 1)
        return nextMonth.addDays(std::min(*day, nextMonth.daysInMonth()) - 1);
    if (!onWeekday || week < 1 || week > lastWeek)
        return {};
    // A month can hold a weekday five times.
    return nthWeekday(nextMonth, *day, week == lastWeek ? 5 : *week,
                      fortnightly ? daysPerFortnight : nextMonth.daysInMonth());
}

} // namespace vittaram
