#include "core/file_lock.h"

#include "core/error.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <utility>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vittaram {

namespace {

QString cannotBeWritten(const QString& path, const QString& reason)
{
    return QString("The file %1 cannot be written: %2").arg(QDir::toNativeSeparators(path), reason);
}

#ifdef Q_OS_UNIX
QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

/// Why what stands in the lock file's place cannot be opened as one, and what to do about it.
QString cannotBeOpened(const QString& path, int error)
{
    const QFileInfo found(path);
    const QString shown = QDir::toNativeSeparators(path);
    const QString madeAgain = "the program makes the lock file again";
    if (error == ELOOP && found.isSymLink())
        return QString("The lock file %1 is a link to %2. Once the link is deleted, %3")
            .arg(shown, found.exists() ? "another file" : "a file that is not there", madeAgain);
    if (error == EISDIR)
        return QString("The lock file %1 is a folder. Once that folder is moved elsewhere, %2").arg(shown, madeAgain);
    if (error == EACCES || error == EPERM)
        return cannotBeWritten(path, systemError(error)) + ". Whoever may change that file can let every user write it";
    return cannotBeWritten(path, systemError(error));
}

/// The file is refused for a second name only once it is locked: while another copy holds it, deleting this name, as
/// the refusal advises, would let the next copy in beside that one, so only the lock's own refusal is given then.
void requireOneName(const QFile& file, const QString& path)
{
    struct stat status = {};
    if (fstat(file.handle(), &status) != 0)
        throw Error(cannotBeWritten(path, systemError(errno)));
    if (status.st_nlink > 1)
        throw Error(QString("The lock file %1 is another name of a file that has more names. Once this name is "
                            "deleted, the program makes the lock file again")
                        .arg(QDir::toNativeSeparators(path)));
}
#endif

enum class Creation { Make, OnlyExisting };

/// Opens the lock file itself, never a file that a link in its place leads to: whoever may write a shared folder may
/// put one there, and writing the note would cut that file short. Null for a file that is not there and not made.
std::unique_ptr<QFile> openOwnFile(const QString& path, Creation creation = Creation::Make)
{
    auto file = std::make_unique<QFile>();
#ifdef Q_OS_UNIX
    const int made = creation == Creation::Make ? O_CREAT : 0;
    const int handle = ::open(QFile::encodeName(path).constData(), O_RDWR | made | O_NOFOLLOW | O_CLOEXEC,
                              S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH);
    if (handle < 0 && errno == ENOENT && creation == Creation::OnlyExisting)
        return nullptr;
    if (handle < 0)
        throw Error(cannotBeOpened(path, errno));
    struct stat status = {};
    QString refusal;
    if (fstat(handle, &status) != 0)
        refusal = cannotBeWritten(path, systemError(errno));
    else if (!S_ISREG(status.st_mode))
        refusal = QString("The lock file %1 is not a plain file. Once it is deleted, the program makes it again")
                      .arg(QDir::toNativeSeparators(path));
    else if (!file->open(handle, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle))
        refusal = cannotBeWritten(path, file->errorString());
    if (!refusal.isEmpty()) {
        ::close(handle);
        throw Error(refusal);
    }
#else
    file->setFileName(path);
    if (creation == Creation::OnlyExisting && !file->exists())
        return nullptr;
    if (!file->open(QIODevice::ReadWrite))
        throw Error(cannotBeWritten(path, file->errorString()));
#endif
    return file;
}

/// Through the file that is open, not its name, which might lead elsewhere by now. Only the owner of a file may change
/// its permissions; for anybody else they stay as they are.
void setPermissions(QFile& file, QFile::Permissions permissions)
{
#ifdef Q_OS_UNIX
    constexpr std::pair<QFile::Permissions, mode_t> modes[] = {
        {QFile::ReadOwner | QFile::ReadUser, S_IRUSR},
        {QFile::WriteOwner | QFile::WriteUser, S_IWUSR},
        {QFile::ExeOwner | QFile::ExeUser, S_IXUSR},
        {QFile::ReadGroup, S_IRGRP},
        {QFile::WriteGroup, S_IWGRP},
        {QFile::ExeGroup, S_IXGRP},
        {QFile::ReadOther, S_IROTH},
        {QFile::WriteOther, S_IWOTH},
        {QFile::ExeOther, S_IXOTH},
    };
    mode_t mode = 0;
    for (const auto& [permission, bits] : modes) {
        if (permissions & permission)
            mode |= bits;
    }
    static_cast<void>(fchmod(file.handle(), mode));
#else
    file.setPermissions(permissions);
#endif
}

/// Said once for each file, since it is taken again and again.
void tellNotKept(const QString& path)
{
    static QSet<QString> told;
    if (told.contains(path))
        return;
    told.insert(path);
    qWarning().noquote() << QString("The file system that holds %1 keeps no locks, so nothing keeps another program "
                                    "from taking it at the same time.")
                                .arg(QDir::toNativeSeparators(path));
}

#ifdef Q_OS_UNIX
#ifdef F_OFD_SETLK
constexpr int setLock = F_OFD_SETLK;
#else
constexpr int setLock = F_SETLK;
#endif

struct flock bytes(short type, qint64 start, qint64 length)
{
    struct flock range = {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = static_cast<off_t>(start);
    range.l_len = static_cast<off_t>(length);
    return range;
}
#endif

} // namespace

/// The lock of a range is the kind that network file systems pass on to the server.
Locking lockBytes([[maybe_unused]] int handle, [[maybe_unused]] qint64 start, [[maybe_unused]] qint64 length,
                  const QString& path, [[maybe_unused]] LockKind kind)
{
#ifdef Q_OS_UNIX
    struct flock range = bytes(kind == LockKind::Shared ? F_RDLCK : F_WRLCK, start, length);
    if (fcntl(handle, setLock, &range) == 0)
        return Locking::Taken;
    const int error = errno;
    if (error == EACCES || error == EAGAIN)
        return Locking::HeldByAnother;
    if (error == ENOLCK) {
        tellNotKept(path);
        return Locking::NotKept;
    }
    throw Error(QString("The file %1 cannot be locked: %2").arg(QDir::toNativeSeparators(path), systemError(error)));
#else
    tellNotKept(path);
    return Locking::NotKept;
#endif
}

void unlockBytes([[maybe_unused]] int handle, [[maybe_unused]] qint64 start, [[maybe_unused]] qint64 length)
{
#ifdef Q_OS_UNIX
    struct flock range = bytes(F_UNLCK, start, length);
    static_cast<void>(fcntl(handle, setLock, &range));
#endif
}

bool lockedByAnother([[maybe_unused]] int handle, [[maybe_unused]] qint64 start, [[maybe_unused]] qint64 length,
                     [[maybe_unused]] const QString& path)
{
#ifdef Q_OS_UNIX
#ifdef F_OFD_GETLK
    constexpr int getLock = F_OFD_GETLK;
#else
    constexpr int getLock = F_GETLK;
#endif
    struct flock range = bytes(F_WRLCK, start, length);
    if (fcntl(handle, getLock, &range) == 0)
        return range.l_type != F_UNLCK;
    if (errno == ENOLCK)
        return false;
    throw Error(QString("The file %1 cannot be locked: %2").arg(QDir::toNativeSeparators(path), systemError(errno)));
#else
    return false;
#endif
}

int openForLocking([[maybe_unused]] const QString& path, [[maybe_unused]] QIODevice::OpenMode mode)
{
#ifdef Q_OS_UNIX
    const int access = mode.testFlag(QIODevice::WriteOnly) ? O_RDWR : O_RDONLY;
    const int handle = ::open(QFile::encodeName(path).constData(), access | O_CLOEXEC);
    if (handle < 0) {
        throw Error(
            QString("The file %1 cannot be opened: %2").arg(QDir::toNativeSeparators(path), systemError(errno)));
    }
    return handle;
#else
    return -1;
#endif
}

void closeHandle([[maybe_unused]] int handle)
{
#ifdef Q_OS_UNIX
    if (handle >= 0)
        ::close(handle);
#endif
}

bool isOpenOn([[maybe_unused]] int handle, [[maybe_unused]] const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat open = {};
    struct stat named = {};
    return fstat(handle, &open) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0
           && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
#else
    return true;
#endif
}

FileLock::FileLock(FileLock&& other) noexcept
    : m_file(std::move(other.m_file))
    , m_path(std::exchange(other.m_path, QString()))
{
}

FileLock& FileLock::operator=(FileLock&& other) noexcept
{
    if (this != &other) {
        m_file = std::move(other.m_file);
        m_path = std::exchange(other.m_path, QString());
    }
    return *this;
}

bool FileLock::tryLock(const QString& path, const QByteArray& note, std::optional<QFile::Permissions> permissions)
{
    if (path == this->path())
        return true;
    std::unique_ptr<QFile> file = openOwnFile(path);
    if (lockBytes(file->handle(), 0, 0, path) == Locking::HeldByAnother)
        return false;
#ifdef Q_OS_UNIX
    requireOneName(*file, path);
#endif
    if (permissions)
        setPermissions(*file, *permissions);
    if (!file->resize(0) || file->write(note) != note.size() || !file->flush())
        throw Error(cannotBeWritten(path, file->errorString()));
    m_file = std::move(file);
    m_path = path;
    return true;
}

void FileLock::unlock()
{
    // Closing the file lets go of the lock.
    m_file.reset();
    m_path.clear();
}

bool FileLock::isHeld(const QString& path)
{
    const std::unique_ptr<QFile> file = openOwnFile(path, Creation::OnlyExisting);
    // Closing the file lets go of the lock that was taken to tell.
    return file && lockBytes(file->handle(), 0, 0, path) == Locking::HeldByAnother;
}

QByteArray FileLock::noteOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace vittaram
