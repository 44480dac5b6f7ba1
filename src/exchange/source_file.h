#pragma once

#include "data/database.h"

#include <QTemporaryDir>

namespace vittaram {

/// The programs that turn a file to be imported into an SQLite file of their own making, so that nothing of the file
/// is read inside this program.
struct SourceReader {
    static SourceReader installed();
    static QString installedProgram(const QString& name);

    /// Reads an Access-format file.
    QString program;
    /// How long it may go without a sign of progress before it is stopped.
    std::chrono::milliseconds patience;
    /// Reads an SQLite file.
    QString sqliteProgram = installedProgram("vittaram-sqlite-reader");
    /// How long it may take in all however it gets on, besides a second for each megabyte of the file: the time that
    /// a slow machine takes over a district's export. A file that asks the engine for more than reading its rows takes
    /// longer.
    std::chrono::milliseconds leastTime = std::chrono::minutes(1);
};

/// A refusal of a file for what it holds, said in full also where other failures to read a file get one word.
class HeldContentError : public Error
{
public:
    using Error::Error;
};

/// A private SQLite copy of a file that is to be imported, so that the file itself is never written to.
/// The copy is removed with this object.
class SourceFile
{
public:
    /// Takes an Access-format or an SQLite file without a password. Throws Error when it cannot be read whole, and
    /// HeldContentError for an SQLite file that holds more than tables and their indexes. While the reader works,
    /// events other than the user's input go on being handled.
    explicit SourceFile(const QString& path, const SourceReader& reader = SourceReader::installed());

    /// Whether this was made from that file as it is now.
    bool isCopyOf(const QString& path) const;

    /// Throws an Error that names the table, or the first of these columns, when the file lacks it.
    void require(const QString& table, const QStringList& columns = {});

    Database& database() { return m_copy; }

    /// The columns whose values the file keeps in a form that cannot be read, which the copy holds as Null: a line for
    /// each table that has them, "table: column, column".
    const QStringList& unreadColumns() const { return m_unread; }

private:
    QString m_path;
    QDateTime m_modified;
    QTemporaryDir m_folder;
    Database m_copy;
    QStringList m_unread;
};

} // namespace vittaram
