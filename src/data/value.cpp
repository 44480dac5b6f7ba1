#include "data/value.h"

#include "core/error.h"
#include "core/numbers.h"
#include "data/database_error.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace vittaram {

namespace {

constexpr QStringView momentPattern = u"yyyy-MM-dd HH:mm:ss";
constexpr qsizetype dateLength = 10;
constexpr qsizetype shownLength = 40;

[[noreturn]] void failTooLarge(const Value& value)
{
    throw Error(QString("The number %1 is too large.").arg(value.toText()));
}

} // namespace

Value::Value(double number)
    : m_stored(number)
{
}

Value::Value(Money amount)
    : m_stored(amount.toDouble())
{
}

Value::Value(QString text)
    : m_stored(std::move(text))
{
}

Value::Value(const char* text)
    : m_stored(QString::fromUtf8(text))
{
}

Value::Value(QByteArray bytes)
    : m_stored(std::move(bytes))
{
}

Value::Value(QDate date)
{
    if (date.isValid())
        m_stored = date.toString(Qt::ISODate);
}

Value::Value(const QDateTime& moment)
{
    if (moment.isValid())
        m_stored = moment.toString(momentPattern);
}

QString Value::toText() const
{
    if (const auto* text = std::get_if<QString>(&m_stored))
        return *text;
    if (const auto* whole = std::get_if<qint64>(&m_stored))
        return QString::number(*whole);
    if (const auto* decimal = std::get_if<double>(&m_stored))
        return numberText(*decimal);
    return {};
}

QString Value::shownText(qsizetype longest) const
{
    QString text = toText();
    if (text.size() <= longest)
        return text;
    qsizetype kept = longest - 1;
    if (kept > 0 && text[kept - 1].isHighSurrogate())
        --kept;
    text.truncate(kept);
    return text + u'…';
}

int Value::toInt() const
{
    const qint64 number = toInt64();
    if (!std::in_range<int>(number))
        failTooLarge(*this);
    return static_cast<int>(number);
}

qint64 Value::toInt64() const
{
    if (const auto* whole = std::get_if<qint64>(&m_stored))
        return *whole;
    const double number = std::nearbyint(toDouble());
    if (!(std::abs(number) < 9e18))
        failTooLarge(*this);
    return static_cast<qint64>(number);
}

double Value::toDouble() const
{
    if (const auto* decimal = std::get_if<double>(&m_stored))
        return *decimal;
    if (const auto* whole = std::get_if<qint64>(&m_stored))
        return static_cast<double>(*whole);
    if (const auto* text = std::get_if<QString>(&m_stored))
        return leadingNumber(*text);
    return 0;
}

StoredAmount Value::toStoredAmount() const
{
    using enum Money::StoredFault;
    const auto read = [](Money amount) {
        return StoredAmount{std::clamp(amount, -Money::largestStored(), Money::largestStored()), amount.fault()};
    };
    if (const auto* whole = std::get_if<qint64>(&m_stored)) {
        // Beyond the largest figure in rupees, and not multiplied into ten-thousandths, which might not hold it.
        const qint64 largest = Money::largestStored().units() / Money::unitsPerRupee;
        return read(Money::rupees(std::clamp(*whole, -largest, largest)));
    }
    if (const auto* text = std::get_if<QString>(&m_stored)) {
        // Read digit by digit where every digit fits, and as the nearest decimal where it might not.
        constexpr qsizetype exactWholeDigits = 14;
        const QStringView number = leadingNumberText(*text);
        const qsizetype point = number.indexOf(u'.');
        StoredAmount amount = (point < 0 ? number.size() : point) > exactWholeDigits
                                  ? Value(number.toDouble()).toStoredAmount()
                                  : read(Money::fromText(number));
        if (!isNumber(*text))
            amount.fault = NoNumber;
        return amount;
    }
    if (const auto* decimal = std::get_if<double>(&m_stored))
        return {Money::fromStored(*decimal), Money::faultOfStored(*decimal)};
    return {{}, isNull() ? None : NoNumber};
}

StoredWhole Value::toStoredWhole() const
{
    constexpr int least = std::numeric_limits<int>::min();
    constexpr int most = std::numeric_limits<int>::max();
    const double number = std::nearbyint(toDouble());
    if (number >= least && number <= most)
        return {static_cast<int>(number), toStoredAmount().isReadAsAnother()};
    return {number > 0 ? most : least, true};
}

Money Value::toMoney() const
{
    // A text that is no number reads as the books have always read it, so that they can be opened and mended: a read
    // that must not count it as another notes it as stored_figure.h reads it.
    const StoredAmount stored = toStoredAmount();
    if (stored.fault == Money::StoredFault::PastLargest) {
        throw DatabaseError(DatabaseError::Kind::UnheldFigure,
                            QString("The figure %1 is too large to be read.").arg(shownText(shownLength)));
    }
    return stored.amount;
}

bool Value::toBool() const
{
    return toDouble() != 0;
}

QDate Value::toDate() const
{
    return QDate::fromString(toText().left(dateLength), Qt::ISODate);
}

QDateTime Value::toDateTime() const
{
    const QString text = toText();
    return text.size() > dateLength ? QDateTime::fromString(text, momentPattern) : toDate().startOfDay();
}

} // namespace vittaram
