#pragma once

#include "data/database.h"

// Changes to the workarea's own tables; none of them can reach the control database. Each is all or nothing.
// A type is given as the change rows write it: TEXT(50), LONG, DOUBLE DEFAULT 0, DATETIME, YESNO and the like.

namespace vittaram {

void addColumn(Database& gConn, const QString& table, const QString& column, const QString& type);
/// Fails while an index covers the column.
void dropColumn(Database& gConn, const QString& table, const QString& column);
void changeColumnType(Database& gConn, const QString& table, const QString& column, const QString& type);
void dropTable(Database& gConn, const QString& table);
/// Gives the workarea its own copy of a control table.
void copyControlTable(Database& gConn, const QString& table);

/// Drops the table's index of that name, which may be given with or without the table's name in front.
void dropIndex(Database& gConn, const QString& table, const QString& index);
/// Drops every index of a table but its keys and the schema's own.
void DropIndexes(Database& gConn, const QString& table);
/// Makes the plain index <table>_IDX_i1.
void CreateIndex(Database& gConn, const QString& table, const QStringList& columns);

} // namespace vittaram
