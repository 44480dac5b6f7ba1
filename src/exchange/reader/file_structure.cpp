#include "exchange/reader/file_structure.h"

#include "exchange/reader/stored_values.h"

#include <QSet>
#include <QtEndian>

#include <numeric>

namespace vittaram {

void requireDistinct(const QStringList& names)
{
    QSet<QString> seen;
    for (const QString& name : names) {
        const QString folded = name.toCaseFolded();
        if (seen.contains(folded))
            failDamaged();
        seen.insert(folded);
    }
}

RowPlace placeOfRow(QByteArrayView page, int rowCountOffset, int row)
{
    constexpr quint16 rowOffsetMask = 0x1fff;
    constexpr quint16 deletedRow = 0x4000;

    const auto count = qFromLittleEndian<quint16>(page.data() + rowCountOffset);
    const qsizetype firstRow = rowCountOffset + 2 + 2 * qsizetype(count);
    if (row < 0 || row >= count || firstRow > page.size())
        failDamaged();
    const auto offsetOf = [&](int index) {
        return qFromLittleEndian<quint16>(page.data() + rowCountOffset + 2 + 2 * index);
    };
    const qsizetype start = offsetOf(row) & rowOffsetMask;
    const qsizetype end = row == 0 ? page.size() : offsetOf(row - 1) & rowOffsetMask;
    if (start < firstRow || start > end || end > page.size())
        failDamaged();
    return {start, end - start, (offsetOf(row) & deletedRow) != 0};
}

void OwnPages::require(quint32 number, QByteArrayView page, int row)
{
    if (number != m_current) {
        finish();
        if (page.size() < m_rowCountOffset + 2 || page[0] != dataPage
            || qFromLittleEndian<quint32>(page.data() + pageOwnerOffset) != m_definition || m_read.contains(number))
            failDamaged();
        m_read.insert(number);
        m_current = number;
        m_page = page.toByteArray();
        m_lastRow = -1;
    }
    if (row <= m_lastRow)
        failDamaged();
    requirePassedOverDeleted(row);
    m_lastRow = row;
}

void OwnPages::finish()
{
    if (m_current != 0)
        requirePassedOverDeleted(qFromLittleEndian<quint16>(m_page.constData() + m_rowCountOffset));
}

void OwnPages::requirePassedOverDeleted(int to) const
{
    // A row moved elsewhere on being updated leaves a mark of its own.
    constexpr quint16 deletedOrMoved = 0xc000;
    const auto count = qFromLittleEndian<quint16>(m_page.constData() + m_rowCountOffset);
    for (int row = m_lastRow + 1; row < to; ++row) {
        const qsizetype at = m_rowCountOffset + 2 + 2 * qsizetype(row);
        if (row >= count || at + 2 > m_page.size()
            || (qFromLittleEndian<quint16>(m_page.constData() + at) & deletedOrMoved) == 0)
            failDamaged();
    }
}

namespace {

constexpr qsizetype numberSize = 2;

quint16 numberAt(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.data() + at);
}

/// The Null marks that end a row, one for each of its columns, set where it holds a value. Access leaves the marks
/// beyond them as they were.
class NullMarks
{
public:
    NullMarks(QByteArrayView marks, int columns)
        : m_marks(marks)
        , m_columns(columns)
    {
    }

    static qsizetype sizeFor(int columns) { return (columns + 7) / 8; }

    /// Whether the row holds a value of the column of this number. A column added after the row was written holds none.
    bool marked(int number) const { return number < m_columns && isSet(number); }

private:
    bool isSet(int number) const { return (static_cast<uchar>(m_marks[number / 8]) >> (number % 8) & 1) != 0; }

    QByteArrayView m_marks;
    int m_columns;
};

/// The offsets of a row's values of varying length, and of their end, as libmdb reads them, and where they are kept.
struct VariableOffsets {
    std::vector<qsizetype> offsets;
    qsizetype kept = 0;
};

/// The newer formats keep a row's offsets after its values, in two bytes each, last first, after the offset of their
/// end, and then their count.
VariableOffsets newerOffsets(QByteArrayView row, qsizetype marksSize)
{
    const qsizetype countAt = row.size() - marksSize - numberSize;
    if (countAt < numberSize)
        failDamaged();
    const qsizetype count = numberAt(row, countAt);
    VariableOffsets found{.kept = countAt - numberSize * (count + 1)};
    if (found.kept < numberSize)
        failDamaged();
    for (qsizetype variable = 0; variable <= count; ++variable)
        found.offsets.push_back(numberAt(row, found.kept + numberSize * (count - variable)));
    return found;
}

/// The oldest format keeps them in a byte each, and from the row's end back: after the Null marks, their count, then
/// a byte for each 256 bytes of the row, each naming the first value whose offset lies beyond the next multiple of
/// 256, of which the last may name none; then the offsets, the first value's first, and the offset of their end.
VariableOffsets oldestOffsets(QByteArrayView row, qsizetype marksSize)
{
    const qsizetype countAt = row.size() - marksSize - 1;
    if (countAt < 1)
        failDamaged();
    const qsizetype count = static_cast<uchar>(row[countAt]);
    qsizetype jumps = (row.size() - 1) / 256;
    const qsizetype first = countAt - jumps - 1;
    VariableOffsets found{.kept = first - count};
    if (found.kept < 1)
        failDamaged();
    if (found.kept / 256 < jumps)
        --jumps;
    qsizetype passed = 0;
    for (qsizetype variable = 0; variable <= count; ++variable) {
        while (passed < jumps && variable == static_cast<uchar>(row[countAt - 1 - passed]))
            ++passed;
        found.offsets.push_back(static_cast<uchar>(row[first - variable]) + 256 * passed);
    }
    return found;
}

/// A row keeps its values of fixed size after its count of columns, then those of varying length, and their offsets.
/// A column that the row holds has its offset there, and one marked Null takes no bytes. Where the offsets do not rise
/// from the end of the fixed part to their own place, a value would take in the bytes of another. Where the table never
/// lost a column, the fixed part is known to the byte, and the first value follows it. A row of a table that had no
/// column of varying length when it was written keeps no offsets, and its marks follow its fixed part, or room that
/// Access clears.
void requireSoundVariables(QByteArrayView row, int columns, const NullMarks& marks, const RowLayout& table)
{
    const qsizetype countSize = table.jet3 ? 1 : numberSize;
    qsizetype fixedEnd = countSize;
    bool holdsVariables = false;
    bool knownToTheByte = table.columnsEver == static_cast<int>(table.columns.size());
    for (const RowColumn& column : table.columns) {
        if (column.number >= columns)
            continue;
        if (!column.fixed)
            holdsVariables = true;
        else if (column.fixedSize > 0)
            fixedEnd = std::max<qsizetype>(fixedEnd, countSize + column.fixedOffset + column.fixedSize);
    }
    const qsizetype marksSize = NullMarks::sizeFor(columns);
    if (!holdsVariables) {
        if (fixedEnd > row.size() - marksSize
            || (knownToTheByte
                && std::ranges::any_of(row.sliced(fixedEnd, row.size() - marksSize - fixedEnd),
                                       [](char byte) { return byte != 0; })))
            failDamaged();
        return;
    }
    const VariableOffsets found = table.jet3 ? oldestOffsets(row, marksSize) : newerOffsets(row, marksSize);
    const std::vector<qsizetype>& offsets = found.offsets;
    if (found.kept < fixedEnd || (knownToTheByte && offsets.front() != fixedEnd))
        failDamaged();
    qsizetype last = fixedEnd;
    for (const qsizetype offset : offsets) {
        if (offset < last || offset > found.kept)
            failDamaged();
        last = offset;
    }
    // Access may leave room between the values and their offsets, but clears it.
    if (std::ranges::any_of(row.sliced(last, found.kept - last), [](char byte) { return byte != 0; }))
        failDamaged();
    const auto count = static_cast<qsizetype>(offsets.size()) - 1;
    for (const RowColumn& column : table.columns) {
        if (column.fixed || column.number >= columns)
            continue;
        if (column.variable >= count
            || (!marks.marked(column.number) && offsets[column.variable + 1] != offsets[column.variable]))
            failDamaged();
    }
}

/// libmdb takes a row's count of columns less that of its varying ones for the count of its values of fixed size,
/// and gives those to the fixed columns in the order of the definition, and a row's varying values to the columns
/// whose places it counts. A column beyond them reads as Null, so a value that the row marks but does not hold in
/// this way shows that its other marks or counts are wrong.
void requireHeldWhereMarked(QByteArrayView row, int columns, const NullMarks& marks, const RowLayout& table)
{
    const qsizetype marksSize = NullMarks::sizeFor(columns);
    const qsizetype countAt = row.size() - marksSize - (table.jet3 ? 1 : numberSize);
    int variables = 0;
    if (table.countsVariables) {
        if (countAt < 0)
            failDamaged();
        variables = table.jet3 ? static_cast<uchar>(row[countAt]) : numberAt(row, countAt);
    }
    int fixedTaken = 0;
    for (const RowColumn& column : table.columns) {
        const bool held = column.fixed ? fixedTaken++ < columns - variables : column.variable < variables;
        if (!column.yesNo && marks.marked(column.number) && !held)
            failDamaged();
        if (column.autoNumber && column.number < columns && !marks.marked(column.number))
            failDamaged();
    }
}

} // namespace

void requireSoundRow(QByteArrayView page, const RowPlace& place, const RowLayout& table)
{
    if (place.start < 0 || place.size < 0 || place.start + place.size > page.size())
        failDamaged();
    const QByteArrayView row = page.sliced(place.start, place.size);
    const qsizetype countSize = table.jet3 ? 1 : numberSize;
    if (row.size() < countSize)
        failDamaged();
    const int columns = table.jet3 ? static_cast<uchar>(row[0]) : numberAt(row, 0);
    const qsizetype marksSize = NullMarks::sizeFor(columns);
    if (columns == 0 || columns > table.columnsEver || row.size() < countSize + marksSize)
        failDamaged();
    const NullMarks marks(row.last(marksSize), columns);
    requireHeldWhereMarked(row, columns, marks, table);
    requireSoundVariables(row, columns, marks, table);
}

void requireWholeCharacters(QByteArrayView text, bool jet3)
{
    constexpr std::array<uchar, 2> compressed{0xff, 0xfe};
    if (!jet3 && text.size() % 2 != 0
        && !(text.size() >= 2 && static_cast<uchar>(text[0]) == compressed[0]
             && static_cast<uchar>(text[1]) == compressed[1]))
        failDamaged();
}

void requireSoundName(const QString& name)
{
    constexpr qsizetype longestName = 64;
    const QList<uint> characters = name.toUcs4();
    if (characters.isEmpty() || characters.size() > longestName
        || std::ranges::any_of(characters, [](uint character) { return character < 0x20; }))
        failDamaged();
}

qsizetype requireSoundNames(QByteArrayView definition, qsizetype first, int columns, bool jet3)
{
    constexpr std::array<uchar, 2> compressed{0xff, 0xfe};
    const qsizetype lengthSize = jet3 ? 1 : numberSize;
    qsizetype at = first;
    for (int column = 0; column < columns; ++column) {
        if (at < 0 || at + lengthSize > definition.size())
            failDamaged();
        const qsizetype length = jet3 ? static_cast<uchar>(definition[at]) : numberAt(definition, at);
        at += lengthSize;
        if (at + length > definition.size())
            failDamaged();
        const QByteArrayView name = definition.sliced(at, length);
        at += length;
        if (jet3) {
            requireSoundName(QString::fromLatin1(name));
        } else if (length >= 2 && static_cast<uchar>(name[0]) == compressed[0]
                   && static_cast<uchar>(name[1]) == compressed[1]) {
            if (length == 2)
                failDamaged();
        } else {
            if (length % 2 != 0)
                failDamaged();
            requireSoundName(QString::fromUtf16(reinterpret_cast<const char16_t*>(name.data()), length / 2));
        }
    }
    return at;
}

void requireSoundEnd(QByteArrayView definition, qsizetype namesEnd, qsizetype realIndexes, qsizetype indexes)
{
    constexpr qsizetype lengthOffset = 8;
    constexpr qsizetype realIndexSize = 52;
    constexpr qsizetype indexSize = 28;
    constexpr qsizetype pagesBlockSize = 10;
    constexpr quint16 endMark = 0xffff;

    if (definition.size() < lengthOffset + 4)
        failDamaged();
    const auto length = qFromLittleEndian<quint32>(definition.data() + lengthOffset);
    if (length > quint64(definition.size()))
        failDamaged();
    const QByteArrayView defined = definition.first(length);
    qsizetype at = namesEnd + realIndexes * realIndexSize + indexes * indexSize;
    for (qsizetype index = 0; index < indexes && at + numberSize <= defined.size(); ++index)
        at += numberSize + numberAt(defined, at);
    while (at + numberSize <= defined.size() && numberAt(defined, at) != endMark)
        at += pagesBlockSize;
    if (at + numberSize != defined.size())
        failDamaged();
}

void requireSoundEntry(const ColumnEntry& column)
{
    if ((!column.calculated && !fitsItsKind(column.type, column.size, column.fixed()))
        || (column.autoNumber() && column.type != MDB_LONGINT && column.type != MDB_REPID
            && column.type != MDB_COMPLEX))
        failDamaged();
}

namespace {

/// Access encodes a page with RC4, keyed by the file's key and the page's number.
void decode(QByteArray& page, quint32 key)
{
    std::array<uchar, 4> keyBytes{};
    qToLittleEndian(key, keyBytes.data());
    std::array<uchar, 256> state{};
    std::iota(state.begin(), state.end(), 0);
    for (size_t i = 0, j = 0; i < state.size(); ++i) {
        j = (j + state[i] + keyBytes[i % keyBytes.size()]) % state.size();
        std::swap(state[i], state[j]);
    }
    size_t i = 0;
    size_t j = 0;
    for (char& byte : page) {
        i = (i + 1) % state.size();
        j = (j + state[i]) % state.size();
        std::swap(state[i], state[j]);
        byte = static_cast<char>(byte ^ state[(state[i] + state[j]) % state.size()]);
    }
}

} // namespace

FilePages::FilePages(const QString& path, const MdbFormatConstants& format, quint32 key)
    : m_file(path)
    , m_format(format)
    , m_key(key)
{
    if (!m_file.open(QIODevice::ReadOnly))
        failDamaged();
}

QByteArray FilePages::row(quint32 reference)
{
    const QByteArray page = read(reference >> 8);
    const RowPlace place = placeOfRow(page, m_format.row_count_offset, static_cast<int>(reference & 0xff));
    if (place.deleted)
        failDamaged();
    return page.mid(place.start, place.size);
}

std::pair<char, quint32> FilePages::kindOf(quint32 number)
{
    const QByteArray page = read(number);
    return {page[0], qFromLittleEndian<quint32>(page.constData() + pageOwnerOffset)};
}

QByteArray FilePages::longValueRow(quint32 reference)
{
    static const quint32 longValues = qFromLittleEndian<quint32>("LVAL");
    if (kindOf(reference >> 8) != std::pair(dataPage, longValues))
        failDamaged();
    return row(reference);
}

void FilePages::requireSoundPageMap(const MdbTableDef& table)
{
    constexpr char bitmapPage = 5;
    const QByteArray definition = read(static_cast<quint32>(table.entry->table_pg));
    const QByteArray map = row(qFromLittleEndian<quint32>(definition.constData() + m_format.tab_usage_map_offset));
    if (map.size() < 5)
        failDamaged();
    if (map[0] == 0) {
        const auto first = qFromLittleEndian<quint32>(map.constData() + 1);
        for (qint64 bit = 0; bit < 8 * (map.size() - 5); ++bit) {
            if ((map[5 + bit / 8] >> (bit % 8) & 1) != 0
                && kindOf(static_cast<quint32>(first + bit)) != std::pair(dataPage, quint32(table.entry->table_pg)))
                failDamaged();
        }
    } else if (map[0] == 1) {
        for (qsizetype at = 1; at + 4 <= map.size(); at += 4) {
            const auto page = qFromLittleEndian<quint32>(map.constData() + at);
            if (page != 0 && kindOf(page).first != bitmapPage)
                failDamaged();
        }
    } else {
        failDamaged();
    }
}

QByteArray FilePages::read(quint32 number)
{
    if (!m_file.seek(qint64(number) * m_format.pg_size))
        failDamaged();
    QByteArray page = m_file.read(m_format.pg_size);
    if (page.size() != m_format.pg_size)
        failDamaged();
    if (m_key != 0 && number != 0)
        decode(page, m_key ^ number);
    return page;
}

QByteArray wholeDefinition(FilePages& pages, quint32 first)
{
    constexpr int nextPageOffset = 4;
    constexpr int continuationOffset = 8;

    QByteArray bytes;
    QSet<quint32> read;
    for (quint32 page = first; page != 0;) {
        // A definition that comes back to a page of its own would go round and round.
        if (read.contains(page))
            failDamaged();
        read.insert(page);
        const QByteArray content = pages.read(page);
        bytes += page == first ? content : content.sliced(continuationOffset);
        page = qFromLittleEndian<quint32>(content.constData() + nextPageOffset);
    }
    return bytes;
}

void requireSoundColumns(const MdbTableDef& table, qsizetype pageSize, int columnsEver)
{
    if (table.num_cols > unsigned(columnsEver))
        failDamaged();
    int lastNumber = -1;
    QSet<unsigned> variables;
    std::vector<std::pair<int, int>> fixedPlaces;
    for (unsigned index = 0; index < table.num_cols; ++index) {
        const auto& column = *static_cast<const MdbColumn*>(table.columns->pdata[index]);
        // A long value is never kept in the row's part of fixed size.
        const bool isLong = column.col_type == MDB_MEMO || column.col_type == MDB_OLE;
        if (column.col_num <= lastNumber || column.col_num >= columnsEver || (isLong && column.is_fixed))
            failDamaged();
        lastNumber = column.col_num;
        if (!column.is_fixed) {
            if (variables.contains(column.var_col_num) || column.var_col_num >= MDB_MAX_COLS)
                failDamaged();
            variables.insert(column.var_col_num);
        } else if (column.col_type != MDB_BOOL && isReadable({.type = column.col_type})) {
            // Yes/No takes no bytes: it is kept in the row's Null marks.
            if (column.fixed_offset < 0 || column.fixed_offset + column.col_size > pageSize)
                failDamaged();
            fixedPlaces.emplace_back(column.fixed_offset, column.fixed_offset + column.col_size);
        }
    }
    std::ranges::sort(fixedPlaces);
    for (size_t index = 1; index < fixedPlaces.size(); ++index) {
        if (fixedPlaces[index].first < fixedPlaces[index - 1].second)
            failDamaged();
    }
}

void requireSoundProperties(QByteArrayView blob)
{
    constexpr qsizetype blockHeaderSize = 6;
    constexpr qsizetype recordHeaderSize = 8;
    constexpr quint16 namesBlock = 0x80;
    constexpr std::array<quint16, 2> propertyBlocks{0x00, 0x01};

    if (blob.size() < 4 || (blob.first(4) != QByteArrayView("MR2\0", 4) && blob.first(4) != QByteArrayView("KKD\0", 4)))
        failDamaged();
    const auto number16 = [](QByteArrayView bytes, qsizetype at) {
        if (at + 2 > bytes.size())
            failDamaged();
        return qFromLittleEndian<quint16>(bytes.data() + at);
    };
    qsizetype names = 0;
    for (qsizetype at = 4; at < blob.size();) {
        if (at + blockHeaderSize > blob.size())
            failDamaged();
        const auto length = qFromLittleEndian<quint32>(blob.data() + at);
        const quint16 type = number16(blob, at + 4);
        if (length < blockHeaderSize || length > quint64(blob.size() - at))
            failDamaged();
        const QByteArrayView block = blob.sliced(at + blockHeaderSize, length - blockHeaderSize);
        at += length;
        if (type == namesBlock) {
            for (qsizetype name = 0; name < block.size(); name += 2 + number16(block, name), ++names) {
                if (name + 2 + number16(block, name) > block.size())
                    failDamaged();
            }
        } else if (std::ranges::find(propertyBlocks, type) != propertyBlocks.end()) {
            // The block begins with the name of the column that it is of, and goes on with its properties, each of
            // which names its name by its place among the names.
            if (block.size() < 4)
                failDamaged();
            const auto nameEnd = qFromLittleEndian<quint32>(block.data());
            if (nameEnd < 6 || nameEnd > quint64(block.size()) || 6 + number16(block, 4) > qsizetype(nameEnd))
                failDamaged();
            for (qsizetype record = nameEnd; record < block.size(); record += number16(block, record)) {
                if (record + recordHeaderSize > block.size())
                    failDamaged();
                const quint16 size = number16(block, record);
                if (size < recordHeaderSize || record + size > block.size() || number16(block, record + 4) >= names
                    || recordHeaderSize + number16(block, record + 6) > size)
                    failDamaged();
            }
        }
    }
}

QByteArray wholeLongValue(FilePages& pages, QByteArrayView reference)
{
    constexpr quint32 inRow = 0x8000'0000;
    constexpr quint32 inOneRow = 0x4000'0000;
    constexpr qsizetype referenceSize = 12;

    if (reference.size() < referenceSize)
        failDamaged();
    const auto stored = qFromLittleEndian<quint32>(reference.data());
    const qsizetype length = stored & longValueLengthMask;
    if ((stored & inRow) != 0) {
        if ((stored & inOneRow) != 0 || reference.size() - referenceSize != length)
            failDamaged();
        return reference.sliced(referenceSize).toByteArray();
    }
    quint32 next = qFromLittleEndian<quint32>(reference.data() + 4);
    // A chain that comes back to a row of its own runs in a circle.
    QSet<quint32> reached;
    QByteArray bytes;
    while (next != 0) {
        if (reached.contains(next))
            failDamaged();
        reached.insert(next);
        const QByteArray row = pages.longValueRow(next);
        const qsizetype start = (stored & inOneRow) != 0 ? 0 : 4;
        if (row.size() < start || bytes.size() + row.size() - start > length)
            failDamaged();
        bytes.append(row.sliced(start));
        if (start == 0)
            break;
        next = qFromLittleEndian<quint32>(row.constData());
    }
    if (bytes.size() != length)
        failDamaged();
    return bytes;
}

} // namespace vittaram
