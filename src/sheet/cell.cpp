#include "sheet/cell.h"

#include "core/dates.h"
#include "core/error.h"
#include "core/numbers.h"

#include <QRegularExpression>

namespace vittaram {

namespace {

constexpr int lettersInAlphabet = 26;

int columnNumber(const QString& letters)
{
    int column = 0;
    for (const QChar letter : letters)
        column = column * lettersInAlphabet + letter.unicode() - 'A' + 1;
    return column;
}

/// A half rounds away from zero, also where binary arithmetic left it a hair short (1.005).
QString fixedText(double number, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(number * scale * (1 + 1e-15)) / scale;
    return QString::number(rounded == 0 ? 0 : rounded, 'f', decimals);
}

QString shownNumber(double number, NumberFormat format)
{
    switch (format) {
    case NumberFormat::Whole:
        return fixedText(number, 0);
    case NumberFormat::OneDecimal:
        return fixedText(number, 1);
    case NumberFormat::TwoDecimals:
        return fixedText(number, 2);
    default:
        return numberText(fixedText(number, 6).toDouble());
    }
}

QString shownFailure(NoResult failure)
{
    if (failure == NoResult::False)
        return "FALSE";
    return failure == NoResult::DivisionByZero ? "#DIV/0!" : "#VALUE!";
}

} // namespace

CellBlock CellBlock::between(int row1, int column1, int row2, int column2)
{
    return {std::min(row1, row2), std::min(column1, column2), std::max(row1, row2), std::max(column1, column2)};
}

CellBlock CellBlock::parse(const QString& address)
{
    static const QRegularExpression form(R"(^([A-Z]{1,3})(\d+)(?::([A-Z]{1,3})(\d+))?$)");
    const QRegularExpressionMatch parts = form.match(address);
    if (!parts.hasMatch())
        throw Error(address + " is not the address of a cell or a range");
    const int last = parts.hasCaptured(3) ? 3 : 1;
    return between(parts.captured(2).toInt(), columnNumber(parts.captured(1)), parts.captured(last + 1).toInt(),
                   columnNumber(parts.captured(last)));
}

QString CellBlock::address() const
{
    const QString first = columnLetters(left) + QString::number(top);
    return top == bottom && left == right ? first : first + ':' + columnLetters(right) + QString::number(bottom);
}

QString columnLetters(int column)
{
    QString letters;
    for (; column > 0; column = (column - 1) / lettersInAlphabet)
        letters.prepend(QChar('A' + (column - 1) % lettersInAlphabet));
    return letters;
}

NumberFormat formatFor(const CellValue& value, NumberFormat wanted)
{
    const bool forDates = wanted == NumberFormat::Date || wanted == NumberFormat::NamedMonthDate;
    if (std::holds_alternative<QDate>(value))
        return forDates ? wanted : NumberFormat::Date;
    return forDates && std::holds_alternative<double>(value) ? NumberFormat::General : wanted;
}

QString shownText(const CellValue& value, NumberFormat format)
{
    if (const auto* text = std::get_if<QString>(&value))
        return *text;
    if (const auto* number = std::get_if<double>(&value))
        return shownNumber(*number, format);
    if (const auto* date = std::get_if<QDate>(&value))
        return format == NumberFormat::NamedMonthDate ? namedMonthDate(*date).replace('-', '/') : slashDate(*date);
    if (const auto* failure = std::get_if<NoResult>(&value))
        return shownFailure(*failure);
    return {};
}

double daySerial(QDate date)
{
    return static_cast<double>(QDate(1899, 12, 30).daysTo(date));
}

} // namespace vittaram
