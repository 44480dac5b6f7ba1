#include "meetings/stored_figures.h"

#include "data/compensated_sum.h"

namespace vittaram {

namespace {

constexpr qsizetype shownFigures = 20;

/// The figures to correct in a table of a group's books, in the order of group, meeting and member.
void addFiguresOf(Database& gConn, const QString& table, const FigureScope& scope, FigureList& figures)
{
    QStringList columns;
    QStringList amounts;
    for (const Row& column : gConn.describe("table_info", table)) {
        columns += column.text("name");
        if (column.text("type").compare("REAL", Qt::CaseInsensitive) == 0)
            amounts += columns.back();
    }
    const auto has = [&](const char* column) { return columns.contains(column, Qt::CaseInsensitive); };
    if (!has("GroupCode") || amounts.isEmpty() || (scope.meeting && !has("MtgNo")))
        return;

    Sql query(QString("SELECT GroupCode, %1, %2")
                  .arg(has("MtgNo") ? "MtgNo" : "NULL", has("Group_M_Code") ? "Group_M_Code" : "NULL"));
    QStringList stored;
    for (const QString& amount : amounts) {
        stored += quotedName(amount);
        query += ", " + stored.back();
    }
    query += " FROM main." + quotedName(table) + " WHERE " + isFigureToMend(stored);
    if (scope.groupCode)
        query += Sql(" AND GroupCode = ?", *scope.groupCode);
    if (scope.meeting)
        query += Sql(" AND MtgNo = ?", *scope.meeting);
    for (const Row& found : gConn.query(query + " ORDER BY 1, 2, 3, rowid")) {
        const std::vector<Value>& values = found.values();
        const QString place = figurePlace(values[0], values[1], values[2]);
        for (int column = 0; column < amounts.size(); ++column) {
            const Value& figure = values[static_cast<size_t>(column) + 3];
            if (figure.toStoredAmount().fault != Money::StoredFault::None) {
                figures.add(figureToMend(place, amounts[column], table, figure));
            }
        }
    }
}

} // namespace

void FigureList::add(const QString& figure)
{
    if (++m_count <= shownFigures)
        m_shown += figure;
}

QString FigureList::text() const
{
    QString text = m_shown.join('\n');
    if (m_count > shownFigures)
        text += QString("\nand %1 more.").arg(m_count - shownFigures);
    return text;
}

namespace {

/// Where a row's figure lies, named by the column as the caller asks for it.
FigureOrigin originIn(const Row& row, const QString& table, QAnyStringView column)
{
    FigureOrigin origin = row.originOf(column);
    origin.column = column.toString();
    origin.table = table;
    return origin;
}

} // namespace

Money CarriedFigures::operator()(const Row& row, const QString& table, QAnyStringView column)
{
    return readFigure(row[column], m_faults, [&] { return originIn(row, table, column); });
}

double CarriedFigures::real(const Row& row, const QString& table, QAnyStringView column)
{
    return readDecimalFigure(row[column], &m_faults, [&] { return originIn(row, table, column); });
}

int CarriedFigures::integer(const Row& row, const QString& table, QAnyStringView column)
{
    return readWholeFigure(row[column], &m_faults, [&] { return originIn(row, table, column); });
}

void CarriedFigures::refuse(const QString& refusal) const
{
    if (m_faults.isEmpty())
        return;
    FigureList named;
    for (const FigureFault& figure : m_faults.all())
        named.add(figure.named());
    throw Error(refusal + " Please correct these figures, which are no number, or at or beyond "
                + Money::largestStored().toString() + ":\n" + named.text());
}

void refuseOver(const QString& notDone, const FigureFault& figure)
{
    const QString readAs = figure.readAs.toString();
    if (figure.isPlaced()) {
        throw DatabaseError(DatabaseError::Kind::UnreadFigure,
                            QString("%1: a figure of the books is no number, and would be counted as %2. Please "
                                    "correct it on the screen of its meeting:\n%3")
                                .arg(notDone, readAs, figure.named()));
    }
    throw DatabaseError(DatabaseError::Kind::UnplacedFigure,
                        QString("%1: a figure of the books, %2, is no number, and would be counted as %3. Each figure "
                                "is corrected on the screen of its meeting.")
                            .arg(notDone, shownFigure(figure.stored), readAs));
}

FigureList figuresToMend(Database& gConn, const FigureScope& scope)
{
    FigureList figures;
    for (const QString& table :
         gConn.column<QString>("SELECT name FROM main.sqlite_master WHERE type = 'table' ORDER BY name"))
        addFiguresOf(gConn, table, scope, figures);
    return figures;
}

bool isFigureFailure(const std::exception& failure)
{
    using enum DatabaseError::Kind;
    if (const auto* database = dynamic_cast<const DatabaseError*>(&failure))
        return database->kind() == UnheldTotal || database->kind() == UnheldFigure
               || database->kind() == UnplacedFigure;
    return dynamic_cast<const AmountOverflow*>(&failure) != nullptr;
}

std::optional<QString> withFiguresToMend(Database& gConn, const FigureScope& scope, const std::exception& failure)
{
    if (!isFigureFailure(failure))
        return std::nullopt;
    const QString reason = QString::fromUtf8(failure.what());
    FigureList figures;
    try {
        figures = figuresToMend(gConn, scope);
    } catch (const std::exception&) {
        // Books whose figures cannot be listed leave the failure, which names the cause, in its own words.
        return reason;
    }
    if (figures.isEmpty())
        return reason;
    return reason + " Please correct these figures, which are no number, or at or beyond " + Money::limit().toString()
           + ":\n" + figures.text();
}

} // namespace vittaram
