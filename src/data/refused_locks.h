#pragma once

#include <QString>

// SQLite tells that a lock was refused, but not on which of a connection's files. Connections opened through this
// layer over the system's files note it.

namespace vittaram {

/// The name to open a connection under; null where the layer could not be set up.
const char* lockNotingVfs();

/// The database file, with its path, whose lock another connection last held on this thread, or an empty text once
/// a later lock was taken. Forgets it.
QString takeRefusedLock();

} // namespace vittaram
