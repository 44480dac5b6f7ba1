#pragma once

#include "data/database.h"

// What an export file must hold besides values of their columns' kinds, so that the books it brings can go on as if
// they had been entered here. Each check reads the attached file "source" and the temporary table imported_groups,
// which pairs each of the file's group codes with the workarea's, and throws an Error that names the first row that
// breaks it.

namespace vittaram {

/// A group whose area, down to its village, neither the workarea nor the file holds.
void refuseGroupsOfNoKnownArea(Database& gConn);

/// A row of the table, once copied, that belongs to none of the file's groups, which would be left out unsaid, named by
/// the keys that identify it within its group; or else one that names a meeting, a member or a loan of its group that
/// the workarea does not hold, as the file did not bring it either.
void refuseRowsOfNoGroupOrNamingWhatIsNotHeld(Database& gConn, const QString& table, const QStringList& keys);

/// A meeting dated after today, which would keep its group from ever meeting again.
void refuseMeetingsAfter(Database& gConn, QDate today);

} // namespace vittaram
