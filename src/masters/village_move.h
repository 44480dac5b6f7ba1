#pragma once

#include "context/context.h"

namespace vittaram {

/// The codes that confine the lists of the village move. Here a code of 0 confines nothing.
AreaPath villageMoveScope(const Context& context);

/// Moves a village with its groups, members, default selections and grading records to a cluster of its own state.
/// The fourth code of both paths is a cluster's. False, and nothing changed, when either path is incomplete.
bool moveVillage(Database& gConn, const AreaPath& village, const AreaPath& cluster);

} // namespace vittaram
