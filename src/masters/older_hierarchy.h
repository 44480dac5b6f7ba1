#pragma once

#include "masters/hierarchy.h"

// The tables in which early releases kept states, districts, blocks and hamlets. No list reads them any more.

namespace vittaram {

/// Removes a state, district or block from its older table; the current hierarchy stays as it is.
void deleteOlderArea(Database& gConn, const AreaRecord& area);

/// False when the village already has a hamlet of that name.
bool addHabitation(Database& gConn, const AreaPath& village, const QString& name);

} // namespace vittaram
