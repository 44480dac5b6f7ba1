#pragma once

#include "core/error.h"

#include <QString>

#include <compare>
#include <concepts>
#include <optional>

namespace vittaram {

/// A sum or product of amounts that no amount can hold.
class AmountOverflow : public Error
{
public:
    using Error::Error;
};

/// An exact amount of rupees, counted in ten-thousandths. Arithmetic that would overflow throws AmountOverflow.
class Money
{
public:
    static constexpr qint64 unitsPerRupee = 10'000;

    constexpr Money() = default;

    /// Amounts are taken from the user below a hundred crore, which no group's books come near.
    static constexpr Money limit() { return Money(1'000'000'000 * unitsPerRupee); }
    /// Below 2^39 rupees, some 54,975 crore, a stored decimal is nearer to its amount than to any other, so every
    /// amount and every total below it reads back exactly: the database adds up amounts in ten-thousandths.
    static constexpr Money exactlyStored() { return Money((qint64(1) << 39) * unitsPerRupee); }
    /// "The amount is too large. It must be less than 1000000000."
    static QString limitMessage();

    static constexpr Money fromUnits(qint64 units) { return Money(units); }
    static Money rupees(qint64 wholeRupees) { return Money(unitsPerRupee) * wholeRupees; }
    /// The nearest amount; half a unit rounds away from zero. Throws Error beyond what an amount can hold.
    static Money fromDouble(double rupees);
    /// A stored decimal, read as fromDouble reads it but never refused, so that books can be opened and mended whatever
    /// they hold: beyond largestStored() it reads as that, and what is no number as 0.
    static Money fromStored(double rupees);
    /// The largest amount read from storage, a thousand times the limit: hundreds of such figures still add up.
    static constexpr Money largestStored() { return Money(1'000'000'000'000 * unitsPerRupee); }

    /// What keeps a stored figure from being an amount that a box could take, if anything.
    enum class StoredFault {
        None,
        NoNumber,
        /// Read as it is stored, but at or beyond limit().
        PastLimit,
        /// Read as largestStored(), which it is not.
        PastLargest,
    };
    /// The test of a stored decimal, as fromStored reads it: a fraction that rounds up to the limit is at it.
    static StoredFault faultOfStored(double rupees);
    /// A stored decimal below largestStored(), as fromDouble reads it; none for another.
    static std::optional<Money> readStored(double rupees);
    /// The same test of a figure that was read exactly.
    constexpr StoredFault fault() const
    {
        if (!(-largestStored().m_units < m_units && m_units < largestStored().m_units))
            return StoredFault::PastLargest;
        return isWithinLimit() ? StoredFault::None : StoredFault::PastLimit;
    }
    /// The amount of a text of digits with at most one point, where it lies below limit(). Reads no more digits than
    /// the limit has, so that no text is too long to be refused.
    static std::optional<Money> belowLimit(QStringView digits);
    /// The amount that a text begins with: "12.5 paid" is 12.5, and a text without one is 0.
    static Money fromText(QStringView text);
    /// The amount of a text that holds nothing else.
    static std::optional<Money> parse(QStringView text);

    constexpr qint64 units() const { return m_units; }
    /// The nearest decimal.
    double toDouble() const;
    constexpr bool isZero() const { return m_units == 0; }
    constexpr bool isPositive() const { return m_units > 0; }
    constexpr bool isNegative() const { return m_units < 0; }
    /// Whether it is less than limit(), either way.
    constexpr bool isWithinLimit() const { return -limit().m_units < m_units && m_units < limit().m_units; }

    /// Rounded to 0 to 4 decimals; a half rounds away from zero.
    Money rounded(int decimals = 0) const;
    /// Rounded to 0 to 4 decimals; a half rounds to the even neighbour.
    Money roundedHalfEven(int decimals = 0) const;

    /// The shortest exact text: "1800.5", "50", "-0.25".
    QString toString() const;
    /// With a fixed number of decimals: "1800.50".
    QString toFixed(int decimals = 2) const;

    Money& operator+=(Money other);
    Money& operator-=(Money other) { return *this += -other; }
    Money operator-() const { return times(-1); }

    friend Money operator+(Money left, Money right) { return left += right; }
    friend Money operator-(Money left, Money right) { return left -= right; }
    friend Money operator*(Money amount, std::integral auto count) { return amount.times(count); }
    friend Money operator*(Money amount, double factor) { return fromDouble(amount.toDouble() * factor); }
    /// A share of nothing is 0.
    friend Money operator/(Money amount, double parts)
    {
        return parts == 0 ? Money() : fromDouble(amount.toDouble() / parts);
    }
    friend constexpr auto operator<=>(Money, Money) = default;

private:
    constexpr explicit Money(qint64 units)
        : m_units(units)
    {
    }

    Money times(qint64 count) const;

    qint64 m_units = 0;
};

/// An amount in code: 50_rs, 100.5_rs.
inline Money operator""_rs(unsigned long long rupees)
{
    return Money::rupees(static_cast<qint64>(rupees));
}

inline Money operator""_rs(long double rupees)
{
    return Money::fromDouble(static_cast<double>(rupees));
}

} // namespace vittaram
