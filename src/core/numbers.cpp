#include "core/numbers.h"

#include "core/error.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace vittaram {

double withoutNoise(double number)
{
    return QString::number(number, 'g', std::numeric_limits<double>::digits10).toDouble();
}

QStringView leadingNumberText(QStringView text)
{
    text = text.trimmed();
    qsizetype end = text.startsWith(u'-') || text.startsWith(u'+') ? 1 : 0;
    bool hasDigit = false;
    bool hasPoint = false;
    for (; end < text.size(); ++end) {
        if (text[end] >= u'0' && text[end] <= u'9')
            hasDigit = true;
        else if (text[end] == u'.' && !hasPoint)
            hasPoint = true;
        else
            break;
    }
    return hasDigit ? text.first(end) : QStringView();
}

double leadingNumber(QStringView text)
{
    return leadingNumberText(text).toDouble();
}

int leadingInteger(QStringView text)
{
    const double number = std::trunc(leadingNumber(text));
    if (std::abs(number) > std::numeric_limits<int>::max())
        throw Error(QString("The number %1 is too large.").arg(leadingNumberText(text)));
    return static_cast<int>(number);
}

int following(int last, const QString& series)
{
    if (last == std::numeric_limits<int>::max())
        throw Error(
            QString("No further %1 can be numbered, for the last one has the number %2.").arg(series).arg(last));
    return last + 1;
}

bool isNumber(QStringView text)
{
    const QStringView number = leadingNumberText(text);
    return !number.isEmpty() && number.size() == text.trimmed().size();
}

QString numberText(double number)
{
    return number == 0 ? "0" : QString::number(withoutNoise(number), 'f', QLocale::FloatingPointShortest);
}

double roundHalfEven(double number, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::nearbyint(withoutNoise(number * scale)) / scale;
}

} // namespace vittaram
