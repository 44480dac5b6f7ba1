#include "meetings/entry/meeting_stamp.h"

#include <QCryptographicHash>

namespace vittaram {

namespace {

void addValue(QCryptographicHash& hash, const Value& value)
{
    const auto add = [&](const auto& raw) {
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(&raw), sizeof raw));
    };
    const Value::Stored& stored = value.stored();
    add(stored.index());
    if (const auto* number = std::get_if<qint64>(&stored))
        add(*number);
    else if (const auto* figure = std::get_if<double>(&stored))
        add(*figure);
    else if (const auto* text = std::get_if<QString>(&stored))
        hash.addData(text->toUtf8().append('\0'));
    else if (const auto* bytes = std::get_if<QByteArray>(&stored))
        hash.addData(QByteArray::number(bytes->size()).append('\0').append(*bytes));
}

QByteArray stampTables(Database& gConn, int groupCode, int number, std::initializer_list<const char*> tables)
{
    // The mark of who works on the meeting, which another copy sets as it opens the meeting without touching an entry.
    static const QString mark = "closestatusflag";
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const char* table : tables) {
        hash.addData(QByteArrayView(table, qstrlen(table) + 1));
        const QString rows = QString("SELECT * FROM %1 WHERE GroupCode = ? AND MtgNo = ? ORDER BY rowid").arg(table);
        for (const Row& row : gConn.query(rows, groupCode, number)) {
            for (qsizetype column = 0; column < row.columns().size(); ++column) {
                if (row.columns().at(column).compare(mark, Qt::CaseInsensitive) != 0)
                    addValue(hash, row.values().at(column));
            }
        }
    }
    return hash.result();
}

} // namespace

MeetingStamp stampMeeting(Database& gConn, int groupCode, int number)
{
    const std::optional<Row> meeting =
        gConn.first("SELECT Flag_Open = 'C' COLLATE NOCASE OR ifnull(CloseFlag, 0) AS Closed "
                    "FROM dtMtg WHERE GroupCode = ? AND MtgNo = ?",
                    groupCode, number);
    return {.exists = meeting.has_value(),
            .closed = meeting && meeting->flag("Closed"),
            .members = stampMembers(gConn, groupCode, number),
            .rest = stampTables(
                gConn, groupCode, number,
                {"dtMtg", "dtLoanGp", "dtLoanGpTxn", "Financial_Transactions", "Financial_Transactions_Oth"})};
}

QByteArray stampMembers(Database& gConn, int groupCode, int number)
{
    return stampTables(gConn, groupCode, number, {"dtMtgDet", "dtMtgDetLoan", "dtMtgDetLoanTxn"});
}

} // namespace vittaram
