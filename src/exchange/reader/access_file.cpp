#include "exchange/reader/access_file.h"

#include "data/transaction.h"
#include "exchange/day_number.h"
#include "exchange/reader/file_structure.h"
#include "exchange/reader/stored_values.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtEndian>

#include <mdbtools.h>

namespace vittaram {

namespace {

constexpr int rowsPerReport = 500;
/// No row takes less room in the file, so a table that yields more rows than that allows runs in a circle.
constexpr qint64 leastRowSize = 4;

template <typename T, auto release>
using Owned = std::unique_ptr<T, decltype([](T* owned) { release(owned); })>;

/// The engine that a file's signature names. libmdb does not look at it before it reads on.
enum class Engine { None, Jet, Ace };

Engine engineOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        failDamaged();
    const QByteArray start = file.read(20);
    if (!start.startsWith(QByteArray("\0\1\0\0", 4)))
        return Engine::None;
    if (start.mid(4) == QByteArray("Standard Jet DB\0", 16))
        return Engine::Jet;
    if (start.mid(4) == QByteArray("Standard ACE DB\0", 16))
        return Engine::Ace;
    return Engine::None;
}

/// The password that a header holds, which libmdb reads past: empty where there is none. The newer formats mask each
/// pair of its characters with the day on which the file was made, the oldest keep it as it is, in its code page. A
/// password is typed text, so that a header whose place of it holds other characters, or characters after its end,
/// is damaged.
QString passwordIn(const MdbHandle& mdb)
{
    constexpr int passwordOffset = 0x42;
    constexpr int jet3PasswordSize = 14;
    constexpr int passwordSize = 40;
    constexpr int creationDateOffset = 0x72;
    constexpr char16_t firstTyped = 0x20;
    constexpr char16_t deleteCharacter = 0x7f;

    const bool isJet3 = mdb.f->jet_version == MDB_VER_JET3;
    QString password;
    if (isJet3) {
        for (int at = 0; at < jet3PasswordSize; ++at)
            password += QChar(static_cast<char16_t>(mdb.pg_buf[passwordOffset + at]));
    } else {
        const auto created = qFromLittleEndian<double>(mdb.pg_buf + creationDateOffset);
        if (momentOfDayNumber(created).isNull())
            failDamaged();
        const auto mask = static_cast<quint32>(static_cast<qint32>(std::trunc(created)));
        for (int at = 0; at < passwordSize; at += 4) {
            const quint32 pair = qFromLittleEndian<quint32>(mdb.pg_buf + passwordOffset + at) ^ mask;
            password += QChar(static_cast<char16_t>(pair));
            password += QChar(static_cast<char16_t>(pair >> 16));
        }
    }
    const QString typed = password.section(QChar(0), 0, 0);
    const auto isTyped = [&](QChar character) {
        return character.unicode() >= firstTyped && character.unicode() != deleteCharacter
               && (isJet3 || character.isPrint());
    };
    if (!std::ranges::all_of(typed, isTyped)
        || !std::ranges::all_of(QStringView(password).sliced(typed.size()), &QChar::isNull))
        failDamaged();
    return typed;
}

/// Whether the file is protected by a password. The header is decoded on opening, and says nothing else that Access
/// writes: a file of Access 2007 or later with a key of its pages has them encrypted by its password. The first page
/// of definitions shows the pages readable, and of the size that the header's version gives.
bool hasPassword(MdbHandle& mdb, Engine engine, FilePages& pages)
{
    constexpr char definitionPage = 2;
    constexpr int catalogDefinition = 2;
    const auto isDefinition = [](const unsigned char* page) { return page[0] == definitionPage && page[1] == 1; };

    const bool isAceFormat = mdb.f->jet_version >= MDB_VER_ACCDB_2007;
    if (isAceFormat != (engine == Engine::Ace))
        failDamaged();
    if (isAceFormat && mdb.f->db_key != 0) {
        if (isDefinition(reinterpret_cast<const unsigned char*>(pages.read(catalogDefinition).constData())))
            failDamaged();
        return true;
    }
    const QString password = passwordIn(mdb);
    if (!password.isEmpty() && isAceFormat)
        return true;
    if (mdb_read_pg(&mdb, catalogDefinition) != mdb.fmt->pg_size || !isDefinition(mdb.pg_buf))
        failDamaged();
    return !password.isEmpty();
}

/// What the definition keeps of each of a table's columns beyond what libmdb gives, in libmdb's order of them.
struct DefinedColumn {
    bool calculated = false;
    bool autoNumber = false;
};

/// Reads each column's own entry in the table's definition, where libmdb finds the rest of what it knows of it, and
/// which says whether it holds calculated values, which libmdb does not.
std::vector<DefinedColumn> definedColumns(const MdbTableDef& table, const QByteArray& definition)
{
    constexpr int calculatedFlags = 0xc0;

    const MdbFormatConstants& format = *table.entry->mdb->fmt;
    // The formats before Access 2010 have no calculated columns, and no room for their flag.
    const bool calculatedKept = table.entry->mdb->f->jet_version >= MDB_VER_ACCDB_2010;
    const qsizetype first = format.tab_cols_start_offset + qsizetype(table.num_real_idxs) * format.tab_ridx_entry_size;
    if (definition.size() < first + qsizetype(table.num_cols) * format.tab_col_entry_size)
        failDamaged();
    std::vector<DefinedColumn> defined(table.num_cols);
    for (unsigned index = 0; index < table.num_cols; ++index) {
        const char* entry = definition.constData() + first + qsizetype(index) * format.tab_col_entry_size;
        const ColumnEntry stored{.type = static_cast<uchar>(entry[0]),
                                 .flags = static_cast<uchar>(entry[format.col_flags_offset]),
                                 .size = qFromLittleEndian<quint16>(entry + format.col_size_offset),
                                 .calculated =
                                     calculatedKept && (entry[format.col_flags_offset + 1] & calculatedFlags) != 0};
        requireSoundEntry(stored);
        const int number = qFromLittleEndian<quint16>(entry + format.col_num_offset);
        for (unsigned column = 0; column < table.num_cols; ++column) {
            if (static_cast<const MdbColumn*>(table.columns->pdata[column])->col_num == number)
                defined[column] = {.calculated = stored.calculated, .autoNumber = stored.autoNumber()};
        }
    }
    return defined;
}

/// The kind of a calculated column's values, which its properties give: the kind in its definition is the one that
/// it was made with. A calculated column among the values of fixed size, or defined as Yes/No, which takes no room
/// in the row, is none that Access made, and its kind is not known.
int resultType(const MdbColumn& column)
{
    const char* property = column.props ? mdb_col_get_prop(&column, "ResultType") : nullptr;
    bool known = false;
    const int type = QByteArray(property).toInt(&known);
    return known && !column.is_fixed && column.col_type != MDB_BOOL ? type : 0;
}

/// libmdb reads a table's definition and copies its maps of pages from the rows to which the definition points, as far
/// as the offsets on the rows' page say, so those rows are looked at first.
MdbTableDef* readTable(MdbCatalogEntry* entry, FilePages& pages)
{
    const MdbFormatConstants& format = *entry->mdb->fmt;
    const QByteArray definition = pages.read(static_cast<quint32>(entry->table_pg));
    for (const int map : {format.tab_usage_map_offset, format.tab_free_map_offset}) {
        const auto reference = qFromLittleEndian<quint32>(definition.constData() + map);
        placeOfRow(pages.read(reference >> 8), format.row_count_offset, static_cast<int>(reference & 0xff));
    }
    return mdb_read_table(entry);
}

/// Walks the rows of one table.
class TableReader
{
public:
    TableReader(MdbCatalogEntry* entry, FilePages& pages)
        : m_mdb(entry->mdb)
        , m_pages(pages)
        , m_table(readTable(entry, pages))
        , m_ownPages(static_cast<quint32>(entry->table_pg), entry->mdb->fmt->row_count_offset)
    {
        if (!m_table || !mdb_read_columns(m_table.get()) || m_table->num_cols == 0)
            failDamaged();
        const QByteArray definition = wholeDefinition(m_pages, static_cast<quint32>(entry->table_pg));
        const int columnsEver = qFromLittleEndian<quint16>(definition.constData() + columnsEverOffset(*m_mdb->fmt));
        requireSoundColumns(*m_table, m_mdb->fmt->pg_size, columnsEver);
        m_pages.requireSoundPageMap(*m_table);
        const bool jet3 = m_mdb->f->jet_version == MDB_VER_JET3;
        const qsizetype namesEnd =
            requireSoundNames(definition, namesOffset(), static_cast<int>(m_table->num_cols), jet3);
        if (!jet3)
            requireSoundEnd(definition, namesEnd, m_table->num_real_idxs, m_table->num_idxs);
        const std::vector<DefinedColumn> defined = definedColumns(*m_table, definition);
        m_fields.resize(std::max<size_t>(m_table->num_cols, MDB_MAX_COLS));
        for (unsigned index = 0; index < m_table->num_cols; ++index) {
            const MdbColumn& column = this->column(index);
            // libmdb reads a decimal's precision into col_scale and its scale into col_prec, as its own decimal text,
            // and a decimal of Access's default size, 18 digits and none after the point, show.
            m_stored.push_back({.type = defined[index].calculated ? resultType(column) : column.col_type,
                                .scale = column.col_prec,
                                .calculated = defined[index].calculated});
        }
        m_layout = layoutOf(columnsEver, defined);
        mdb_rewind_table(m_table.get());
    }

    qint64 expectedRows() const { return m_table->num_rows; }

    /// The kind of the column of this name, as it is read, and its place in a row's values; none where there is none.
    std::optional<std::pair<int, unsigned>> kindOf(const char* name) const
    {
        const auto index = static_cast<unsigned>(names().indexOf(QLatin1String(name)));
        if (index >= m_table->num_cols)
            return {};
        return std::pair{m_stored[index].type, index};
    }

    QStringList names() const
    {
        QStringList names;
        for (unsigned index = 0; index < m_table->num_cols; ++index)
            names += QString::fromUtf8(column(index).name);
        return names;
    }

    QStringList definitions() const
    {
        QStringList columns = names();
        for (unsigned index = 0; index < m_table->num_cols; ++index)
            columns[index] = quotedName(columns[index]) + ' ' + copiedType(m_stored[index]);
        return columns;
    }

    std::optional<std::vector<Value>> next()
    {
        if (!mdb_fetch_row(m_table.get())) {
            m_ownPages.finish();
            return {};
        }
        const QByteArrayView page(m_mdb->pg_buf, m_mdb->fmt->pg_size);
        const int row = static_cast<int>(m_table->cur_row) - 1;
        m_ownPages.require(m_table->cur_phys_pg, page, row);
        // Only the row's own fields tell Null from an empty text.
        const RowPlace place = placeOfRow(page, m_mdb->fmt->row_count_offset, row);
        if (mdb_crack_row(m_table.get(), static_cast<int>(place.start), static_cast<size_t>(place.size),
                          m_fields.data())
            < 0)
            failDamaged();
        requireSoundRow(page, place, m_layout);

        std::vector<Value> values;
        values.reserve(m_table->num_cols);
        for (unsigned index = 0; index < m_table->num_cols; ++index)
            values.push_back(valueAt(index));
        return values;
    }

private:
    /// Where the columns' names begin in the table's definition: after its indexes and the columns themselves.
    qsizetype namesOffset() const
    {
        const MdbFormatConstants& format = *m_mdb->fmt;
        return format.tab_cols_start_offset + qsizetype(m_table->num_real_idxs) * format.tab_ridx_entry_size
               + qsizetype(m_table->num_cols) * format.tab_col_entry_size;
    }

    RowLayout layoutOf(int columnsEver, const std::vector<DefinedColumn>& defined) const
    {
        RowLayout layout{.columnsEver = columnsEver,
                         .jet3 = m_mdb->f->jet_version == MDB_VER_JET3,
                         .countsVariables = m_table->num_var_cols > 0};
        for (unsigned index = 0; index < m_table->num_cols; ++index) {
            const MdbColumn& column = this->column(index);
            RowColumn& entry = layout.columns.emplace_back(RowColumn{.number = column.col_num,
                                                                     .fixed = column.is_fixed != 0,
                                                                     .yesNo = column.col_type == MDB_BOOL,
                                                                     .autoNumber = defined[index].autoNumber,
                                                                     .variable = static_cast<int>(column.var_col_num)});
            // Also a column that is not read keeps its values where its definition places them.
            if (entry.fixed && !entry.yesNo) {
                entry.fixedOffset = column.fixed_offset;
                entry.fixedSize = column.col_size;
            }
        }
        return layout;
    }

    MdbColumn& column(unsigned index) const { return *static_cast<MdbColumn*>(m_table->columns->pdata[index]); }

    Value valueAt(unsigned index) const
    {
        const MdbField& field = m_fields[index];
        const StoredColumn& stored = m_stored[index];
        if (!isReadable(stored))
            return {};
        if (stored.calculated)
            return calculated(field, stored);
        // Yes/No is kept in the Null mark itself.
        if (stored.type == MDB_BOOL)
            return !field.is_null;
        if (field.is_null)
            return {};
        requireInPage(field);

        if (hasFixedSize(stored))
            return fixedValue(stored, QByteArrayView(m_mdb->pg_buf + field.start, field.siz));
        switch (stored.type) {
        case MDB_TEXT: {
            const QByteArrayView text(m_mdb->pg_buf + field.start, field.siz);
            requireWholeCharacters(text, m_layout.jet3);
            return storedText(*m_mdb, text);
        }
        case MDB_MEMO:
            return memo(field);
        case MDB_OLE:
            return object(field);
        default: // binary
            return QByteArray(reinterpret_cast<const char*>(m_mdb->pg_buf + field.start), field.siz);
        }
    }

    /// A calculated value is kept in its wrapping among the values of varying length, a long one in its long value.
    Value calculated(const MdbField& field, const StoredColumn& stored) const
    {
        if (field.is_null)
            return {};
        requireInPage(field);
        const QByteArrayView row(m_mdb->pg_buf + field.start, field.siz);
        const QByteArray wrapped = stored.type == MDB_MEMO ? wholeLongValue(m_pages, row) : row.toByteArray();
        const std::optional<QByteArrayView> held = calculatedValue(wrapped);
        // Access 2019 keeps a result that is Null in a wrapping of its own, which the row does not mark Null.
        if (!held)
            return {};
        const QByteArrayView value = *held;
        if (stored.type == MDB_TEXT)
            requireWholeCharacters(value, m_layout.jet3);
        if (stored.type == MDB_TEXT || stored.type == MDB_MEMO)
            return storedText(*m_mdb, value);
        if (stored.type == MDB_BOOL) {
            if (value.size() != 1)
                failDamaged();
            return value[0] != 0;
        }
        return fixedValue(stored, value);
    }

    void requireInPage(const MdbField& field) const
    {
        if (field.start < 0 || field.siz < 0 || field.start + field.siz > m_mdb->fmt->pg_size)
            failDamaged();
    }

    QString memo(const MdbField& field) const
    {
        if (field.siz == 0)
            return "";
        const QByteArray bytes = wholeLongValue(m_pages, QByteArrayView(m_mdb->pg_buf + field.start, field.siz));
        const QString memo = storedText(*m_mdb, bytes);
        constexpr qsizetype compressionMark = 2;
        if (memo.isEmpty() && bytes.size() > compressionMark)
            failDamaged();
        return memo;
    }

    QByteArray object(const MdbField& field) const
    {
        const QByteArray bytes = field.siz == 0
                                     ? QByteArray()
                                     : wholeLongValue(m_pages, QByteArrayView(m_mdb->pg_buf + field.start, field.siz));
        // An empty object is a value, not Null.
        return bytes.isEmpty() ? QByteArray("") : bytes;
    }

    MdbHandle* m_mdb;
    FilePages& m_pages;
    Owned<MdbTableDef, mdb_free_tabledef> m_table;
    std::vector<StoredColumn> m_stored;
    std::vector<MdbField> m_fields;
    RowLayout m_layout;
    OwnPages m_ownPages;
};

void copyTable(MdbCatalogEntry* entry, FilePages& pages, Database& copy, qint64 mostRows,
               const std::function<void()>& reportProgress)
{
    const QString name = QString::fromUtf8(entry->object_name);
    try {
        TableReader reader(entry, pages);
        requireDistinct(reader.names());
        const QString table = quotedName(name);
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
    } catch (const Damaged&) {
        throw Damaged(name);
    }
}

/// The catalog, the table of all objects of the file.
MdbCatalogEntry catalogEntry(MdbHandle& mdb)
{
    constexpr int catalogPage = 2;
    return {.mdb = &mdb, .object_name = "MSysObjects", .object_type = MDB_TABLE, .table_pg = catalogPage};
}

/// How many rows the catalog holds by its own count.
qint64 catalogRows(MdbHandle& mdb, FilePages& pages)
{
    MdbCatalogEntry catalog = catalogEntry(mdb);
    const Owned<MdbTableDef, mdb_free_tabledef> table(readTable(&catalog, pages));
    if (!table)
        failDamaged();
    return table->num_rows;
}

/// libmdb reads the catalog apart from the checks of a table, so its definition and rows are read as a table's first.
/// It reads the properties of each object as it reads the catalog too, and would read on past damaged ones.
void requireSoundCatalog(MdbHandle& mdb, FilePages& pages)
{
    // What libmdb takes of each object, of the kinds that the catalog of every Access file gives it, and that Access
    // writes for every object. Without its flags a table of the system would be taken for a user's.
    constexpr std::array<std::pair<const char*, int>, 5> taken{{{"Id", MDB_LONGINT},
                                                                {"ParentId", MDB_LONGINT},
                                                                {"Name", MDB_TEXT},
                                                                {"Type", MDB_INT},
                                                                {"Flags", MDB_LONGINT}}};

    MdbCatalogEntry catalog = catalogEntry(mdb);
    TableReader reader(&catalog, pages);
    std::vector<unsigned> held;
    for (const auto& [name, type] : taken) {
        const auto kind = reader.kindOf(name);
        if (!kind || kind->first != type)
            failDamaged();
        held.push_back(kind->second);
    }
    // Without the column of properties libmdb reads none; with it, it reads them as objects.
    const auto properties = reader.kindOf("LvProp");
    if (properties && properties->first != MDB_OLE)
        failDamaged();
    qint64 rows = 0;
    while (const auto values = reader.next()) {
        if (std::ranges::any_of(held, [&](unsigned index) { return (*values)[index].isNull(); }))
            failDamaged();
        if (properties) {
            const auto* blob = std::get_if<QByteArray>(&(*values)[properties->second].stored());
            if (blob && !blob->isEmpty())
                requireSoundProperties(*blob);
        }
        ++rows;
    }
    if (rows < reader.expectedRows())
        failDamaged();
}

/// The user tables of the file. libmdb would pass over a page of the catalog that it cannot read, and tables would be
/// lost without a word.
std::vector<MdbCatalogEntry*> userTables(MdbHandle& mdb, FilePages& pages)
{
    requireSoundCatalog(mdb, pages);
    if (!mdb_read_catalog(&mdb, MDB_ANY) || mdb.num_catalog < catalogRows(mdb, pages))
        failDamaged();
    std::vector<MdbCatalogEntry*> tables;
    QStringList names;
    // Each table has a definition of its own.
    QSet<unsigned long> definitions;
    for (unsigned index = 0; index < mdb.num_catalog; ++index) {
        auto* entry = static_cast<MdbCatalogEntry*>(mdb.catalog->pdata[index]);
        if (entry->object_type == MDB_TABLE) {
            if (entry->object_name[0] == '\0' || definitions.contains(entry->table_pg))
                failDamaged();
            definitions.insert(entry->table_pg);
        }
        if (mdb_is_user_table(entry)) {
            tables.push_back(entry);
            names += QString::fromUtf8(entry->object_name);
            requireSoundName(names.back());
        }
    }
    requireDistinct(names);
    if (tables.empty())
        throw Error("is damaged, or holds no tables.");
    return tables;
}

} // namespace

void copyAccessFile(const QString& path, Database& copy, const std::function<void()>& reportProgress)
{
    const Engine engine = engineOf(path);
    const Owned<MdbHandle, mdb_close> mdb(
        engine != Engine::None ? mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS) : nullptr);
    if (!mdb)
        throw Error("is not a database, or is damaged.");
    // A file of the newer formats that has a key is protected by a password, which hasPassword() tells from its pages
    // as they are stored.
    FilePages pages(path, *mdb->fmt, engine == Engine::Jet ? mdb->f->db_key : 0);
    if (hasPassword(*mdb, engine, pages))
        throw Error("is protected by a password.");
    const qint64 fileSize = QFileInfo(path).size();
    if (fileSize % mdb->fmt->pg_size != 0)
        failDamaged();

    Transaction transaction(copy);
    const std::vector<MdbCatalogEntry*> tables = userTables(*mdb, pages);
    // The catalog is read at once, unless it runs in a circle.
    reportProgress();
    for (MdbCatalogEntry* entry : tables) {
        copyTable(entry, pages, copy, fileSize / leastRowSize, reportProgress);
        reportProgress();
    }
    transaction.commit();
}

} // namespace vittaram
