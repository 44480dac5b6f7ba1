#pragma once

#include "data/row.h"
#include "data/sql.h"

namespace vittaram {

/// Some columns of one wide row on their way between a table and a pane. Names ignore case.
class ColumnValues
{
public:
    ColumnValues() = default;
    ColumnValues(std::initializer_list<Field> fields);
    explicit ColumnValues(const Row& row);

    /// Null for a column that is not there.
    Value operator[](const QString& column) const;
    QString text(const QString& column) const { return (*this)[column].toText(); }
    bool flag(const QString& column) const { return (*this)[column].toBool(); }

    void set(const QString& column, Value value);
    void set(const Fields& fields);
    /// A column that is not there is left alone by an update.
    void remove(const QString& column);

    const Fields& fields() const { return m_fields; }

private:
    Fields m_fields;
};

} // namespace vittaram
