#pragma once

#include "core/file_lock.h"
#include "data/database.h"

#include <optional>

namespace vittaram {

struct Context;

/// The file beside a workarea whose note names the computer of the copy of the program that holds that workarea, and
/// since when. Where the system hides files, it is hidden.
QString workareaLockFile(const QString& path);

/// A copy of the program's hold on a workarea. Two copies in one workarea would each write back what it had read over
/// what the other had saved, and both would say that all was saved: so a copy holds the workarea that it works in,
/// from before it reads a row of it, and every other copy is refused it, told which computer holds it and since when.
///
/// The hold is on the workarea's own file, through the connection that has it open (Database::holdFile), which no
/// deletion of another file can undo, and on the lock file beside it, which bears the note and also keeps the name of
/// the workarea, such as while its file is replaced or moved. The system lets go of both when the copy ends, however
/// it ends. The one that the copy works in is Context::workareaHold.
class WorkareaHold
{
public:
    WorkareaHold() = default;

    /// Holds the workarea open on the connection for this copy to work in; where this copy holds it already, the hold
    /// moves here from Context::workareaHold. Throws Error, naming the workarea, while another copy has it open or when
    /// it cannot be held; the connection then holds nothing, and the note is as the holder wrote it.
    static WorkareaHold ofOpening(Context& context, Database& connection);
    /// Holds the name of a workarea that no connection of this copy has open, while its file is made, replaced or
    /// moved; nothing where this copy works in it. Throws Error as ofOpening does, also while another copy works in
    /// the file there that opens with the password, whose lock file is gone.
    static WorkareaHold ofName(const Context& context, const QString& path);
    /// Why the workarea at the path is held by another copy, as ofName would refuse it, without making a lock file
    /// where there is none: nothing while this copy works in it or none holds it.
    static std::optional<QString> refusalWhileHeld(const Context& context, const QString& path);

    bool holds(const QString& path) const { return !m_path.isEmpty() && m_path == path; }
    /// Lets go of the workarea, and of the file on the connection that has it open.
    void letGo(Database& connection);
    /// Lets go of a workarea that was refused once held, whose connection has closed: the lock file goes too where
    /// this hold made it, so that a file that never became a workarea leaves nothing beside it.
    void withdraw();

private:
    /// Takes the lock file, noting whether it had to be made.
    void takeName(const Context& context, const QString& path);

    QString m_path;
    FileLock m_lockFile;
    bool m_madeLockFile = false;
};

} // namespace vittaram
