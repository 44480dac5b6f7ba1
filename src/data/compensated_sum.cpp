#include "data/compensated_sum.h"

#include "core/money.h"
#include "data/database_error.h"
#include "data/sql.h"
#include "data/statement.h"

#include <cmath>

#include <sqlite3.h>

namespace vittaram {

namespace {

/// The ten-thousandths of the amount that a number is the nearest decimal to, if it is one. Sums run over many rows.
std::optional<qint64> unitsOf(double number)
{
    constexpr double bound = static_cast<double>(Money::exactlyStored().units() / Money::unitsPerRupee);
    if (!(std::abs(number) < bound))
        return std::nullopt;
    // Below the bound the units have an exact double, and one division gives their nearest decimal, as Money does. The
    // product can round onto a neighbour only far beyond the limit.
    const double scaled = number * Money::unitsPerRupee;
    const auto units = static_cast<qint64>(scaled + (scaled < 0 ? -0.5 : 0.5));
    if (static_cast<double>(units) / Money::unitsPerRupee == number)
        return units;
    const Money amount = Money::fromDouble(number);
    return amount.toDouble() == number ? std::optional(amount.units()) : std::nullopt;
}

} // namespace

void CompensatedSum::add(sqlite3_value* value)
{
    const int type = sqlite3_value_numeric_type(value);
    if (type == SQLITE_NULL)
        return;
    counted = true;
    if (type == SQLITE_INTEGER) {
        const qint64 number = sqlite3_value_int64(value);
        add(static_cast<double>(number));
        overflow = overflow || qAddOverflow(whole, number, &whole);
    } else {
        add(sqlite3_value_double(value));
        decimal = true;
    }
}

void CompensatedSum::add(double number)
{
    if (!inexact) {
        const std::optional<qint64> amount = unitsOf(number);
        inexact = !amount || qAddOverflow(units, *amount, &units);
    }
    const double next = sum + number;
    if (std::isfinite(next))
        compensation += std::abs(sum) >= std::abs(number) ? (sum - next) + number : (number - next) + sum;
    sum = next;
}

double CompensatedSum::total() const
{
    return inexact ? sum + compensation : Money::fromUnits(units).toDouble();
}

Value CompensatedSum::result() const
{
    if (!counted)
        return {};
    // The database stores a decimal that is no number as Null.
    if (decimal)
        return std::isnan(total()) ? Value() : Value(total());
    if (overflow)
        throw DatabaseError(DatabaseError::Kind::Other, "Database error: integer overflow");
    return whole;
}

namespace {

constexpr qsizetype shownFigures = 20;

/// "group 12, meeting 13, member 1: Sav_Comp of dtMtgDet is 900000000000000", for the figures of a table of groups at
/// or beyond the limit.
QStringList figuresBeyondLimit(sqlite3* connection, const QString& table)
{
    QStringList columns;
    QStringList amounts;
    Statement described(connection, "PRAGMA main.table_info(" + quotedName(table) + ")");
    while (described.step()) {
        columns += described.valueAt(1).toText();
        if (described.valueAt(2).toText().compare("REAL", Qt::CaseInsensitive) == 0)
            amounts += columns.back();
    }
    const auto has = [&](const char* column) { return columns.contains(column, Qt::CaseInsensitive); };
    if (!has("GroupCode") || amounts.isEmpty())
        return {};

    const QString limit = Money::limit().toString();
    QString query = QString("SELECT GroupCode, %1, %2")
                        .arg(has("MtgNo") ? "MtgNo" : "NULL", has("Group_M_Code") ? "Group_M_Code" : "NULL");
    QStringList beyond;
    for (const QString& amount : amounts) {
        query += ", " + quotedName(amount);
        beyond += "abs(" + quotedName(amount) + ") >= " + limit;
    }
    Statement found(connection, query + " FROM main." + quotedName(table) + " WHERE " + beyond.join(" OR ")
                                    + " ORDER BY 1, 2, 3 LIMIT " + QString::number(shownFigures));
    QStringList figures;
    while (found.step()) {
        QString place = "group " + found.valueAt(0).toText();
        if (const Value meeting = found.valueAt(1); !meeting.isNull())
            place += ", meeting " + meeting.toText();
        if (const Value member = found.valueAt(2); member.toInt() != 0)
            place += ", member " + member.toText();
        for (int column = 0; column < amounts.size(); ++column) {
            if (const Value figure = found.valueAt(column + 3);
                !(std::abs(figure.toDouble()) < Money::limit().toDouble()))
                figures += QString("%1: %2 of %3 is %4").arg(place, amounts[column], table, figure.toText());
        }
    }
    return figures;
}

} // namespace

QString unheldTotalMessage(sqlite3* connection)
{
    QStringList figures;
    Statement tables(connection, "SELECT name FROM main.sqlite_master WHERE type = 'table' ORDER BY name");
    while (tables.step() && figures.size() < shownFigures)
        figures += figuresBeyondLimit(connection, tables.valueAt(0).toText());
    const QString unheld = "A total is too large to be held.";
    if (figures.isEmpty())
        return unheld;
    return unheld + " Please correct these figures, which are at or beyond " + Money::limit().toString() + ":\n"
           + figures.mid(0, shownFigures).join('\n');
}

} // namespace vittaram
