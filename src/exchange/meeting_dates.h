#pragma once

#include "exchange/table_merge.h"

namespace vittaram {

/// The columns of a table of the books that bear a meeting's date, or a date by which the books place a meeting's
/// figures and that the meeting's entry never puts after the meeting's day. A meeting so dated keeps its group from
/// ever meeting again; the rows of a meeting bear its date, by which the books find a period's rows and accrue a loan's
/// interest; and a meeting's bank dates are the earliest that the next meeting's bank entry takes. The dates that
/// rightly lie ahead, such as a loan's due date or a cheque's realisation, are none of them.
QStringList meetingDateColumns(const QString& table);

struct DatedAfter {
    Value row;
    QString column;
    QDate date;
};

/// The first row, by row number, of the table that the condition takes and that bears in one of the columns a date
/// after the day, with the first such column. In the condition the row is called by the alias. A date is read as the
/// books keep it, its ISO text, with or without the time of day.
std::optional<DatedAfter> firstDatedAfter(Database& gConn, const QString& table, const QString& alias,
                                          const QStringList& columns, const Sql& condition, QDate day);

/// The columns of meetingDateColumns that the rule copies from its source: only they have been converted into the
/// books' form, and only they reach the books.
QStringList copiedMeetingDateColumns(Database& gConn, const MergeRule& rule);

/// A condition that holds where the row, so called in the SQL, bears in one of the columns a date after the day.
Sql datedAfter(const QString& row, const QStringList& columns, QDate day);

/// Refuses the file where a row that the rule has merged bears, in a column that the rule copies, a meeting's date
/// after today.
void refuseMeetingsAfter(Database& gConn, const MergeRule& rule, QDate today);

/// Refuses the file for the row of the rule's source, which bears in one of the columns that the rule copies a
/// meeting's date after today, naming the first such column.
[[noreturn]] void refuseMeetingAfter(Database& gConn, const MergeRule& rule, const Value& row, QDate today);

} // namespace vittaram
