#pragma once

#include "data/value.h"

#include <cmath>

namespace vittaram {

/// A date as the books store it: with its time of day only when it has one.
inline Value storedMoment(QDate day, QTime time)
{
    return time == QTime(0, 0) ? Value(day) : Value(QDateTime(day, time, Qt::UTC));
}

/// The date that lies so many days after 30 December 1899; the fraction is the time of day.
/// Null for a number outside the years 100 to 9999.
inline Value momentOfDayNumber(double number)
{
    constexpr double first = -657'434;
    constexpr double last = 2'958'465;
    constexpr int secondsPerDay = 86'400;

    double days = 0;
    const double fraction = std::abs(std::modf(number, &days));
    if (!(days >= first && days <= last))
        return {};
    const int seconds = std::min(static_cast<int>(std::lround(fraction * secondsPerDay)), secondsPerDay - 1);
    return storedMoment(QDate(1899, 12, 30).addDays(static_cast<qint64>(days)), QTime(0, 0).addSecs(seconds));
}

} // namespace vittaram
