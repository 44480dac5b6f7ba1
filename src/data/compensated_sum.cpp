#include "data/compensated_sum.h"

#include "core/money.h"
#include "data/database_error.h"

#include <cmath>

#include <sqlite3.h>

namespace vittaram {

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
        const bool inRange = std::abs(number) < Money::exactlyStored().toDouble();
        const Money amount = inRange ? Money::fromDouble(number) : Money();
        inexact = !inRange || amount.toDouble() != number || qAddOverflow(units, amount.units(), &units);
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

} // namespace vittaram
