#include "context/workarea_hold.h"

#include "context/context.h"
#include "core/error.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <utility>

namespace vittaram {

namespace {

/// Why a workarea that another copy holds is refused, naming the computer and the time that the copy has written.
QString openElsewhere(const Context& context, const QString& path)
{
    const QStringList holder = QString::fromUtf8(FileLock::noteOf(workareaLockFile(path))).split(u'\n');
    const QDateTime since = QDateTime::fromString(holder.value(1), Qt::ISODate);
    const QString where = holder.value(0).isEmpty() || !since.isValid()
                              ? QString()
                              : QString(" (on the computer %1, since %2 %3)")
                                    .arg(holder.value(0), context.shortDate(since.date()), since.toString("hh:mm"));
    return QString("%1 is open in another copy of the program%2. Only one copy at a time can work in a workarea, "
                   "so that nothing entered in one is lost by the other. Please go on in that copy, or close it "
                   "and try again.")
        .arg(QFileInfo(path).fileName(), where);
}

QString cannotKeepOthersOut(const QString& path, const QString& reason)
{
    return QString("%1 cannot be opened, since this copy of the program cannot keep other copies out of it. %2.")
        .arg(QFileInfo(path).fileName(), reason);
}

/// Whether another copy works in the workarea at the path, as its own file tells, also once its lock file is gone. The
/// file is not opened as a database, so this costs no derivation of its key.
bool isWorkedInElsewhere(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return false;
    try {
        return Database::isHeldElsewhere(path);
    } catch (const Error&) {
        return false;
    }
}

/// Takes the lock file of a workarea and writes the note into it. Nothing is taken in a folder that nobody may write,
/// where no copy can write the workarea either.
FileLock takeLockFile(const Context& context, const QString& path)
{
    const QString lockPath = workareaLockFile(path);
    FileLock lock;
    const QFileInfo workarea(path);
    if (!QFileInfo::exists(lockPath) && !QFileInfo(workarea.path()).isWritable())
        return lock;
    const QString note = QSysInfo::machineHostName() + u'\n' + context.clock.now().toString(Qt::ISODate);
    // Whoever may write the workarea may hold it, also once its permissions have changed; its owner always may. Only
    // the owner of the file can change its permissions, which the others find as the owner left them.
    const std::optional<QFile::Permissions> permissions =
        workarea.exists() ? std::optional(workarea.permissions() | QFile::ReadOwner | QFile::WriteOwner) : std::nullopt;
    bool taken = false;
    try {
        taken = lock.tryLock(lockPath, note.toUtf8(), permissions);
    } catch (const Error& error) {
        throw Error(cannotKeepOthersOut(path, error.message()));
    }
    if (!taken)
        throw Error(openElsewhere(context, path));
    return lock;
}

} // namespace

QString workareaLockFile(const QString& path)
{
    const QFileInfo workarea(path);
    return workarea.dir().filePath(u'.' + workarea.fileName() + "-lock");
}

WorkareaHold WorkareaHold::ofOpening(Context& context, Database& connection)
{
    const QString path = connection.path();
    Locking locking = Locking::NotKept;
    try {
        locking = connection.holdFile();
    } catch (const Error& error) {
        throw Error(cannotKeepOthersOut(path, error.message()));
    }
    if (locking == Locking::HeldByAnother)
        throw Error(openElsewhere(context, path));
    // NotKept only on a file system that keeps no locks at all, as its lock file is taken there, which is logged.
    if (context.workareaHold.holds(path)) {
        WorkareaHold moved = std::exchange(context.workareaHold, WorkareaHold());
        // Its lock file has stood beside a workarea that this copy has worked in.
        moved.m_madeLockFile = false;
        return moved;
    }
    // Only now: the note that the lock file bears names the holder of the file.
    WorkareaHold hold;
    try {
        hold.takeName(context, path);
    } catch (const Error&) {
        connection.letGoOfFile();
        throw;
    }
    return hold;
}

WorkareaHold WorkareaHold::ofName(const Context& context, const QString& path)
{
    WorkareaHold hold;
    if (context.workareaHold.holds(path))
        return hold;
    if (isWorkedInElsewhere(path))
        throw Error(openElsewhere(context, path));
    hold.takeName(context, path);
    return hold;
}

void WorkareaHold::takeName(const Context& context, const QString& path)
{
    const bool hadLockFile = QFileInfo::exists(workareaLockFile(path));
    m_lockFile = takeLockFile(context, path);
    m_madeLockFile = !hadLockFile;
    m_path = path;
}

std::optional<QString> WorkareaHold::refusalWhileHeld(const Context& context, const QString& path)
{
    if (context.workareaHold.holds(path))
        return std::nullopt;
    try {
        if (!FileLock::isHeld(workareaLockFile(path)) && !isWorkedInElsewhere(path))
            return std::nullopt;
    } catch (const Error& error) {
        return cannotKeepOthersOut(path, error.message());
    }
    return openElsewhere(context, path);
}

void WorkareaHold::letGo(Database& connection)
{
    if (connection.path() == m_path)
        connection.letGoOfFile();
    m_lockFile.unlock();
    m_path.clear();
    m_madeLockFile = false;
}

void WorkareaHold::withdraw()
{
    // Removed while it is still held, so that no other copy has taken it meanwhile.
    if (m_madeLockFile)
        QFile::remove(workareaLockFile(m_path));
    m_lockFile.unlock();
    m_path.clear();
    m_madeLockFile = false;
}

} // namespace vittaram
