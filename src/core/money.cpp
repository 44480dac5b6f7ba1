#include "core/money.h"

#include "core/error.h"
#include "core/numbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace vittaram {

namespace {

constexpr int maxDecimals = 4;

[[noreturn]] void failTooLarge()
{
    throw AmountOverflow("The amount is too large.");
}

qint64 unitsPerStep(int decimals)
{
    static constexpr std::array<qint64, maxDecimals + 1> steps{10'000, 1'000, 100, 10, 1};
    return steps.at(static_cast<size_t>(decimals));
}

/// Reads digit by digit, so that no binary fraction comes between the typed amount and the stored one.
Money fromNumberText(QStringView number)
{
    Money amount;
    int decimals = -1;
    for (const QChar character : number) {
        if (character == u'.') {
            decimals = 0;
        } else if (!character.isDigit()) {
            continue;
        } else if (decimals < 0) {
            amount = amount * 10 + Money::rupees(character.digitValue());
        } else if (++decimals <= maxDecimals) {
            amount += Money::fromUnits(character.digitValue() * unitsPerStep(decimals));
        } else if (decimals == maxDecimals + 1 && character.digitValue() >= 5) {
            amount += Money::fromUnits(1);
        }
    }
    return number.startsWith(u'-') ? -amount : amount;
}

} // namespace

QString Money::limitMessage()
{
    return "The amount is too large. It must be less than " + limit().toString() + ".";
}

Money Money::fromDouble(double rupees)
{
    // The whole rupees apart from their fraction, so that no digit of a large amount is lost to the multiplication.
    const double whole = std::trunc(rupees);
    if (!(std::abs(whole) < static_cast<double>(std::numeric_limits<qint64>::max() / unitsPerRupee)))
        failTooLarge();
    return Money::rupees(static_cast<qint64>(whole))
           + Money(static_cast<qint64>(std::round((rupees - whole) * unitsPerRupee)));
}

Money Money::fromStored(double rupees)
{
    if (std::isnan(rupees))
        return {};
    return readStored(rupees).value_or(rupees < 0 ? -largestStored() : largestStored());
}

Money::StoredFault Money::faultOfStored(double rupees)
{
    if (std::isnan(rupees))
        return StoredFault::NoNumber;
    const std::optional<Money> amount = readStored(rupees);
    return amount ? amount->fault() : StoredFault::PastLargest;
}

std::optional<Money> Money::readStored(double rupees)
{
    static constexpr double largest = static_cast<double>(largestStored().units() / unitsPerRupee);
    if (!(std::abs(rupees) < largest))
        return std::nullopt;
    // As fromDouble() reads it, without its tests of overflow, which no amount below the largest can meet, and with
    // the whole numbers' own truncation for std::trunc() and std::round(), which are calls of their own: a stored
    // figure is read by the million in a district's report. Each difference below is exact.
    const qint64 whole = static_cast<qint64>(rupees);
    const double units = (rupees - static_cast<double>(whole)) * unitsPerRupee;
    qint64 fraction = static_cast<qint64>(units);
    if (std::abs(units - static_cast<double>(fraction)) >= 0.5)
        fraction += units > 0 ? 1 : -1;
    const Money amount(whole * unitsPerRupee + fraction);
    // Just below the largest a fraction can round up to it.
    return amount.fault() == StoredFault::PastLargest ? std::nullopt : std::optional(amount);
}

std::optional<Money> Money::belowLimit(QStringView digits)
{
    const qsizetype point = digits.indexOf(u'.');
    const QStringView whole = point < 0 ? digits : digits.first(point);
    const qsizetype leadingZeros =
        std::ranges::find_if(whole, [](QChar digit) { return digit != u'0'; }) - whole.begin();
    if (whole.size() - leadingZeros > limit().toString().size())
        return std::nullopt;
    const Money amount = fromText(digits);
    return amount.isWithinLimit() ? std::optional(amount) : std::nullopt;
}

double Money::toDouble() const
{
    // Below 2^53 units one division gives the nearest decimal; above it the units themselves have no exact double.
    constexpr qint64 exactUnits = qint64(1) << std::numeric_limits<double>::digits;
    if (std::abs(m_units) < exactUnits)
        return static_cast<double>(m_units) / unitsPerRupee;
    return static_cast<double>(m_units / unitsPerRupee) + static_cast<double>(m_units % unitsPerRupee) / unitsPerRupee;
}

Money Money::fromText(QStringView text)
{
    return fromNumberText(leadingNumberText(text));
}

std::optional<Money> Money::parse(QStringView text)
{
    return isNumber(text) ? std::optional(fromText(text)) : std::nullopt;
}

Money Money::rounded(int decimals) const
{
    const qint64 step = unitsPerStep(decimals);
    const qint64 rest = m_units % step;
    const Money towardsZero(m_units - rest);
    if (2 * std::abs(rest) < step)
        return towardsZero;
    return towardsZero + Money(isNegative() ? -step : step);
}

Money Money::roundedHalfEven(int decimals) const
{
    const qint64 step = unitsPerStep(decimals);
    const qint64 rest = m_units % step;
    const bool halfAboveEven = 2 * std::abs(rest) == step && (m_units / step) % 2 == 0;
    return halfAboveEven ? Money(m_units - rest) : rounded(decimals);
}

QString Money::toString() const
{
    int decimals = 0;
    while (m_units % unitsPerStep(decimals) != 0)
        ++decimals;
    return toFixed(decimals);
}

QString Money::toFixed(int decimals) const
{
    const qint64 units = rounded(decimals).m_units;
    QString text = (units < 0 ? "-" : "") + QString::number(std::abs(units / unitsPerRupee));
    if (decimals > 0)
        text +=
            u'.' + QString::number(std::abs(units % unitsPerRupee)).rightJustified(maxDecimals, u'0').left(decimals);
    return text;
}

Money& Money::operator+=(Money other)
{
    qint64 sum = 0;
    if (qAddOverflow(m_units, other.m_units, &sum))
        failTooLarge();
    m_units = sum;
    return *this;
}

Money Money::times(qint64 count) const
{
    qint64 product = 0;
    if (qMulOverflow(m_units, count, &product))
        failTooLarge();
    return Money(product);
}

} // namespace vittaram
