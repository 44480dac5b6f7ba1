#pragma once

#include <QStringList>

#include <vector>

namespace vittaram {

/// An entry of a database's schema, as sqlite_master holds it.
struct SchemaEntry {
    QString type;
    QString name;
    QString sql;
    /// The table that an index or a trigger belongs to.
    QString table;
};

/// An entry of a schema in words, "the view Groups", its names written so that they cannot break the message.
QString schemaEntryNamed(const QString& type, const QString& name);
QString generatedColumnNamed(const QString& table, const QString& column);

/// What a schema holds besides tables and their indexes, each in words: "the virtual table dtMtg (rtree) with its
/// tables dtMtg_node, dtMtg_rowid", "the view Groups". The engine runs these as it reads, so a file from elsewhere that
/// holds one is refused before a row of it is read. Only the texts that the engine itself writes for a table or an
/// index pass: the file may have written its schema itself, and the engine makes of an entry whatever its text says,
/// whatever its type. A table whose column the engine computes as it reads is refused as well.
///
/// `kept` holds the entries of the program's own schema, as the engine keeps them. A trigger passes only as one of
/// those, the same in name, table and text. Where they hold tables, a table's rules decide what a write keeps, so a
/// table passes only with the program's own rules (constraints, conflict clauses, defaults, collations, types) for
/// the table of its name, or with those that the program's upgrade gives a table or a column it adds; and a unique
/// index only as one of those kept.
QStringList heldBeyondTables(const std::vector<SchemaEntry>& schema, const std::vector<SchemaEntry>& kept = {});

/// The tables that hold rows of their own: neither virtual, nor kept for a virtual table, nor the engine's.
QStringList plainTables(const std::vector<SchemaEntry>& schema);

/// Why a file that holds these is refused, after the file's name: "holds more than tables, so nothing was read …".
QString heldBeyondTablesRefusal(const QStringList& held);

} // namespace vittaram
