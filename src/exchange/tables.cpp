#include "exchange/tables.h"

#include <QRegularExpression>

namespace vittaram {

Attachment::Attachment(Database& gConn, const QString& path, QString alias, PageCache cache)
    : m_gConn(gConn)
    , m_alias(std::move(alias))
{
    if (m_gConn.isAttached(m_alias))
        m_gConn.detach(m_alias);
    m_gConn.attach(path, m_alias, "", cache);
    // Such a file is complete only once its transaction commits, or thrown away: the file being imported is a copy, an
    // export is written under a draft name. Kept in memory, its journal takes no part in the commit's super-journal,
    // which a kill would otherwise leave beside the workarea for as long as a journal beside that file named it.
    m_gConn.runScript("PRAGMA " + quotedName(m_alias) + ".journal_mode = MEMORY");
}

Attachment::~Attachment()
{
    try {
        m_gConn.detach(m_alias);
    } catch (const Error&) {
        // The next attachment of this alias tries again.
    }
}

bool hasSourceTable(Database& database, const QString& table, const QString& schema)
{
    return database.exists("SELECT 1 FROM " + quotedName(schema)
                               + ".sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
                           table);
}

QStringList sourceColumns(Database& database, const QString& table, const QString& schema)
{
    if (!hasSourceTable(database, table, schema))
        throw Error(QString("The file has no table %1.").arg(table));
    return database.columnsOf(table, schema);
}

void requireSourceColumns(Database& database, const QString& table, const QStringList& columns, const QString& schema)
{
    const QStringList available = sourceColumns(database, table, schema);
    for (const QString& column : columns) {
        if (!hasName(available, column))
            throw Error(QString("The file's table %1 has no column %2.").arg(table, column));
    }
}

QStringList addMissingColumns(Database& gConn, const QString& schema, const QString& table, const QStringList& columns)
{
    // The name stays in the table for good, so one that no honest file has is refused although it would be quoted.
    static const QRegularExpression unfit(R"([\x00-\x1f"`;\[\]]|^_rowid_$|^$|.{65})",
                                          QRegularExpression::CaseInsensitiveOption);
    const QStringList missing = without(columns, gConn.columnsOf(table, schema));
    for (const QString& column : missing) {
        if (column.contains(unfit))
            throw Error(QString("%1 cannot be the name of a column of %2.").arg(column, table));
        gConn.run("ALTER TABLE " + quotedName(schema) + '.' + quotedName(table) + " ADD COLUMN " + quotedName(column));
    }
    return missing;
}

QStringList without(QStringList names, const QStringList& unwanted)
{
    names.removeIf([&](const QString& name) { return hasName(unwanted, name); });
    return names;
}

Sql sameNumber(const QString& column, const QString& code)
{
    return Sql("CAST(" + column + " AS INTEGER) = CAST(? AS INTEGER)", nullIfEmpty(code));
}

const QStringList& localMemberColumns()
{
    static const QStringList columns{"AssociationLevel", "MaritalStatus", "MobileNo",
                                     "HealthInsurance",  "CropInsurance", "livestockInsurance",
                                     "AutoInsurance",    "LifeInsurance", "homeInsurance"};
    return columns;
}

} // namespace vittaram
