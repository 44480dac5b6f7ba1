#pragma once

#include "context/context.h"
#include "core/refusal.h"

// The fourth level is kept twice, as a panchayat and as a cluster. What is written here goes to both.

namespace vittaram {

/// One area of the hierarchy: the codes and names from the state down to its own level.
struct AreaRecord {
    AreaLevel level = AreaLevel::State;
    AreaPath codes;
    AreaPath names;

    const QString& code() const { return codes[level]; }
    const QString& name() const { return names[level]; }
};

AreaLevel levelAbove(AreaLevel level);

/// The areas of a level under the given parents, within the user's scope. Code and name are the first two columns;
/// a village also has its census code, contact and household counts.
std::vector<Row> browseAreas(Context& context, AreaLevel level, const AreaPath& parents);

Choices hamletsOf(Database& gConn, const AreaPath& village);

std::optional<Row> findVillage(Database& gConn, const AreaPath& village);

/// Codes are compared by their number ("07" is taken when "7" exists), a village's in the whole workarea.
bool isAreaCodeTaken(Database& gConn, const AreaRecord& area);

bool isStateNameTaken(Database& gConn, const QString& name);

/// A village's details are further columns of its row.
void insertArea(Database& gConn, const AreaRecord& area, const Fields& details = {});

/// Writes the name and the details. False when there is no such area.
bool updateArea(Database& gConn, const AreaRecord& area, const Fields& details = {});

/// Why a panchayat or a village cannot be deleted.
std::optional<Refusal> refuseAreaDeletion(Context& context, const AreaRecord& area);

void deleteArea(Database& gConn, const AreaRecord& area);

/// A household or population count as it is stored: Null for an empty box, otherwise the number that it begins with.
/// A new village's three chief household counts are 0 instead of Null.
Value villageCount(const QString& column, const QString& typed, bool newVillage);

} // namespace vittaram
