#pragma once

#include "data/stored_figure.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace vittaram {

/// The table and the column of it that a column of a result is read from; empty for one that is worked out.
struct ColumnSource {
    QString table;
    QString column;
};

/// The column names of a result, shared by all its rows. Names ignore case; of two alike the first counts.
class ColumnNames
{
public:
    explicit ColumnNames(QStringList names, std::vector<ColumnSource> sources = {});

    const QStringList& names() const { return m_names; }
    /// -1 for a name that the result does not have.
    qsizetype indexOf(QAnyStringView name) const;
    /// Where a column is read from, as far as that is known.
    ColumnSource sourceOf(qsizetype index) const;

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
    std::vector<ColumnSource> m_sources;
};

/// One row of a result, read by column name. It owns its values and may outlive its query.
/// Asking for a column that the row does not have throws Error.
class Row
{
public:
    /// Where faults are given, each amount read that is no number is noted in them.
    Row(std::shared_ptr<const ColumnNames> columns, std::vector<Value> values, NotedFaults faults = {});

    const QStringList& columns() const { return m_columns->names(); }
    const std::vector<Value>& values() const { return m_values; }
    bool has(QAnyStringView column) const { return m_columns->indexOf(column) >= 0; }

    const Value& operator[](QAnyStringView column) const;

    // Null reads as empty text, 0, False or no date.
    QString text(QAnyStringView column) const { return (*this)[column].toText(); }
    int integer(QAnyStringView column) const { return (*this)[column].toInt(); }
    qint64 int64(QAnyStringView column) const { return (*this)[column].toInt64(); }
    double real(QAnyStringView column) const { return (*this)[column].toDouble(); }
    /// As Value::toMoney(), noting the figure, its table and the row's group and meeting where it is no number and the
    /// query noted its figures (FiguresNotedIn).
    Money money(QAnyStringView column) const;
    /// A figure kept as it is stored, as accrued interest is, and noted as money() notes it.
    double figure(QAnyStringView column) const;
    /// A whole number, as months are kept, noted as figure() notes it, and also where no int holds it.
    int wholeFigure(QAnyStringView column) const;
    /// As figure(), or none for Null: the terms of a loan, as a report shows them.
    std::optional<double> optionalFigure(QAnyStringView column) const;
    /// As wholeFigure(), or none for Null.
    std::optional<int> optionalWholeFigure(QAnyStringView column) const;
    StoredAmount storedAmount(QAnyStringView column) const { return (*this)[column].toStoredAmount(); }
    bool flag(QAnyStringView column) const { return (*this)[column].toBool(); }
    QDate date(QAnyStringView column) const { return (*this)[column].toDate(); }

    bool isNull(QAnyStringView column) const { return (*this)[column].isNull(); }

    /// For a column whose Null matters: row.optional<Money>("Total").
    template <typename T>
    std::optional<T> optional(QAnyStringView column) const
    {
        if constexpr (std::same_as<T, Money>) {
            const Value& figure = (*this)[column];
            return figure.isNull() ? std::nullopt : std::optional(moneyOf(figure, column));
        } else {
            return (*this)[column].as<std::optional<T>>();
        }
    }

    /// Where the value of a column lies, as far as the row tells it.
    FigureOrigin originOf(QAnyStringView column) const;

private:
    Money moneyOf(const Value& figure, QAnyStringView column) const;

    std::shared_ptr<const ColumnNames> m_columns;
    std::vector<Value> m_values;
    NotedFaults m_faults;
};

} // namespace vittaram
