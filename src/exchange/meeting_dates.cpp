#include "exchange/meeting_dates.h"

#include "core/dates.h"
#include "exchange/tables.h"

namespace vittaram {

namespace {

struct MeetingDate {
    const char* table;
    const char* column;
};

const MeetingDate meetingDates[] = {
    {"dtMtg", "MtgDate"},
    {"dtMtgDet", "MtgDate"},
    {"dtMtgDetLoan", "MtgDate"},
    {"dtMtgDetLoanTxn", "MtgDate"},
    {"dtLoanGp", "MtgDate"},
    // The meeting's entry takes no later one, and the reports place a loan from before the first meeting by it.
    {"dtLoanGp", "Date_LoanTaken"},
    {"dtLoanGpTxn", "MtgDate"},
    // A bank date of a meeting is the earliest that the next meeting's bank entry takes.
    {"Financial_Transactions", "Deposited_Date"},
    {"Financial_Transactions", "Withdrawn_Date"},
    {"Financial_Transactions", "Interest_Date"},
    {"Financial_Transactions", "BankCharges_Date"},
};

} // namespace

QStringList meetingDateColumns(const QString& table)
{
    QStringList columns;
    for (const auto& [dated, column] : meetingDates) {
        if (table.compare(dated, Qt::CaseInsensitive) == 0)
            columns += column;
    }
    return columns;
}

QStringList copiedMeetingDateColumns(Database& gConn, const MergeRule& rule)
{
    const QStringList available = sourceColumns(gConn, rule.source);
    QStringList dated = meetingDateColumns(rule.target);
    dated.removeIf([&](const QString& column) {
        return !hasName(available, column) || hasName(rule.skipped, column)
               || (rule.columns && !hasName(*rule.columns, column));
    });
    return dated;
}

Sql datedAfter(const QString& row, const QStringList& columns, QDate day)
{
    if (columns.isEmpty())
        return "0";
    Sql after;
    for (const QString& column : columns) {
        // An ISO text from the next day on, which a time of day on the day itself stays below.
        after += Sql(QString(after.text().isEmpty() ? "" : " OR ") + row + '.' + quotedName(column) + " >= ?",
                     day.addDays(1));
    }
    return after;
}

std::optional<DatedAfter> firstDatedAfter(Database& gConn, const QString& table, const QString& alias,
                                          const QStringList& columns, const Sql& condition, QDate day)
{
    if (columns.isEmpty())
        return std::nullopt;
    QStringList read;
    for (const QString& column : columns)
        read += alias + '.' + quotedName(column) + " AS " + quotedName(column);
    const std::optional<Row> row = gConn.first(Sql("SELECT " + alias + "._rowid_ AS DatedRow, " + read.join(", ")
                                                   + " FROM " + table + ' ' + alias + " WHERE (")
                                               + condition + ") AND (" + datedAfter(alias, columns, day) + ") ORDER BY "
                                               + alias + "._rowid_ LIMIT 1");
    if (!row)
        return std::nullopt;
    const auto found = std::ranges::find_if(columns, [&](const QString& column) { return row->date(column) > day; });
    const QString column = found == columns.end() ? columns.front() : *found;
    return DatedAfter{(*row)["DatedRow"], column, row->date(column)};
}

namespace {

[[noreturn]] void refuse(Database& gConn, const MergeRule& rule, const DatedAfter& found)
{
    const QString meeting = hasName(sourceColumns(gConn, rule.source), "MtgNo") ? "MtgNo" : "NULL";
    const Row row = *gConn.first("SELECT GroupCode, " + meeting + " AS MtgNo FROM source." + quotedName(rule.source)
                                     + " WHERE _rowid_ = ?",
                                 found.row);
    const QString date = slashDate(found.date);
    throw Error(QString("The file's table %1 holds in row %2 %3 of group %4 %5, after today, so nothing was imported.")
                    .arg(rule.source, found.row.toText(),
                         row["MtgNo"].isNull() ? QString("a row") : "meeting " + row.text("MtgNo"),
                         row.text("GroupCode"),
                         found.column == "MtgDate" ? "on " + date : QString("with the %1 %2").arg(found.column, date)));
}

std::optional<DatedAfter> firstMergedAfter(Database& gConn, const MergeRule& rule, const Sql& condition, QDate today)
{
    return firstDatedAfter(gConn, "source." + quotedName(rule.source), "s", copiedMeetingDateColumns(gConn, rule),
                           condition, today);
}

} // namespace

void refuseMeetingsAfter(Database& gConn, const MergeRule& rule, QDate today)
{
    if (const std::optional<DatedAfter> found = firstMergedAfter(gConn, rule, rule.filter, today))
        refuse(gConn, rule, *found);
}

void refuseMeetingAfter(Database& gConn, const MergeRule& rule, const Value& row, QDate today)
{
    const std::optional<DatedAfter> found = firstMergedAfter(gConn, rule, Sql("s._rowid_ = ?", row), today);
    if (!found)
        throw Error(QString("The file's table %1 holds in row %2 no meeting's date after today.")
                        .arg(rule.source, row.toText()));
    refuse(gConn, rule, *found);
}

} // namespace vittaram
