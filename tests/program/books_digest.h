#pragma once

#include "data/database.h"

#include <QMap>

namespace vittaram {

/// A checksum of the rows of every table of the workarea and the control database, by table name.
using BooksDigest = QMap<QString, QByteArray>;

BooksDigest digestOf(Database& gConn);

QStringList changedTables(const BooksDigest& before, const BooksDigest& after);

} // namespace vittaram
