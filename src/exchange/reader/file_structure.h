#pragma once

#include <QByteArrayView>
#include <QFile>
#include <QStringList>

#include <mdbtools.h>

// The structure of an Access-format file, read apart from libmdb so that a file that contradicts itself is refused
// before its rows are taken for sound. Each check fails as damaged.

namespace vittaram {

constexpr quint32 longValueLengthMask = 0x3fff'ffff;
/// A page of rows begins with its kind, and names the page of its table's definition after it.
constexpr char dataPage = 1;
constexpr int pageOwnerOffset = 4;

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

/// Reads the pages of the file itself, apart from libmdb, which keeps the page of the rows in hand.
class FilePages
{
public:
    FilePages(const QString& path, const MdbFormatConstants& format);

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
};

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

/// A long value of more than a few bytes lies in rows of pages of its own, one row or a chain of rows that each begin
/// with a reference to the next. A row elsewhere, or a length that the rows do not make up, shows damage.
void requireWholeLongValue(FilePages& pages, QByteArrayView reference);
/// The bytes of such a long value, which must be whole.
QByteArray wholeLongValue(FilePages& pages, QByteArrayView reference);

} // namespace vittaram
