#include "data/row.h"

#include "core/error.h"

#include <QVarLengthArray>

namespace vittaram {

namespace {

using Key = QVarLengthArray<char, 64>;

/// The name in lower case. Built on the stack, since it is needed for every value that is read.
Key keyOf(QAnyStringView name)
{
    Key key;
    name.visit([&key](auto view) {
        if constexpr (std::same_as<decltype(view), QStringView>) {
            const QByteArray utf8 = view.toUtf8();
            key.append(utf8.constData(), utf8.size());
        } else {
            key.append(reinterpret_cast<const char*>(view.data()), view.size());
        }
    });
    for (char& character : key) {
        if (character >= 'A' && character <= 'Z')
            character += 'a' - 'A';
    }
    return key;
}

} // namespace

ColumnNames::ColumnNames(QStringList names)
    : m_names(std::move(names))
{
    for (qsizetype index = m_names.size() - 1; index >= 0; --index) {
        const Key key = keyOf(m_names[index]);
        m_indexes.insert(QByteArray(key.constData(), key.size()), index);
    }
}

qsizetype ColumnNames::indexOf(QAnyStringView name) const
{
    const Key key = keyOf(name);
    return m_indexes.value(QByteArray::fromRawData(key.constData(), key.size()), -1);
}

Row::Row(std::shared_ptr<const ColumnNames> columns, std::vector<Value> values)
    : m_columns(std::move(columns))
    , m_values(std::move(values))
{
}

const Value& Row::operator[](QAnyStringView column) const
{
    const qsizetype index = m_columns->indexOf(column);
    if (index < 0)
        throw Error(QString("There is no column %1.").arg(column.toString()));
    return m_values[static_cast<size_t>(index)];
}

} // namespace vittaram
