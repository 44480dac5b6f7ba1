#include "data/compensated_sum.h"

#include "core/money.h"
#include "data/database_error.h"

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

constexpr const char* figureFaultFunction = "figure_fault";

/// The fault of a stored value as Money::faultOfStored tells it, as a number: 0 for none.
void figureFault(sqlite3_context* call, int, sqlite3_value** arguments)
{
    sqlite3_value* value = arguments[0];
    Money::StoredFault fault = Money::StoredFault::None;
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        break;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        fault = Money::faultOfStored(sqlite3_value_double(value));
        break;
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        fault = Value(QString::fromUtf8(text, sqlite3_value_bytes(value))).toStoredAmount().fault;
        break;
    }
    default:
        fault = Money::StoredFault::NoNumber;
    }
    sqlite3_result_int(call, static_cast<int>(fault));
}

} // namespace

QString isFigureToMend(const QString& value)
{
    return QString("%1(%2) <> 0").arg(figureFaultFunction, value);
}

bool addFigureTest(sqlite3* connection)
{
    return sqlite3_create_function_v2(connection, figureFaultFunction, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                      figureFault, nullptr, nullptr, nullptr)
           == SQLITE_OK;
}

} // namespace vittaram
