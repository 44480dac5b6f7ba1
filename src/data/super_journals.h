#pragma once

#include <QStringList>

// A transaction that writes several files at once, such as a workarea and the control database attached to it, has
// SQLite write a super-journal beside its main file ("VR_Dev.vrd-mj0A1B2C93F") that lists the journals of all of them.
// Each of those journals names it once it takes part in the commit; while one that is to be played back names it, it
// decides whether that journal is played back, so it must stay. A process killed before the journals named it, or
// before one that named it was marked to be played back, leaves it behind for good.

namespace vittaram {

/// The super-journals beside a database file that SQLite may have written for it as the main file of a transaction.
QStringList superJournalsOf(const QString& databasePath);

/// Removes those of the super-journals that no journal names among those that each lists. Only while no other
/// connection can be committing to their main file, which would be writing one of them: its caller holds a write lock
/// on that file.
void removeUnnamedSuperJournals(const QStringList& superJournals);

} // namespace vittaram
