#pragma once

// Include this in every test, so that a failed comparison shows its values.

#include "core/choice.h"
#include "core/money.h"
#include "data/value.h"

#include <QDate>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

QT_BEGIN_NAMESPACE

inline void PrintTo(const QString& text, std::ostream* stream)
{
    *stream << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QDate& date, std::ostream* stream)
{
    *stream << (date.isValid() ? date.toString(Qt::ISODate).toStdString() : "no date");
}

inline std::ostream& operator<<(std::ostream& stream, const QString& text)
{
    return stream << text.toStdString();
}

QT_END_NAMESPACE

namespace vittaram {

inline void PrintTo(Money amount, std::ostream* stream)
{
    *stream << "Rs." << amount.toString();
}

inline void PrintTo(const Value& value, std::ostream* stream)
{
    *stream << (value.isNull() ? "Null" : value.toText());
}

inline void PrintTo(const Choice& choice, std::ostream* stream)
{
    *stream << choice.code << '=' << choice.name;
}

} // namespace vittaram
