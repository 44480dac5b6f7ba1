#pragma once

#include <QStringList>

// A transaction that writes several files at once, such as a workarea and the control database attached to it, has
// SQLite write a super-journal beside its main file ("VR_Dev.vrd-mj0A1B2C93F") that lists the journals of all of them.
// As each file's part of the commit begins, its journal gets the super-journal's name at its end, and only then the
// header that makes it one to be played back. Whenever SQLite later plays back a journal that names a super-journal,
// it plays it back only if that super-journal exists: one that is missing means that the commit ended.
//
// A journal keeps that name at its end for as long as the file is there, whatever its header says: SQLite passes over
// a journal whose header was never written, but the next commit to that database writes over the same file from its
// start, and one that writes that file alone leaves the old name at the end. If that commit is cut short too, its
// journal names the old super-journal, so removing the super-journal would have it thrown away unplayed. A process
// killed before any journal named it leaves a super-journal that nothing can need.

namespace vittaram {

/// The super-journals beside a database file that SQLite may have written for it as the main file of a transaction.
QStringList superJournalsOf(const QString& databasePath);

/// Removes those of the super-journals that no journal names, among those that each lists and those beside it; one
/// that a journal may name, since it cannot be read, is kept. Only while no other connection can be committing to
/// their main file, which would be writing one of them: its caller holds a write lock on that file.
void removeUnnamedSuperJournals(const QStringList& superJournals);

} // namespace vittaram
