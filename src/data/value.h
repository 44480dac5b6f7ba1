#pragma once

#include "core/money.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <concepts>
#include <optional>
#include <variant>

namespace vittaram {

/// A stored figure as it is read, and what keeps it from being an amount that a box could take.
struct StoredAmount {
    Money amount;
    Money::StoredFault fault = Money::StoredFault::None;

    /// Whether the amount is not the figure stored.
    bool isReadAsAnother() const
    {
        return fault == Money::StoredFault::NoNumber || fault == Money::StoredFault::PastLargest;
    }
};

/// A stored whole number, as days or months are kept, as it is read, and whether that is another than the one stored.
struct StoredWhole {
    int number = 0;
    bool isReadAsAnother = false;
};

/// What one column of one row holds: Null, a whole number, a decimal, a text or bytes.
/// This is the one place that says how the program's types are stored and read back.
class Value
{
public:
    using Stored = std::variant<std::monostate, qint64, double, QString, QByteArray>;

    Value() = default;
    Value(std::nullopt_t) {}
    Value(std::integral auto number)
        : m_stored(static_cast<qint64>(number))
    {
    }
    /// A named code is stored as its number.
    template <typename Enum>
    requires std::is_enum_v<Enum> Value(Enum code)
        : m_stored(static_cast<qint64>(code))
    {
    }
    template <typename T>
    Value(const std::optional<T>& value)
        : Value(value ? Value(*value) : Value())
    {
    }
    Value(char) = delete;
    Value(double number);
    Value(Money amount);
    /// An empty text stays a text; see nullIfEmpty().
    Value(QString text);
    Value(const char* text);
    Value(QByteArray bytes);
    /// No date is stored as Null.
    Value(QDate date);
    Value(const QDateTime& moment);

    const Stored& stored() const { return m_stored; }
    bool isNull() const { return std::holds_alternative<std::monostate>(m_stored); }

    // Null reads as empty text, 0, False or no date.
    QString toText() const;
    /// The text as a message shows it: at most `longest` characters, and cut with "…" where it holds more, so that a
    /// long figure is never shown as a shorter one.
    QString shownText(qsizetype longest) const;
    int toInt() const;
    qint64 toInt64() const;
    double toDouble() const;
    /// The figure; a text reads as the amount it begins with. Throws DatabaseError (UnheldFigure) for one beyond
    /// Money::largestStored(), which no amount would show as it is.
    Money toMoney() const;
    /// The figure as toMoney() reads it, beyond Money::largestStored() as that, with what is amiss with it: for the
    /// screens on which such a figure is mended.
    StoredAmount toStoredAmount() const;
    /// The figure as toInt() reads it, beyond what an int holds as the nearest that it holds, with whether that is
    /// another than the one stored: also where toStoredAmount() reads it as another.
    StoredWhole toStoredWhole() const;
    bool toBool() const;
    QDate toDate() const;
    QDateTime toDateTime() const;

    /// Converts to any of the types above, to a named code, or to a std::optional of one, which is empty for Null.
    template <typename T>
    T as() const;

    bool operator==(const Value&) const = default;

private:
    Stored m_stored;
};

inline Value nullIfEmpty(const QString& text)
{
    return text.isEmpty() ? Value() : Value(text);
}

template <typename T>
T Value::as() const
{
    if constexpr (std::same_as<T, Value>)
        return *this;
    else if constexpr (std::same_as<T, QString>)
        return toText();
    else if constexpr (std::same_as<T, bool>)
        return toBool();
    else if constexpr (std::same_as<T, int> || std::is_enum_v<T>)
        return static_cast<T>(toInt());
    else if constexpr (std::integral<T>)
        return toInt64();
    else if constexpr (std::same_as<T, double>)
        return toDouble();
    else if constexpr (std::same_as<T, Money>)
        return toMoney();
    else if constexpr (std::same_as<T, QDate>)
        return toDate();
    else if constexpr (std::same_as<T, QDateTime>)
        return toDateTime();
    else
        return isNull() ? T() : T(as<typename T::value_type>());
}

} // namespace vittaram
