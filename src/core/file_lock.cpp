#include "core/file_lock.h"

#include "core/error.h"

#include <QDir>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#endif

namespace vittaram {

namespace {

/// Whether another holds the file. The lock over the whole file is the kind that network file systems pass on to
/// the server. Where the system has them, it belongs to this opening of the file, not to the process: two openings in
/// one process exclude each other too, and closing another handle of the file keeps it.
bool isHeldByAnother([[maybe_unused]] QFile& file)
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
        return false;
    return errno == EACCES || errno == EAGAIN;
#else
    return false;
#endif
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
    if (isHeldByAnother(*file))
        return false;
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
