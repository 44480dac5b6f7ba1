#include "core/dates.h"

#include <QLocale>
#include <QRegularExpression>

namespace vittaram {

namespace {

int monthNumber(const QString& text)
{
    if (text.front().isDigit())
        return text.toInt();
    for (int month = 1; month <= 12; ++month) {
        if (monthName(month).startsWith(text, Qt::CaseInsensitive))
            return month;
    }
    return 0;
}

int fullYear(const QString& text)
{
    const int year = text.toInt();
    if (text.size() > 2)
        return year;
    return year + (year < 30 ? 2000 : 1900);
}

} // namespace

QDate parseDayFirst(const QString& text)
{
    static const QRegularExpression pattern(
        R"(^(\d{1,2})[-/. ](\d{1,2}|[A-Za-z]{3,9})(?:[-/. ]| ?, ?)(\d{2}|[1-9]\d{3})$)");
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return {};
    return {fullYear(match.captured(3)), monthNumber(match.captured(2)), match.captured(1).toInt()};
}

Period enterableDays()
{
    return {{1900, 1, 1}, {2099, 12, 31}};
}

QString slashDate(QDate date)
{
    return date.toString(u"dd/MM/yyyy");
}

QString namedMonthDate(QDate date)
{
    return date.toString(u"dd-MMM-yyyy");
}

QString monthName(int month)
{
    return QLocale::c().monthName(month);
}

int monthsBetween(QDate from, QDate to)
{
    return (to.year() - from.year()) * 12 + to.month() - from.month();
}

int fullYearsBetween(QDate born, QDate day)
{
    const bool birthdayToCome = day.month() < born.month() || (day.month() == born.month() && day.day() < born.day());
    return day.year() - born.year() - (birthdayToCome ? 1 : 0);
}

Period Period::month(int year, int month)
{
    const QDate first(year, month, 1);
    return {first, first.addMonths(1).addDays(-1)};
}

Period Period::financialYear(int firstYear)
{
    return {QDate(firstYear, 4, 1), QDate(firstYear + 1, 3, 31)};
}

} // namespace vittaram
