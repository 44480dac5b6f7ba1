#include "core/files.h"

#include "core/error.h"

#include <QDir>
#include <QSaveFile>

#include <filesystem>

namespace vittaram {

namespace {

const QString draftEnding = QStringLiteral(".new");
constexpr qint64 chunkSize = 1 << 20;
constexpr int deepestLinks = 40;

[[noreturn]] void fail(const QFileDevice& file, const char* verb)
{
    throw Error(QString("The file %1 cannot be %2: %3")
                    .arg(QDir::toNativeSeparators(knownName(file.fileName())), verb, file.errorString()));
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
        // A write that is cut short gives no reason; the next one meets the full disk and tells it.
        for (qint64 written = 0; written < chunk.size();) {
            const qint64 more = to.write(chunk.constData() + written, chunk.size() - written);
            if (more <= 0)
                fail(to, "written");
            written += more;
        }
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

void replaceFile(const QString& source, const QString& target)
{
    std::error_code error;
    std::filesystem::rename(QFileInfo(source).filesystemFilePath(), QFileInfo(target).filesystemFilePath(), error);
    if (error) {
        throw Error(QString("The file %1 cannot be written: %2")
                        .arg(QDir::toNativeSeparators(target), QString::fromStdString(error.message())));
    }
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(file, "read");
    return file.readAll();
}

QString draftOf(const QString& path)
{
    return path + draftEnding;
}

bool isDraft(const QString& path)
{
    return path.endsWith(draftEnding, Qt::CaseInsensitive);
}

bool isDraftOf(const QString& path, const QString& ending)
{
    return isDraft(path) && knownName(path).endsWith(ending, Qt::CaseInsensitive);
}

QString knownName(const QString& path)
{
    return isDraft(path) ? path.chopped(draftEnding.size()) : path;
}

void removeDrafts(const QString& folder, const QString& pattern)
{
    const QDir directory(folder);
    for (const QString& name : directory.entryList({draftOf(pattern)}, QDir::Files | QDir::Hidden))
        QFile::remove(directory.filePath(name));
}

bool isSameFile(const QString& one, const QString& other)
{
    std::error_code error;
    return std::filesystem::equivalent(QFileInfo(one).filesystemFilePath(), QFileInfo(other).filesystemFilePath(),
                                       error);
}

bool hasOtherNames(const QString& path)
{
    const QFileInfo file(path);
    std::error_code error;
    return file.isSymLink()
           || (file.isFile() && std::filesystem::hard_link_count(file.filesystemFilePath(), error) > 1);
}

QString linkedPath(const QString& path)
{
    QFileInfo file(path);
    for (int depth = 0; file.isSymLink() && depth < deepestLinks; ++depth)
        file.setFile(file.symLinkTarget());
    return file.absoluteFilePath();
}

QString whyNotMade(const QString& path)
{
    QFile file(path);
    if (file.exists())
        return {};
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return file.errorString();
    file.remove();
    return {};
}

} // namespace vittaram
