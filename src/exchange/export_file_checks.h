#pragma once

#include "data/database.h"
#include "exchange/table_merge.h"

#include <span>

// What an export file must hold besides values of their columns' kinds, so that the books it brings can go on as if
// they had been entered here. Each check reads the attached file "source" and the temporary table imported_groups,
// which pairs each of the file's group codes with the workarea's, and throws an Error that names the first row that
// breaks it.

namespace vittaram {

/// A column whose value is a number of another row of the same group.
struct Reference {
    const char* table;
    const char* column;
    const char* named;
    const char* heldIn;
    const char* heldAs;
};

/// What the rows of an export file's tables name, each of which the file or the workarea must hold.
std::span<const Reference> fileReferences();

/// A condition that holds where the row, so called in the SQL, names in the reference's column what the workarea's
/// table does not hold for the group, whose workarea code the SQL expression gives.
QString namesWhatIsNotHeld(const Reference& reference, const QString& row, const QString& group);

/// A condition that holds where the workarea holds the area of the group, so called in the SQL, down to its village.
Sql isOfKnownArea(Database& gConn, const QString& group);

/// The highest level of the area of the group in the row of the table that the workarea does not hold: its column and
/// code, as "VillageCode 999".
QString unknownAreaOf(Database& gConn, const QString& table, const Value& row);

/// A group whose area, down to its village, neither the workarea nor the file holds.
void refuseGroupsOfNoKnownArea(Database& gConn);

/// A row of the table that belongs to none of the file's groups, named by the keys that identify it within its group.
void refuseRowsOfNoGroup(Database& gConn, const QString& table, const QStringList& keys);

/// A row of the rule's table, once copied, that belongs to none of the file's groups, which would be left out unsaid,
/// named by the keys that identify it within its group; or else one that names a meeting, a member or a loan of its
/// group that the workarea does not hold, as the file did not bring it either; or else one that the rule has merged
/// that bears a meeting's date after today.
void refuseRowsThatNoEntryMakes(Database& gConn, const MergeRule& rule, const QStringList& keys, QDate today);

} // namespace vittaram
