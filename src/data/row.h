#pragma once

#include "data/value.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace vittaram {

/// The column names of a result, shared by all its rows. Names ignore case; of two alike the first counts.
class ColumnNames
{
public:
    explicit ColumnNames(QStringList names);

    const QStringList& names() const { return m_names; }
    /// -1 for a name that the result does not have.
    qsizetype indexOf(QAnyStringView name) const;

private:
    template <typename Unit>
    qsizetype indexOfAscii(const Unit* name, qsizetype size) const;

    QStringList m_names;
    /// Each name as UTF-8 in lower case, one after the other: a name is read for every value, and a few names of
    /// the right length are compared sooner than one is hashed.
    QByteArray m_keys;
    struct Key {
        qsizetype from;
        qsizetype size;
    };
    std::vector<Key> m_spans;
};

/// One row of a result, read by column name. It owns its values and may outlive its query.
/// Asking for a column that the row does not have throws Error.
class Row
{
public:
    Row(std::shared_ptr<const ColumnNames> columns, std::vector<Value> values);

    const QStringList& columns() const { return m_columns->names(); }
    const std::vector<Value>& values() const { return m_values; }
    bool has(QAnyStringView column) const { return m_columns->indexOf(column) >= 0; }

    const Value& operator[](QAnyStringView column) const;

    // Null reads as empty text, 0, False or no date.
    QString text(QAnyStringView column) const { return (*this)[column].toText(); }
    int integer(QAnyStringView column) const { return (*this)[column].toInt(); }
    qint64 int64(QAnyStringView column) const { return (*this)[column].toInt64(); }
    double real(QAnyStringView column) const { return (*this)[column].toDouble(); }
    Money money(QAnyStringView column) const { return (*this)[column].toMoney(); }
    StoredAmount storedAmount(QAnyStringView column) const { return (*this)[column].toStoredAmount(); }
    bool flag(QAnyStringView column) const { return (*this)[column].toBool(); }
    QDate date(QAnyStringView column) const { return (*this)[column].toDate(); }

    bool isNull(QAnyStringView column) const { return (*this)[column].isNull(); }

    /// For a column whose Null matters: row.optional<Money>("Total").
    template <typename T>
    std::optional<T> optional(QAnyStringView column) const
    {
        return (*this)[column].as<std::optional<T>>();
    }

private:
    std::shared_ptr<const ColumnNames> m_columns;
    std::vector<Value> m_values;
};

} // namespace vittaram
