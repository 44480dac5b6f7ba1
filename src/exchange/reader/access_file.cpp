#include "exchange/reader/access_file.h"

#include "data/transaction.h"
#include "exchange/day_number.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <mdbtools.h>

namespace vittaram {

namespace {

constexpr int rowsPerReport = 500;
constexpr int largeNumberType = 0x13;
constexpr int rowOffsetMask = 0x1fff;
constexpr quint32 longValueLengthMask = 0x3fff'ffff;
/// No row takes less room in the file, so a table that yields more rows than that allows runs in a circle.
constexpr qint64 leastRowSize = 4;

template <typename T, auto release>
using Owned = std::unique_ptr<T, decltype([](T* owned) { release(owned); })>;

[[noreturn]] void failDamaged()
{
    throw Error("is damaged or cut short.");
}

/// libmdb reads past a database password, so its place in the header, which is decoded on opening, is looked at here.
bool hasPassword(MdbHandle& mdb)
{
    constexpr int passwordOffset = 0x42;
    constexpr int creationDateOffset = 0x72;

    if (mdb.f->jet_version == MDB_VER_JET3)
        return mdb.pg_buf[passwordOffset] != 0;
    if (mdb.f->jet_version >= MDB_VER_ACCDB_2007 && mdb.f->db_key != 0)
        return true;
    // The password is masked with the day on which the file was made.
    const double mask = std::trunc(mdb_get_double(mdb.pg_buf, creationDateOffset));
    return qFromLittleEndian<qint32>(mdb.pg_buf + passwordOffset) != mask;
}

QString declaredType(const MdbColumn& column)
{
    switch (column.col_type) {
    case MDB_TEXT:
    case MDB_MEMO:
    case MDB_REPID:
        return "TEXT COLLATE NOCASE";
    case MDB_BINARY:
    case MDB_OLE:
        return "BLOB";
    default:
        return "NUMERIC";
    }
}

/// Walks the rows of one table.
class TableReader
{
public:
    explicit TableReader(MdbCatalogEntry* entry)
        : m_mdb(entry->mdb)
        , m_table(mdb_read_table(entry))
    {
        if (!m_table || !mdb_read_columns(m_table.get()) || m_table->num_cols == 0)
            failDamaged();
        m_fields.resize(std::max<size_t>(m_table->num_cols, MDB_MAX_COLS));
        m_buffers.resize(m_table->num_cols);
        for (unsigned index = 0; index < m_table->num_cols; ++index) {
            const int type = column(index).col_type;
            if (type == MDB_NUMERIC || type == MDB_REPID || type == MDB_OLE) {
                m_buffers[index].resize(MDB_BIND_SIZE);
                mdb_bind_column(m_table.get(), static_cast<int>(index) + 1, m_buffers[index].data(), nullptr);
            }
        }
        mdb_rewind_table(m_table.get());
    }

    qint64 expectedRows() const { return m_table->num_rows; }

    QStringList definitions() const
    {
        QStringList columns;
        for (unsigned index = 0; index < m_table->num_cols; ++index)
            columns += quotedName(QString::fromUtf8(column(index).name)) + ' ' + declaredType(column(index));
        return columns;
    }

    std::optional<std::vector<Value>> next()
    {
        if (!mdb_fetch_row(m_table.get()))
            return {};
        // Only the row's own fields tell Null from an empty text.
        int start = 0;
        size_t size = 0;
        if (mdb_find_row(m_mdb, static_cast<int>(m_table->cur_row) - 1, &start, &size) != 0
            || mdb_crack_row(m_table.get(), start & rowOffsetMask, size, m_fields.data()) < 0)
            failDamaged();

        std::vector<Value> values;
        values.reserve(m_table->num_cols);
        for (unsigned index = 0; index < m_table->num_cols; ++index)
            values.push_back(valueAt(index));
        return values;
    }

private:
    MdbColumn& column(unsigned index) const { return *static_cast<MdbColumn*>(m_table->columns->pdata[index]); }

    Value valueAt(unsigned index) const
    {
        const MdbField& field = m_fields[index];
        const int type = column(index).col_type;
        // Yes/No is kept in the Null mark itself.
        if (type == MDB_BOOL)
            return !field.is_null;
        if (field.is_null)
            return {};
        if (field.start < 0 || field.siz < 0 || field.start + field.siz > m_mdb->fmt->pg_size)
            failDamaged();

        switch (type) {
        case MDB_BYTE:
            return number<quint8>(field);
        case MDB_INT:
            return number<qint16>(field);
        case MDB_LONGINT:
        case MDB_COMPLEX:
            return number<qint32>(field);
        case largeNumberType:
            return number<qint64>(field);
        case MDB_MONEY:
            return Money::fromUnits(number<qint64>(field));
        case MDB_FLOAT:
            // By way of its seven digits, so that 0.1 does not become 0.100000001.
            return QString::number(number<float>(field), 'g', 7).toDouble();
        case MDB_DOUBLE:
            return number<double>(field);
        case MDB_DATETIME:
            return moment(field);
        case MDB_TEXT:
            return text(field, MDB_TEXT);
        case MDB_MEMO:
            return memo(field);
        case MDB_NUMERIC:
        case MDB_REPID:
            return m_buffers[index].data();
        case MDB_OLE:
            return object(field, column(index));
        default:
            return QByteArray(reinterpret_cast<const char*>(m_mdb->pg_buf + field.start), field.siz);
        }
    }

    template <typename T>
    T number(const MdbField& field) const
    {
        if (std::cmp_less(field.siz, sizeof(T)))
            failDamaged();
        return qFromLittleEndian<T>(m_mdb->pg_buf + field.start);
    }

    Value moment(const MdbField& field) const
    {
        Value moment = momentOfDayNumber(number<double>(field));
        if (moment.isNull())
            failDamaged();
        return moment;
    }

    QString text(const MdbField& field, int type) const
    {
        const Owned<char, g_free> text(mdb_col_to_string(m_mdb, m_mdb->pg_buf, field.start, type, field.siz));
        return QString::fromUtf8(text.get());
    }

    /// The length in bytes of a memo or object, which may lie on other pages.
    size_t longLength(const MdbField& field) const
    {
        return field.siz == 0 ? 0 : number<quint32>(field) & longValueLengthMask;
    }

    QString memo(const MdbField& field) const
    {
        const size_t length = longLength(field);
        // libmdb cuts a memo at this size, and a stored byte can take three in UTF-8.
        mdb_set_bind_size(m_mdb, 3 * length + MDB_BIND_SIZE);
        const QString memo = text(field, MDB_MEMO);
        mdb_set_bind_size(m_mdb, MDB_BIND_SIZE);
        constexpr size_t compressionMark = 2;
        if (memo.isEmpty() && length > compressionMark)
            failDamaged();
        return memo;
    }

    QByteArray object(const MdbField& field, MdbColumn& column) const
    {
        const size_t length = longLength(field);
        if (length == 0)
            return "";
        size_t size = 0;
        const Owned<char, std::free> bytes(static_cast<char*>(mdb_ole_read_full(m_mdb, &column, &size)));
        if (!bytes || size < length)
            failDamaged();
        return {bytes.get(), static_cast<qsizetype>(length)};
    }

    MdbHandle* m_mdb;
    Owned<MdbTableDef, mdb_free_tabledef> m_table;
    std::vector<MdbField> m_fields;
    std::vector<std::vector<char>> m_buffers;
};

void copyTable(MdbCatalogEntry* entry, Database& copy, qint64 mostRows, const std::function<void()>& reportProgress)
{
    TableReader reader(entry);
    const QString table = quotedName(QString::fromUtf8(entry->object_name));
    const QStringList columns = reader.definitions();
    copy.run("CREATE TABLE " + table + " (" + columns.join(", ") + ")");

    const Sql insert = "INSERT INTO " + table + " VALUES (" + QStringList(columns.size(), "?").join(", ") + ")";
    qint64 rows = 0;
    while (auto values = reader.next()) {
        copy.run(insert.withAll(*values));
        if (++rows > mostRows)
            failDamaged();
        if (rows % rowsPerReport == 0)
            reportProgress();
    }
    // libmdb passes over a page that it cannot read, and a lost row must not go unnoticed.
    if (rows < reader.expectedRows())
        failDamaged();
}

} // namespace

void copyAccessFile(const QString& path, Database& copy, const std::function<void()>& reportProgress)
{
    const Owned<MdbHandle, mdb_close> mdb(mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS));
    if (!mdb)
        throw Error("is not a database, or is protected by a password.");
    if (hasPassword(*mdb))
        throw Error("is protected by a password.");
    const qint64 fileSize = QFileInfo(path).size();
    if (fileSize % mdb->fmt->pg_size != 0 || !mdb_read_catalog(mdb.get(), MDB_TABLE) || mdb->num_catalog == 0)
        failDamaged();

    Transaction transaction(copy);
    for (unsigned index = 0; index < mdb->num_catalog; ++index) {
        auto* entry = static_cast<MdbCatalogEntry*>(mdb->catalog->pdata[index]);
        if (mdb_is_user_table(entry))
            copyTable(entry, copy, fileSize / leastRowSize, reportProgress);
        reportProgress();
    }
    transaction.commit();
}

} // namespace vittaram
