#pragma once

#include "context/context.h"
#include "core/held_schema.h"
#include "data/schema.h"
#include "data/schema_upgrade.h"

// Opening a workarea. Deriving a file's key is slow on purpose, so a file that is open already is not opened again.

namespace vittaram {

/// Gives the default workarea the current database password if it still has the older one. Never fails.
void ConvertDbPassword(Context& context);

/// Throws Error when the file has another name besides this one: SQLite keeps a journal under the name that it
/// opens, so a link would let writes reach another file, and a power cut leave a journal that is never found.
void requireOwnFile(const QString& path);

/// Why a workarea is refused for what its schema holds besides tables, their indexes and the program's own triggers as
/// it makes them, naming the file and what it holds; empty when it holds nothing more. The engine
/// runs what else it holds as it reads, so this is asked of a workarea before a row of it is read. `own` is what the
/// program makes of a workarea at the version that this one records.
QString refusalOfHeldBeyondTables(Database& workarea, const QString& path, const std::vector<SchemaEntry>& own);

/// Opens gConn on a file of the data folder, or on the default workarea when there is no such file, for this copy to
/// work in, held (Context::workareaHold), and sets gDatabaseFile. A missing default workarea is first made from the
/// template. A file that is not open yet is opened once, and what its schema holds is checked on that connection
/// before a row of it is read; it takes gConn's place, and the workarea held before is let go of, only once it is held.
/// Throws Error, leaving gConn and the hold as they were, when the file is unusable, holds more than tables, or is
/// open in another copy of the program.
void OpenWorkareaDb(Context& context, const QString& fileName);

/// Opens gConn on the default workarea as OpenWorkareaDb does, for the login, which reads the active client from it,
/// but holds nothing: a copy at its login box works in no workarea, and keeps no other copy out of one. The login
/// holds the workarea that it opens to work in.
void OpenWorkareaForLogin(Context& context);

/// Links the control tables into the open workarea and makes its saved queries.
void AttachControlTables(Context& context);

enum class Upgrade { Announced, Silent };

/// A workarea opened for this copy to work in, held, with what its schema holds checked, that has not yet taken gConn's
/// place; where gConn has the file open already, only its name.
struct WorkareaOpening {
    QString fileName;
    Database connection;
    WorkareaHold hold;
};

/// Opens a file of the data folder for this copy to work in, into `opening`, as OpenWorkareaDb would, so that it can be
/// read before it is switched to without being opened again: each opening derives the key. Gives the connection that
/// has it open, gConn where that has the file open already. Throws DatabaseError where the file cannot be opened as a
/// database, and Error as OpenWorkareaDb does where it cannot be held or holds more than tables.
Database& openForWork(Context& context, const QString& fileName, WorkareaOpening& opening);

/// Opens, links and upgrades a workarea. When that fails, the workarea that was open before is opened again, the notice
/// gives the reason and names the workarea that this copy goes on in, and the result is false. When that one cannot be
/// opened again either, no workarea is left open or held, and Error tells both reasons and that none is open.
bool switchWorkarea(Context& context, const QString& fileName, const Notice& notice,
                    Upgrade upgrade = Upgrade::Announced);

/// Switches as above to the workarea that has been opened, announcing any upgrade.
bool switchWorkarea(Context& context, WorkareaOpening& opening, const Notice& notice);

/// Switches to the active workarea of the control database, or to the default one when none is active.
/// False, with nothing changed, when the control database lists neither.
bool OpenActiveWorkarea(Context& context, const Notice& notice);

/// Takes the client values from the open workarea's active client, if it has one; from the file that the default
/// workarea's name holds now, where the one open at the login box has been replaced meanwhile.
void readActiveClient(Context& context);

} // namespace vittaram
