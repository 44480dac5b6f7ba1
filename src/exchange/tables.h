#pragma once

#include "data/database.h"

// What the export and the importers share in dealing with the tables of a second file.

namespace vittaram {

/// Makes a file without a password reachable on a connection for as long as it lives, with its journal in memory: a
/// transaction that fails undoes what it wrote there, but a kill may leave it half written.
/// It must outlive the transaction that uses the file.
class Attachment
{
public:
    Attachment(Database& gConn, const QString& path, QString alias, PageCache cache = PageCache::Large);
    ~Attachment();
    Q_DISABLE_COPY_MOVE(Attachment)

private:
    Database& m_gConn;
    QString m_alias;
};

/// The alias of the file that is being imported.
inline const QString sourceAlias = QStringLiteral("source");

bool hasSourceTable(Database& database, const QString& table, const QString& schema = sourceAlias);

/// The columns of a table of the file that is being imported. Throws an Error that names a missing table.
QStringList sourceColumns(Database& database, const QString& table, const QString& schema = sourceAlias);

/// Throws an Error that names the table, or the first of these columns, that the file lacks.
void requireSourceColumns(Database& database, const QString& table, const QStringList& columns,
                          const QString& schema = sourceAlias);

/// Gives a table those of the columns that it lacks, without a type, and gives their names.
QStringList addMissingColumns(Database& gConn, const QString& schema, const QString& table, const QStringList& columns);

inline bool hasName(const QStringList& names, const QString& name)
{
    return names.contains(name, Qt::CaseInsensitive);
}

QStringList without(QStringList names, const QStringList& unwanted);

/// Compares two codes as numbers, so that "05" is 5. An empty code matches nothing.
Sql sameNumber(const QString& column, const QString& code);

/// The columns of a member that stay in their workarea: no export carries them and no online import overwrites them.
const QStringList& localMemberColumns();

/// A line of the text that ends an export or import.
inline QString countLine(const char* label, int count)
{
    return label + QString::number(count) + '\n';
}

} // namespace vittaram
