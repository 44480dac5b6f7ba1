#pragma once

#include "core/held_schema.h"
#include "data/database.h"

#include <functional>

namespace vittaram {

/// Shows the user a text and returns when it has been read.
using Notice = std::function<void(const QString& text)>;

/// Applies to a linked workarea the rows of VersionControl that lie above its version, and records the highest.
/// The notice is given once beforehand when there are any. Their Action is one of
///
///     A add a column    D drop a column    E change a column's type    X drop a table    Z copy a control table
///     Q renew the saved queries and repair Loan_Org    F rebuild the indexes    U make members without a post members
///
/// A change that does not fit the file is passed over for good. A failure of the file itself, such as a full disk,
/// throws and leaves the file at its old version.
void UpgradeSchema(Database& gConn, const Notice& notice);

/// The version that a workarea without one is upgraded from.
constexpr double firstVersion = 1.0;
/// The version that a new workarea records.
double newWorkareaVersion();

/// The tables, indexes and triggers of a workarea that the program made and upgraded from one version to another, as
/// the changes of the control database linked to `linked` leave what the program makes: UpgradeSchema applies them
/// to a new workarea in memory, once for each set of changes. The program's own where none applies or none is linked.
const std::vector<SchemaEntry>& upgradedWorkareaSchema(Database& linked, double from, double version);

/// Renews the plain indexes of the eight meeting and loan tables.
void RebuildIndexes(Database& gConn);

} // namespace vittaram
