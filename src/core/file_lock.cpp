#include "core/file_lock.h"

#include "core/error.h"

#include <QDebug>
#include <QDir>
#include <QSet>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#endif

namespace vittaram {

namespace {

enum class Locking { Taken, HeldByAnother, NotKept };

/// The lock over the whole file is the kind that network file systems pass on to the server. Where the system has
/// them, it belongs to this opening of the file, not to the process: two openings in one process exclude each other
/// too, and closing another handle of the file keeps it.
Locking lockWhole([[maybe_unused]] QFile& file)
{
#ifdef Q_OS_UNIX
#ifdef F_OFD_SETLK
    constexpr int setLock = F_OFD_SETLK;
#else
    constexpr int setLock = F_SETLK;
#endif
    struct flock whole = {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (fcntl(file.handle(), setLock, &whole) == 0)
        return Locking::Taken;
    const int error = errno;
    if (error == EACCES || error == EAGAIN)
        return Locking::HeldByAnother;
    if (error == ENOLCK)
        return Locking::NotKept;
    throw Error(QString("The file %1 cannot be locked: %2")
                    .arg(QDir::toNativeSeparators(file.fileName()), QString::fromLocal8Bit(std::strerror(error))));
#else
    return Locking::NotKept;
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

} // namespace

bool FileLock::tryLock(const QString& path, const QByteArray& note)
{
    if (path == this->path())
        return true;
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadWrite)) {
        throw Error(
            QString("The file %1 cannot be written: %2").arg(QDir::toNativeSeparators(path), file->errorString()));
    }
    switch (lockWhole(*file)) {
    case Locking::Taken:
        break;
    case Locking::HeldByAnother:
        return false;
    case Locking::NotKept:
        tellNotKept(path);
        break;
    }
    if (!file->resize(0) || file->write(note) != note.size() || !file->flush()) {
        throw Error(
            QString("The file %1 cannot be written: %2").arg(QDir::toNativeSeparators(path), file->errorString()));
    }
    m_file = std::move(file);
    return true;
}

void FileLock::unlock()
{
    // Closing the file lets go of the lock.
    m_file.reset();
}

QByteArray FileLock::noteOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace vittaram
