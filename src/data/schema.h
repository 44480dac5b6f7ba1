#pragma once

#include "core/held_schema.h"
#include "data/database.h"

// The files of schema/ and rows/ are compiled into the program. In them:
//  - amounts and rates are REAL, so that SQL never divides whole numbers; a DATE is ISO text, a BOOLEAN 0 or 1;
//  - a column without a type is only carried along;
//  - an index is named <table>_by_<purpose>, and the index rebuild leaves those standing.

namespace vittaram {

enum class DatabaseKind { Control, Workarea, Export };

/// Gives an empty database the tables of its kind and the rows of a new installation.
void createSchema(Database& database, DatabaseKind kind);

/// The entries of a database's own schema, in the order in which they were made.
std::vector<SchemaEntry> schemaOf(Database& database);

/// The tables, indexes and triggers that the program makes in a workarea, each as the engine keeps it.
const std::vector<SchemaEntry>& workareaSchema();

/// Makes the saved queries readable on this connection: qMstGp, qdtMtg, qMtgDet and the three of the export.
void createSavedQueries(Database& gConn);

/// Makes the control database's tables reachable on a workarea's connection, as "control".
/// A table of the workarea that would hide one of them is dropped.
void LinkControlTables(Database& gConn, const QString& controlPath, const QString& password);

/// The control tables that every workarea sees; none before linking.
QStringList linkedTables(Database& gConn);

} // namespace vittaram
