#pragma once

#include <QByteArrayView>
#include <QFile>
#include <QSet>
#include <QStringList>

#include <vector>

#include <mdbtools.h>

// The structure of an Access-format file, read apart from libmdb so that a file that contradicts itself is refused
// before its rows are taken for sound. Each check fails as damaged.

namespace vittaram {

constexpr quint32 longValueLengthMask = 0x3fff'ffff;
/// A page of rows begins with its kind, and names the page of its table's definition after it.
constexpr char dataPage = 1;
constexpr int pageOwnerOffset = 4;
/// A table's definition counts the columns that the table ever had, deleted ones included, this many bytes before its
/// count of those that it has, at MdbFormatConstants::tab_num_cols_offset, in every format.
constexpr int columnsEverBeforeColumns = 4;

/// Where a table's definition keeps the count of the columns that the table ever had.
constexpr int columnsEverOffset(const MdbFormatConstants& format)
{
    return format.tab_num_cols_offset - columnsEverBeforeColumns;
}

/// Access compares names without regard to case, and so does SQLite, so a file of sound structure never names two
/// columns of a table, or two tables, alike.
void requireDistinct(const QStringList& names);

/// Where a row lies on its page, which lists the rows' offsets after their count, the first row at the end of the page.
struct RowPlace {
    qsizetype start = 0;
    qsizetype size = 0;
    bool deleted = false;
};

/// A row whose offset is 0 or outside the page, or that would end before it begins, shows a damaged page.
RowPlace placeOfRow(QByteArrayView page, int rowCountOffset, int row);

/// The pages of a table's rows are data pages of its own, and each is read once. libmdb passes over a row that it
/// cannot read as it passes over a deleted one, so every row of a page that it does not give must be marked deleted,
/// or a row would be lost without a word.
class OwnPages
{
public:
    OwnPages(quint32 definition, int rowCountOffset)
        : m_definition(definition)
        , m_rowCountOffset(rowCountOffset)
    {
    }

    /// The row that libmdb gives next, of this number on this page.
    void require(quint32 number, QByteArrayView page, int row);
    /// After the last row.
    void finish();

private:
    void requirePassedOverDeleted(int to) const;

    quint32 m_definition;
    int m_rowCountOffset;
    quint32 m_current = 0;
    QByteArray m_page;
    int m_lastRow = -1;
    QSet<quint32> m_read;
};

/// What the checks of a row need to know of one column of its table, as the table's definition gives it.
struct RowColumn {
    /// That of its Null mark in the row.
    int number = 0;
    bool fixed = true;
    /// Yes/No takes no bytes: it is kept in the row's Null mark.
    bool yesNo = false;
    /// Access gives every row an AutoNumber.
    bool autoNumber = false;
    /// Of a column of fixed size, also of one whose values are not read: where its bytes begin after the row's count
    /// of columns, and how many there are, as its definition says.
    int fixedOffset = 0;
    int fixedSize = 0;
    /// Of a column of varying length: its place among the row's offsets.
    int variable = 0;
};

/// A table's columns in the order of its definition, which is that in which libmdb takes a row's values.
struct RowLayout {
    std::vector<RowColumn> columns;
    int columnsEver = 0;
    bool jet3 = false;
    /// Whether the definition counts any column of varying length: libmdb reads a row's count of them only then.
    bool countsVariables = false;
};

/// A row begins with its count of columns, which no row has above the table's, and ends with a Null mark for each,
/// set where it holds a value. A row that contradicts its own counts, offsets or marks, or its table's definition,
/// would have a value read from the bytes of another, or lost.
void requireSoundRow(QByteArrayView page, const RowPlace& place, const RowLayout& table);

/// The newer formats keep a text in two bytes a character, unless it begins with the mark of its compressed form.
void requireWholeCharacters(QByteArrayView text, bool jet3);

/// Access gives a table or a column a name of 1 to 64 characters, none of them a control character. A name that is
/// empty, holds one, or runs on shows that the length that the file keeps before it is wrong.
void requireSoundName(const QString& name);

/// A table's definition keeps its columns' names after their entries, each after its length in bytes: one byte in the
/// oldest format, which keeps a byte a character, and two in the newer ones, which keep two, unless a name begins with
/// the mark of the compressed form. The names begin at this offset of the whole definition. Gives where they end.
qsizetype requireSoundNames(QByteArrayView definition, qsizetype first, int columns, bool jet3);

/// After the names of its columns a definition of the newer formats keeps its indexes, of a fixed size each, then the
/// names of its indexes, then a block of a fixed size for each column that keeps pages of its own, and a mark, which
/// ends it where the length at its start says. That length counts the definition's bytes on all of its pages, as
/// wholeDefinition() joins them. A name whose length is wrong moves what follows it.
void requireSoundEnd(QByteArrayView definition, qsizetype namesEnd, qsizetype realIndexes, qsizetype indexes);

/// A column's own entry in its table's definition, as it is stored.
struct ColumnEntry {
    int type = 0;
    int flags = 0;
    int size = 0;
    /// Its values are results of an expression, wrapped in a form of their own among the values of varying length.
    bool calculated = false;

    bool fixed() const { return (flags & 0x01) != 0; }
    bool autoNumber() const { return (flags & 0x04) != 0; }
};

/// Access gives a column the size that its kind allows, as fitsItsKind() says, one of calculated values any, and the
/// flag of an AutoNumber only to a Long or a replication ID, or to the key that a column of a list or of attachments
/// keeps of its hidden table.
void requireSoundEntry(const ColumnEntry& column);

/// Reads the pages of the file itself, apart from libmdb, which keeps the page of the rows in hand.
class FilePages
{
public:
    /// A file of the older formats that Access encoded has a key other than 0, with which it encodes each page but
    /// the first, as libmdb decodes them.
    FilePages(const QString& path, const MdbFormatConstants& format, quint32 key = 0);

    qint64 count() const { return m_file.size() / m_format.pg_size; }
    /// The row to which a reference points: the row's number is its lowest byte, the page's the others.
    QByteArray row(quint32 reference);
    /// Of what kind a page is, and to which definition it belongs, as far as it is a page of rows.
    std::pair<char, quint32> kindOf(quint32 number);
    /// The row of a long value, on a page of them.
    QByteArray longValueRow(quint32 reference);
    /// A table's map of the pages of its rows, which libmdb would pass over, to look for the rows in all pages.
    /// It is a bitmap of pages from a first page on, or a list of the pages that hold longer such bitmaps.
    void requireSoundPageMap(const MdbTableDef& table);
    QByteArray read(quint32 number);

private:
    QFile m_file;
    const MdbFormatConstants& m_format;
    quint32 m_key;
};

/// The whole definition of a table, which begins on this page and may go on over further pages, each named by the one
/// before, and none twice. Each page after the first begins with a few bytes of its own.
QByteArray wholeDefinition(FilePages& pages, quint32 first);

/// A definition whose columns disagree with their kinds, or with each other on their places in the row, would have
/// values read from the bytes of others. libmdb gives the columns in the order of their numbers, which are those of
/// their Null marks in the row: a number is never given twice, and stays below the count of columns that the table
/// ever had, deleted ones included, so that a column added later, or put between others, has the next. A column that is
/// never read may lie anywhere.
void requireSoundColumns(const MdbTableDef& table, qsizetype pageSize, int columnsEver);

/// The properties of an object of the file, and of its columns: blocks of a length and a kind, one of their names, and
/// others of properties that name theirs by their place among them. libmdb reads on past a block or a property that
/// would end beyond the blob.
void requireSoundProperties(QByteArrayView blob);

/// The bytes of a long value. One of more than a few bytes lies in rows of pages of its own, one row or a chain of rows
/// that each begin with a reference to the next. A row elsewhere, a chain that comes back to a row, or a length that
/// the rows do not make up, shows damage.
QByteArray wholeLongValue(FilePages& pages, QByteArrayView reference);

} // namespace vittaram
