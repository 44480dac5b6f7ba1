#include "workarea/workarea_files.h"

#include "core/files.h"
#include "data/transaction.h"

#include <QRegularExpression>

namespace vittaram {

namespace {

const QString workareaEnding = QStringLiteral(".vrd");
constexpr double oldestUsableVersion = 1.3;

bool isSameFile(const QString& one, const QString& other)
{
    const QString resolved = QFileInfo(one).canonicalFilePath();
    return !resolved.isEmpty() && resolved == QFileInfo(other).canonicalFilePath();
}

/// What a power cut leaves beside a file. The next opening undoes the unfinished write with it.
QString journalOf(const QString& path)
{
    return path + "-journal";
}

/// The journal of the replaced file would be played into the copy and ruin it.
void copyDatabase(const QString& source, const QString& target)
{
    copyFile(source, target);
    QFile::remove(journalOf(target));
}

} // namespace

QStringList otherWorkareas(const Context& context)
{
    makeFolder(context.folder.dataFolder());
    const QStringList reserved{defaultWorkareaFile, QFileInfo(context.folder.controlDatabase()).fileName()};
    QStringList names = QDir(context.folder.dataFolder()).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    names.removeIf([&](const QString& name) {
        return !name.endsWith(workareaEnding) || reserved.contains(name, Qt::CaseInsensitive)
               || isVitalFile(context, context.folder.workarea(name));
    });
    return names;
}

std::optional<Refusal> addWorkarea(const Context& context, const QString& name)
{
    static const QRegularExpression unsafe(R"([/\\:*?"<>|\p{Cc}]|\.\.)");
    if (name.contains(unsafe))
        return Refusal{"Invalid Workarea", "VR"};

    const QString path = context.folder.workarea(name + workareaEnding);
    if (QFileInfo::exists(path))
        return Refusal{"File exists", "VR"};
    makeFolder(context.folder.dataFolder());
    makeEmptyWorkarea(context, path);
    return std::nullopt;
}

void makeEmptyWorkarea(const Context& context, const QString& path)
{
    copyDatabase(context.folder.structureTemplate(), path);
}

QString retireWorkarea(const Context& context, const QString& fileName)
{
    makeFolder(context.folder.deletedFolder());
    const QDir folder(context.folder.deletedFolder());
    const QString stem = fileName.chopped(workareaEnding.size()) + context.clock.today().toString(u"yyyyMMdd");
    QString movedName = stem + workareaEnding;
    for (int copy = 2; folder.exists(movedName); ++copy)
        movedName = stem + u'_' + QString::number(copy) + workareaEnding;
    const QString path = context.folder.workarea(fileName);
    moveFile(path, folder.filePath(movedName));
    if (QFileInfo::exists(journalOf(path)))
        moveFile(journalOf(path), journalOf(folder.filePath(movedName)));
    return movedName;
}

bool liesInDataFolder(const Context& context, const QString& path)
{
    return isSameFile(QFileInfo(path).path(), context.folder.dataFolder());
}

bool isVitalFile(const Context& context, const QString& path)
{
    return isSameFile(path, context.gConn.path()) || isSameFile(path, context.folder.controlDatabase())
           || isSameFile(path, context.folder.structureTemplate());
}

bool isUsableWorkarea(const Context& context, const QString& path)
{
    try {
        // Not read-only: a file that a power cut left half written can be read only by undoing that write.
        return Database(path, context.gDbPassword)
            .exists("SELECT 1 FROM VersionData WHERE Version >= ?", oldestUsableVersion);
    } catch (const DatabaseError&) {
        return false;
    }
}

void markWorkareaActive(Database& gConn, const QString& fileName)
{
    const bool isDefault = fileName == defaultWorkareaFile;
    Transaction transaction(gConn);
    // Compared exactly: a name that differs only in case is another file.
    gConn.run("DELETE FROM Workarea WHERE Workarea IS NOT ? COLLATE BINARY", defaultWorkareaFile);
    const int defaultRows = gConn.run("UPDATE Workarea SET Active = ?", isDefault);
    if (!isDefault || defaultRows == 0)
        gConn.insert("Workarea", {{"Workarea", fileName}, {"Active", true}});
    transaction.commit();
}

void backUpWorkarea(Context& context, const QString& target)
{
    // Nothing is written: the transaction only keeps other programs from changing the file during the copy.
    const Transaction lock(context.gConn);
    copyDatabase(context.gConn.path(), target);
}

} // namespace vittaram
