#pragma once

#include <QString>

#include <optional>

namespace vittaram {

/// The sign, digits and decimal point that a text begins with after any blanks; empty when it has no digit there.
QStringView leadingNumberText(QStringView text);

/// The number that a text begins with, or 0: "12.5 kg" is 12.5.
double leadingNumber(QStringView text);

/// The whole part of the number that a text begins with, or 0. Throws Error when it does not fit.
int leadingInteger(QStringView text);

/// The number after the last of a series that the books go on with, such as a group's meetings. Throws an Error that
/// names the series when no int holds it.
int following(int last, const QString& series);

/// Whether a text is one plain decimal number, blanks around it aside.
bool isNumber(QStringView text);

/// The shortest plain text of a rate or ratio: "2", "1.5", never an exponent.
QString numberText(double number);

/// Rounded to 15 significant digits, which takes away the error of binary arithmetic.
double withoutNoise(double number);

/// A half rounds to the even neighbour: 2.5 is 2 and 3.5 is 4.
double roundHalfEven(double number, int decimals = 0);

/// The quotient, or 0 when the divisor is 0.
constexpr double ratio(double dividend, double divisor)
{
    return divisor == 0 ? 0 : dividend / divisor;
}

/// The quotient; empty unless the divisor is above 0.
constexpr std::optional<double> quotientIfAny(double dividend, double divisor)
{
    return divisor > 0 ? std::optional(dividend / divisor) : std::nullopt;
}

/// A part as a percentage of its whole; empty unless the whole is above 0.
constexpr std::optional<double> percentageIfAny(double part, double whole)
{
    return whole > 0 ? std::optional(part / whole * 100) : std::nullopt;
}

} // namespace vittaram
