#include "meetings/accrual.h"

#include "core/dates.h"

#include <QtMath>

namespace vittaram {

namespace {

using enum MeetingFrequency;

/// Of a weekly or fortnightly group.
int daysPerPeriod(MeetingFrequency frequency)
{
    return frequency == Weekly ? 7 : 15;
}

struct Elapsed {
    qint64 periods = 0;
    qint64 daysLeft = 0;
};

Elapsed elapsed(QDate from, const LoanPosition& position, MeetingFrequency frequency, AccrualRule rule)
{
    // Whole calendar months are charged, so a monthly group carries no days.
    const int carried = frequency == Monthly ? 0 : position.carriedDays;
    if (from == position.date)
        return {1, carried};
    if (frequency == Monthly)
        return {monthsBetween(from, position.date), 0};

    const qint64 days = from.daysTo(position.date) + carried;
    if (frequency == Weekly && rule == AccrualRule::Posting && days >= 4 && days <= 13)
        return {days <= 9 ? 1 : 2, 0};
    const int length = daysPerPeriod(frequency);
    const qint64 daysLeft = (days % length + length) % length;
    return {(days - daysLeft) / length, daysLeft};
}

} // namespace

QDate LoanTerms::dueDate(MeetingFrequency frequency) const
{
    if (frequency == Monthly)
        return start.addMonths(period);
    return start.addDays(static_cast<qint64>(period) * (frequency == Weekly ? 28 : 15));
}

bool LoanTerms::isDue(QDate day, MeetingFrequency frequency) const
{
    const QDate due = dueDate(frequency);
    return due.isValid() && due <= day;
}

double LoanTerms::rateOn(QDate day, MeetingFrequency frequency) const
{
    const int meetingsAMonth = frequency == Weekly ? 4 : frequency == Fortnightly ? 2 : 1;
    return monthlyRate / meetingsAMonth * (isDue(day, frequency) ? 2 : 1);
}

qint64 LoanTerms::periodsLeft(QDate day, MeetingFrequency frequency) const
{
    const QDate due = dueDate(frequency);
    if (frequency == Monthly)
        return monthsBetween(day, due) - 1;
    return qCeil(static_cast<double>(day.daysTo(due)) / daysPerPeriod(frequency)) - 1;
}

Accrual accrue(const LoanTerms& terms, const LoanPosition& position, MeetingFrequency frequency, AccrualRule rule)
{
    const QDate from = position.previousDate.isValid() ? position.previousDate : terms.start;
    const Elapsed time =
        from.isValid() && position.date.isValid() ? elapsed(from, position, frequency, rule) : Elapsed();

    const double rate = terms.rateOn(position.date, frequency);

    Accrual accrual{.carriedDays = static_cast<int>(time.daysLeft)};
    if (position.principal.isPositive() && time.periods > 0)
        accrual.interest = position.principal.toDouble() * rate * static_cast<double>(time.periods) / 100;
    accrual.closing = position.accruedBefore + accrual.interest - position.interestPaid.toDouble();
    if (rule == AccrualRule::Repair)
        accrual.closing = std::max(accrual.closing, 0.0);
    return accrual;
}

} // namespace vittaram
