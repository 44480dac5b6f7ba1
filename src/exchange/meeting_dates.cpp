#include "exchange/meeting_dates.h"

#include "core/dates.h"
#include "exchange/tables.h"

namespace vittaram {

namespace {

const MeetingDate dates[] = {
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

std::span<const MeetingDate> meetingDates()
{
    return dates;
}

void refuseMeetingsAfter(Database& gConn, const MergeRule& rule, QDate today)
{
    const QStringList available = sourceColumns(gConn, rule.source);
    // Only a column that the import copies has been converted.
    const auto copied = [&](const QString& column) {
        return hasName(available, column) && !hasName(rule.skipped, column)
               && (!rule.columns || hasName(*rule.columns, column));
    };
    QStringList dated;
    QStringList read;
    Sql after;
    for (const auto& [table, column] : dates) {
        if (rule.target.compare(table, Qt::CaseInsensitive) != 0 || !copied(column))
            continue;
        dated += column;
        read += QString("s.%1 AS %1").arg(quotedName(column));
        // Once converted, a date is its ISO text alone, and so compares as one.
        after += Sql(QString(after.text().isEmpty() ? "" : " OR ") + "s." + quotedName(column) + " > ?", today);
    }
    if (dated.isEmpty())
        return;
    const QString meeting = hasName(available, "MtgNo") ? "s.MtgNo" : "NULL";
    const std::optional<Row> row =
        gConn.first(Sql("SELECT s._rowid_ AS FileRow, s.GroupCode, " + meeting + " AS MtgNo, " + read.join(", ")
                        + " FROM source." + quotedName(rule.source) + " s WHERE (")
                    + after + ") AND (" + rule.filter + ") ORDER BY s._rowid_ LIMIT 1");
    if (!row)
        return;
    const auto found = std::ranges::find_if(dated, [&](const QString& name) { return row->date(name) > today; });
    const QString column = found == dated.end() ? dated.front() : *found;
    const QString date = slashDate(row->date(column));
    throw Error(QString("The file's table %1 holds in row %2 %3 of group %4 %5, after today, so nothing was imported.")
                    .arg(rule.source, row->text("FileRow"),
                         (*row)["MtgNo"].isNull() ? QString("a row") : "meeting " + row->text("MtgNo"),
                         row->text("GroupCode"),
                         column == "MtgDate" ? "on " + date : QString("with the %1 %2").arg(column, date)));
}

} // namespace vittaram
