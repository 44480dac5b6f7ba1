#pragma once

#include "data/value.h"

#include <QStringList>

#include <vector>

namespace vittaram {

/// SQL text together with the values of its "?" marks, for a statement that is put together from pieces:
///
///     Sql sql("SELECT * FROM tblMstGp WHERE StateCode = ?", state);
///     if (onlyActive)
///         sql += Sql(" AND Status = ?", active);
class Sql
{
public:
    Sql() = default;
    Sql(const char* text)
        : m_text(QString::fromUtf8(text))
    {
    }
    template <typename... Values>
    Sql(QString text, const Values&... values)
        : m_text(std::move(text))
        , m_values{Value(values)...}
    {
    }

    /// "(?, ?, ?)" for use after IN or VALUES. An empty list matches nothing.
    template <typename Range>
    static Sql list(const Range& values)
    {
        Sql sql("(");
        for (const auto& value : values)
            sql += Sql(sql.m_values.empty() ? "?" : ", ?", value);
        return sql += ")";
    }

    const QString& text() const { return m_text; }
    const std::vector<Value>& values() const { return m_values; }

    /// The same text with further values, for marks that have none yet.
    template <typename... Values>
    Sql with(const Values&... values) const
    {
        Sql sql = *this;
        (sql.m_values.emplace_back(values), ...);
        return sql;
    }

    Sql withAll(const std::vector<Value>& values) const
    {
        Sql sql = *this;
        sql.m_values.insert(sql.m_values.end(), values.begin(), values.end());
        return sql;
    }

    Sql& operator+=(const Sql& other);
    friend Sql operator+(Sql left, const Sql& right) { return left += right; }

private:
    QString m_text;
    std::vector<Value> m_values;
};

/// A column with its value, for inserts, updates and conditions.
struct Field {
    QString column;
    Value value;
};

using Fields = std::vector<Field>;

inline Fields& operator+=(Fields& fields, const Fields& more)
{
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
}

/// A table or column name made safe to stand in SQL, whatever it holds.
QString quotedName(const QString& name);

/// "a IS ? AND b IS ?", which also finds Null.
Sql allEqual(const Fields& fields);

/// A pattern for `LIKE ? ESCAPE '\'` that matches the text literally; add "%" where anything may stand.
QString likeLiteral(QString text);

} // namespace vittaram
