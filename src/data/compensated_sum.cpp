#include "data/compensated_sum.h"

#include "core/money.h"
#include "data/database_error.h"

#include <algorithm>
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
    // Most amounts are whole rupees, which need no division.
    if (const auto rupees = static_cast<qint64>(number); static_cast<double>(rupees) == number)
        return rupees * Money::unitsPerRupee;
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
    noNumber = type == SQLITE_TEXT || type == SQLITE_BLOB;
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

constexpr const char* figureFaultFunction = "figure_fault";
constexpr const char* figureToConvertFunction = "figure_to_convert";
/// SQLite takes at most 127 arguments to a function unless it is built for more.
constexpr qsizetype valuesPerCall = 100;

/// The fault of a stored value as Money::faultOfStored tells it.
Money::StoredFault faultOf(sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return Money::StoredFault::None;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return Money::faultOfStored(sqlite3_value_double(value));
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return Value(QString::fromUtf8(text, sqlite3_value_bytes(value))).toStoredAmount().fault;
    }
    default:
        return Money::StoredFault::NoNumber;
    }
}

/// The fault of the first of the values that has one, as a number: 0 for none.
void figureFault(sqlite3_context* call, int count, sqlite3_value** arguments)
{
    Money::StoredFault fault = Money::StoredFault::None;
    for (int argument = 0; argument < count && fault == Money::StoredFault::None; ++argument)
        fault = faultOf(arguments[argument]);
    sqlite3_result_int(call, static_cast<int>(fault));
}

/// 1 where any of the values is to be converted, and 0 where none is.
void figureToConvert(sqlite3_context* call, int count, sqlite3_value** arguments)
{
    sqlite3_result_int(call, std::any_of(arguments, arguments + count, isStoredFigureToConvert) ? 1 : 0);
}

/// Holds where the function gives other than 0 for any of the values.
QString anyOf(const char* function, const QStringList& values)
{
    QStringList calls;
    for (qsizetype first = 0; first < values.size(); first += valuesPerCall)
        calls += QString("%1(%2) <> 0").arg(function, values.mid(first, valuesPerCall).join(", "));
    return calls.isEmpty() ? "0" : "(" + calls.join(" OR ") + ")";
}

} // namespace

bool isStoredFigureToConvert(sqlite3_value* value)
{
    const int type = sqlite3_value_type(value);
    if (type == SQLITE_NULL)
        return false;
    return (type != SQLITE_INTEGER && type != SQLITE_FLOAT)
           || isStoredNumberToConvert(sqlite3_value_double(value), type == SQLITE_FLOAT);
}

bool isStoredNumberToConvert(double number, bool decimal)
{
    if (!decimal)
        return Money::faultOfStored(number) != Money::StoredFault::None;
    // An amount is stored as the decimal nearest to its ten-thousandths; any other decimal is read as another amount,
    // which is what an import stores.
    const std::optional<qint64> units = unitsOf(number);
    return !units || Money::fromUnits(*units).fault() != Money::StoredFault::None;
}

QString figuresAdded(const QStringList& values)
{
    return "figures(" + values.join(", ") + ")";
}

QString isFigureToMend(const QStringList& values)
{
    return anyOf(figureFaultFunction, values);
}

QString isFigureToConvert(const QStringList& values)
{
    return anyOf(figureToConvertFunction, values);
}

bool addFigureTest(sqlite3* connection)
{
    const auto add = [&](const char* name, void (*function)(sqlite3_context*, int, sqlite3_value**)) {
        return sqlite3_create_function_v2(connection, name, -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, function,
                                          nullptr, nullptr, nullptr)
               == SQLITE_OK;
    };
    return add(figureFaultFunction, figureFault) && add(figureToConvertFunction, figureToConvert);
}

} // namespace vittaram
