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

std::optional<DatedAfter> firstDatedAfter(Database& gConn, const QString& table, const QString& alias,
                                          const QStringList& columns, const Sql& condition, QDate day)
{
    if (columns.isEmpty())
        return std::nullopt;
    QStringList read;
    Sql after;
    for (const QString& column : columns) {
        const QString named = alias + '.' + quotedName(column);
        read += named + " AS " + quotedName(column);
        // An ISO text from the next day on, which a time of day on the day itself stays below.
        after += Sql(QString(after.text().isEmpty() ? "" : " OR ") + named + " >= ?", day.addDays(1));
    }
    const std::optional<Row> row =
        gConn.first(Sql("SELECT " + alias + "._rowid_ AS DatedRow, " + read.join(", ") + " FROM " + table + ' ' + alias
                        + " WHERE (")
                    + condition + ") AND (" + after + ") ORDER BY " + alias + "._rowid_ LIMIT 1");
    if (!row)
        return std::nullopt;
    const auto found = std::ranges::find_if(columns, [&](const QString& column) { return row->date(column) > day; });
    const QString column = found == columns.end() ? columns.front() : *found;
    return DatedAfter{(*row)["DatedRow"], column, row->date(column)};
}

void refuseMeetingsAfter(Database& gConn, const MergeRule& rule, QDate today)
{
    const QStringList available = sourceColumns(gConn, rule.source);
    // Only a column that the import copies has been converted into the books' form, and only it reaches the books.
    QStringList dated = meetingDateColumns(rule.target);
    dated.removeIf([&](const QString& column) {
        return !hasName(available, column) || hasName(rule.skipped, column)
               || (rule.columns && !hasName(*rule.columns, column));
    });
    const QString source = "source." + quotedName(rule.source);
    const std::optional<DatedAfter> found = firstDatedAfter(gConn, source, "s", dated, rule.filter, today);
    if (!found)
        return;
    const QString meeting = hasName(available, "MtgNo") ? "MtgNo" : "NULL";
    const Row row =
        *gConn.first("SELECT GroupCode, " + meeting + " AS MtgNo FROM " + source + " WHERE _rowid_ = ?", found->row);
    const QString date = slashDate(found->date);
    throw Error(
        QString("The file's table %1 holds in row %2 %3 of group %4 %5, after today, so nothing was imported.")
            .arg(rule.source, found->row.toText(),
                 row["MtgNo"].isNull() ? QString("a row") : "meeting " + row.text("MtgNo"), row.text("GroupCode"),
                 found->column == "MtgDate" ? "on " + date : QString("with the %1 %2").arg(found->column, date)));
}

} // namespace vittaram
