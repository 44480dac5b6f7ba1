#pragma once

#include "data/database.h"

#include <QTemporaryDir>

namespace vittaram {

/// The program that turns an Access-format file into an SQLite file.
struct SourceReader {
    static SourceReader installed();

    QString program;
    /// How long it may go without a sign of progress before it is stopped.
    std::chrono::milliseconds patience;
};

/// A private SQLite copy of a file that is to be imported, so that the file itself is never written to.
/// The copy is removed with this object.
class SourceFile
{
public:
    /// Takes an Access-format or an SQLite file without a password. Throws Error when it cannot be read whole. While
    /// the reader works, events other than the user's input go on being handled.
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
