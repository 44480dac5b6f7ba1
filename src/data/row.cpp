#include "data/row.h"

#include "core/error.h"

#include <algorithm>

namespace vittaram {

namespace {

char lowered(char character)
{
    return character >= 'A' && character <= 'Z' ? static_cast<char>(character + ('a' - 'A')) : character;
}

/// The code units of a name: bytes of Latin-1 or UTF-8, or UTF-16.
template <typename View>
auto unitsOf(View view)
{
    if constexpr (std::same_as<View, QStringView>)
        return view.utf16();
    else
        return reinterpret_cast<const unsigned char*>(view.data());
}

template <typename Unit>
bool isAscii(const Unit* units, qsizetype size)
{
    return std::all_of(units, units + size, [](Unit unit) { return unit < 0x80; });
}

QByteArray keyOf(QAnyStringView name)
{
    QByteArray key = name.toString().toUtf8();
    for (char& character : key)
        character = lowered(character);
    return key;
}

} // namespace

ColumnNames::ColumnNames(QStringList names, std::vector<ColumnSource> sources)
    : m_names(std::move(names))
    , m_sources(std::move(sources))
{
    m_spans.reserve(static_cast<size_t>(m_names.size()));
    for (const QString& name : m_names) {
        const QByteArray key = keyOf(name);
        m_spans.push_back({m_keys.size(), key.size()});
        m_keys += key;
    }
}

template <typename Unit>
qsizetype ColumnNames::indexOfAscii(const Unit* name, qsizetype size) const
{
    // A name in ASCII has as many bytes in UTF-8 as it has characters, and only a name in ASCII is like it.
    const char* keys = m_keys.constData();
    for (size_t index = 0; index < m_spans.size(); ++index) {
        const Key span = m_spans[index];
        if (span.size != size)
            continue;
        const char* key = keys + span.from;
        qsizetype at = 0;
        while (at < size && key[at] == lowered(static_cast<char>(name[at])))
            ++at;
        if (at == size)
            return static_cast<qsizetype>(index);
    }
    return -1;
}

qsizetype ColumnNames::indexOf(QAnyStringView name) const
{
    const std::optional<qsizetype> ascii = name.visit([this](auto view) -> std::optional<qsizetype> {
        const auto* units = unitsOf(view);
        if (!isAscii(units, view.size()))
            return std::nullopt;
        return indexOfAscii(units, view.size());
    });
    if (ascii)
        return *ascii;
    const QByteArray key = keyOf(name);
    for (size_t index = 0; index < m_spans.size(); ++index) {
        if (QByteArrayView(m_keys).sliced(m_spans[index].from, m_spans[index].size) == key)
            return static_cast<qsizetype>(index);
    }
    return -1;
}

ColumnSource ColumnNames::sourceOf(qsizetype index) const
{
    return index < static_cast<qsizetype>(m_sources.size()) ? m_sources[static_cast<size_t>(index)] : ColumnSource();
}

Row::Row(std::shared_ptr<const ColumnNames> columns, std::vector<Value> values, NotedFaults faults)
    : m_columns(std::move(columns))
    , m_values(std::move(values))
    , m_faults(std::move(faults))
{
}

const Value& Row::operator[](QAnyStringView column) const
{
    const qsizetype index = m_columns->indexOf(column);
    if (index < 0)
        throw Error(QString("There is no column %1.").arg(column.toString()));
    return m_values[static_cast<size_t>(index)];
}

Money Row::money(QAnyStringView column) const
{
    return moneyOf((*this)[column], column);
}

double Row::figure(QAnyStringView column) const
{
    return readDecimalFigure((*this)[column], faultsOf(m_faults), [&] { return originOf(column); },
                             BeyondLargest::Fails);
}

int Row::wholeFigure(QAnyStringView column) const
{
    return readWholeFigure((*this)[column], faultsOf(m_faults), [&] { return originOf(column); });
}

std::optional<double> Row::optionalFigure(QAnyStringView column) const
{
    return isNull(column) ? std::nullopt : std::optional(figure(column));
}

std::optional<int> Row::optionalWholeFigure(QAnyStringView column) const
{
    return isNull(column) ? std::nullopt : std::optional(wholeFigure(column));
}

Money Row::moneyOf(const Value& figure, QAnyStringView column) const
{
    return readFigureOrFail(figure, faultsOf(m_faults), [&] { return originOf(column); });
}

FigureOrigin Row::originOf(QAnyStringView column) const
{
    const ColumnSource source = m_columns->sourceOf(m_columns->indexOf(column));
    const auto key = [this](const char* name) { return has(name) ? (*this)[name] : Value(); };
    return {source.column.isEmpty() ? column.toString() : source.column, source.table, key("GroupCode"), key("MtgNo"),
            key("Group_M_Code")};
}

} // namespace vittaram
