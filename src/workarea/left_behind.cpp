#include "workarea/left_behind.h"

#include "context/workarea_hold.h"
#include "core/error.h"
#include "core/file_lock.h"
#include "core/files.h"
#include "core/noted_drafts.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

namespace vittaram {

namespace {

/// How long a copy that starts waits for one that is removing what was left.
constexpr int longestWaitMs = 10'000;
const QString lockEnding = QStringLiteral("-lock");

/// Only while no other copy runs, which could be writing any of them.
void removeLeftBehind(const ProgramFolder& folder)
{
    // A backup is written as a draft beside the file that the user names, a workarea unless the user named another.
    removeDrafts(folder.backupFolder(), "*.vrd");
    // An export is written as a draft beside the file in the folder that the user chose, which only its note names.
    removeNotedDrafts(folder.draftNotesFolder(), exportFileEnding);
    const QDir data(folder.dataFolder());
    for (const QString& name : data.entryList({".*" + lockEnding}, QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        const QString lock = data.filePath(name);
        const QString workarea = data.filePath(name.mid(1).chopped(lockEnding.size()));
        if (workareaLockFile(workarea) == lock && !QFileInfo::exists(workarea) && !FileLock::isHeld(lock))
            QFile::remove(lock);
    }
}

} // namespace

ProgramRun::ProgramRun(const ProgramFolder& folder)
    : m_file(std::make_unique<QFile>(folder.runLockFile()))
{
    const QString path = m_file->fileName();
    // One that may only read the file, on a folder that others share, still tells them that it runs.
    const bool writable = m_file->open(QIODevice::ReadWrite);
    if (!writable && !m_file->open(QIODevice::ReadOnly)) {
        qWarning().noquote() << QString(
                                    "%1 cannot be opened (%2), so other copies of the program cannot tell that this "
                                    "one runs, and what a copy that was killed left stays.")
                                    .arg(QDir::toNativeSeparators(path), m_file->errorString());
        m_file.reset();
        return;
    }
    const int handle = m_file->handle();
    try {
        if (writable && lockBytes(handle, 0, 0, path, LockKind::Exclusive) == Locking::Taken) {
            // What cannot be removed stays; the lock that others wait for is shared all the same.
            try {
                removeLeftBehind(folder);
            } catch (const Error& error) {
                qWarning().noquote() << error.message();
            }
        }
        const QDeadlineTimer deadline(longestWaitMs);
        while (lockBytes(handle, 0, 0, path, LockKind::Shared) == Locking::HeldByAnother && !deadline.hasExpired())
            QThread::msleep(20);
    } catch (const Error& error) {
        qWarning().noquote() << error.message();
    }
}

ProgramRun::~ProgramRun() = default;

} // namespace vittaram
