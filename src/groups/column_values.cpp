#include "groups/column_values.h"

namespace vittaram {

namespace {

auto named(const QString& column)
{
    return [&column](const Field& field) { return field.column.compare(column, Qt::CaseInsensitive) == 0; };
}

} // namespace

ColumnValues::ColumnValues(std::initializer_list<Field> fields)
    : m_fields(fields)
{
}

ColumnValues::ColumnValues(const Row& row)
{
    for (qsizetype index = 0; index < row.columns().size(); ++index)
        m_fields.push_back({row.columns().at(index), row.values().at(index)});
}

Value ColumnValues::operator[](const QString& column) const
{
    const auto field = std::ranges::find_if(m_fields, named(column));
    return field == m_fields.end() ? Value() : field->value;
}

void ColumnValues::set(const QString& column, Value value)
{
    if (const auto field = std::ranges::find_if(m_fields, named(column)); field != m_fields.end())
        field->value = std::move(value);
    else
        m_fields.push_back({column, std::move(value)});
}

void ColumnValues::set(const Fields& fields)
{
    for (const Field& field : fields)
        set(field.column, field.value);
}

void ColumnValues::remove(const QString& column)
{
    std::erase_if(m_fields, named(column));
}

} // namespace vittaram
