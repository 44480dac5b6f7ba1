#pragma once

#include <QFile>

#include <memory>
#include <optional>

namespace vittaram {

enum class Locking { Taken, HeldByAnother, NotKept };

/// A lock that excludes every other, or one that others may share but that excludes an exclusive one. One opening of
/// a file that holds either can change it into the other.
enum class LockKind { Exclusive, Shared };

/// Locks bytes of a file through a handle open for writing, against every other opening of the file: where the system
/// has them, the lock belongs to this opening of the file, not to the process, so that two openings in one process
/// exclude each other too, and closing another handle of the file keeps it. A length of 0 reaches to the end of any
/// file. NotKept, said once for each path, on a file system that keeps no locks. Throws Error when the lock cannot be
/// taken for another reason than that another holds it.
Locking lockBytes(int handle, qint64 start, qint64 length, const QString& path, LockKind kind = LockKind::Exclusive);
void unlockBytes(int handle, qint64 start, qint64 length);

/// Whether another opening holds any of the bytes locked, as lockBytes would find them, told without taking them; the
/// handle may be open for reading alone. False on a file system that keeps no locks. Throws Error as lockBytes does.
bool lockedByAnother(int handle, qint64 start, qint64 length, const QString& path);

/// A handle of the file itself at the path, open for reading, and for writing too where asked, so that its bytes can
/// be locked (lockBytes) or told locked (lockedByAnother); -1 where the system locks no files. Throws Error, naming the
/// file and why, when it cannot be opened.
int openForLocking(const QString& path, QIODevice::OpenMode mode);
void closeHandle(int handle);

/// Whether the handle is open on the file that the path names now, not on one moved, deleted or replaced since.
bool isOpenOn(int handle, const QString& path);

/// A lock on a file that the system holds for this process while it keeps the file open, and lets go of when the
/// process ends, however it ends: a copy of the program that was killed, or whose computer lost its power, leaves no
/// lock that shuts anybody out, and no guess from a process number or from the age of a file is needed to tell so.
/// On a shared folder the file server keeps the lock for the computer that holds it, and lets go of it when that
/// computer is gone. The file itself may stay behind; it says only who held it last.
///
/// Only Unix systems lock; elsewhere, and on a file system that keeps no locks, the file is written and nothing is
/// held.
class FileLock
{
public:
    FileLock() = default;
    /// The lock moved from holds nothing and names no file.
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    ~FileLock() = default;

    /// Takes the lock in place of the one held, gives the file the permissions, if any, and writes the note into it;
    /// false, with nothing changed, while another holds it. On a file system that keeps no locks at all the file is
    /// taken all the same, and that is logged once. Throws Error, saying what to do about it, when the file cannot be
    /// written, is not a file of its own (a link, a folder, or a name of a file that has others: that one only once the
    /// lock is taken, since while another holds it no name may go), or cannot be locked for another reason than that
    /// another holds it.
    bool tryLock(const QString& path, const QByteArray& note,
                 std::optional<QFile::Permissions> permissions = std::nullopt);
    void unlock();

    bool isLocked() const { return m_file != nullptr; }
    QString path() const { return m_path; }

    /// Whether another holds the lock at the path. Never makes the file, writes no note and takes nothing. Throws Error
    /// as tryLock does when what stands at the path cannot be locked.
    static bool isHeld(const QString& path);

    /// What the last holder wrote into the file: empty when there is none.
    static QByteArray noteOf(const QString& path);

private:
    std::unique_ptr<QFile> m_file;
    QString m_path;
};

} // namespace vittaram
