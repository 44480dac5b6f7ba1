#include "core/files.h"

#include "core/error.h"

#include <QDir>
#include <QSaveFile>

namespace vittaram {

namespace {

constexpr qint64 chunkSize = 1 << 20;

[[noreturn]] void fail(const QFileDevice& file, const char* verb)
{
    throw Error(QString("The file %1 cannot be %2: %3")
                    .arg(QDir::toNativeSeparators(file.fileName()), verb, file.errorString()));
}

} // namespace

void makeFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        throw Error(QString("The folder %1 cannot be made.").arg(QDir::toNativeSeparators(path)));
}

void writePrivateFile(const QString& path, const QByteArray& content)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)
        || file.write(content) != content.size() || !file.commit())
        fail(file, "written");
}

void copyFile(const QString& source, const QString& target)
{
    QFile from(source);
    if (!from.open(QIODevice::ReadOnly))
        fail(from, "read");
    QSaveFile to(target);
    if (!to.open(QIODevice::WriteOnly))
        fail(to, "written");

    while (!from.atEnd()) {
        const QByteArray chunk = from.read(chunkSize);
        if (chunk.isEmpty())
            fail(from, "read");
        if (to.write(chunk) != chunk.size())
            fail(to, "written");
    }
    if (!to.commit())
        fail(to, "written");
}

void moveFile(const QString& source, const QString& target)
{
    QFile file(source);
    if (!file.rename(target))
        fail(file, "moved");
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(file, "read");
    return file.readAll();
}

} // namespace vittaram
