#pragma once

#include <QDate>
#include <QString>

// Throughout the program an invalid QDate stands for "no date".

namespace vittaram {

/// Reads a typed date, day first: 5/3/2024, 05-03-24, 5.3.2024, 05-Mar-2024. A two-digit year lies in 1930 to 2029.
/// Anything else, a day that does not exist included, gives no date.
QDate parseDayFirst(const QString& text);

/// "05/03/2024"
QString slashDate(QDate date);

/// "05-Mar-2024"
QString namedMonthDate(QDate date);

/// "January" for 1.
QString monthName(int month);

/// How many month boundaries lie between two dates; the days play no part.
int monthsBetween(QDate from, QDate to);

/// How many birthdays a person born on the first day has had by the second. One born on 29 February has hers on
/// 1 March in a common year.
int fullYearsBetween(QDate born, QDate day);

/// A run of days, both ends included.
struct Period;

/// The days that a date box takes, and so the only days that the books hold, however a date reaches them.
Period enterableDays();

struct Period {
    QDate from;
    QDate to;

    static Period month(int year, int month);
    /// 1 April of the given year to 31 March of the next.
    static Period financialYear(int firstYear);

    bool contains(QDate date) const { return from <= date && date <= to; }
    bool operator==(const Period&) const = default;
};

} // namespace vittaram
