#include "exchange/reader/file_structure.h"

#include "exchange/reader/stored_values.h"

#include <QSet>
#include <QtEndian>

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

FilePages::FilePages(const QString& path, const MdbFormatConstants& format)
    : m_file(path)
    , m_format(format)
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
    return page;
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
        // The size of a column of varying length bounds nothing that is read: each value has its own.
        if ((column.is_fixed && !fitsItsKind(column.col_type, column.col_size)) || column.col_num <= lastNumber
            || column.col_num >= columnsEver || (isLong && column.is_fixed))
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

namespace {

/// Walks the rows of a long value, and gives its bytes when asked.
void readLongValue(FilePages& pages, QByteArrayView reference, QByteArray* bytes)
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
        if (bytes)
            *bytes = reference.sliced(referenceSize).toByteArray();
        return;
    }
    quint32 next = qFromLittleEndian<quint32>(reference.data() + 4);
    // A chain that comes back to a row of its own runs in a circle.
    QSet<quint32> reached;
    qsizetype found = 0;
    while (next != 0) {
        if (reached.contains(next))
            failDamaged();
        reached.insert(next);
        const QByteArray row = pages.longValueRow(next);
        const qsizetype start = (stored & inOneRow) != 0 ? 0 : 4;
        if (row.size() < start || found + row.size() - start > length)
            failDamaged();
        if (bytes)
            bytes->append(row.sliced(start));
        found += row.size() - start;
        if (start == 0)
            break;
        next = qFromLittleEndian<quint32>(row.constData());
    }
    if (found != length)
        failDamaged();
}

} // namespace

void requireWholeLongValue(FilePages& pages, QByteArrayView reference)
{
    readLongValue(pages, reference, nullptr);
}

QByteArray wholeLongValue(FilePages& pages, QByteArrayView reference)
{
    QByteArray bytes;
    readLongValue(pages, reference, &bytes);
    return bytes;
}

} // namespace vittaram
