#include "workarea/workarea_files.h"

#include "context/connections.h"
#include "core/characters.h"
#include "core/files.h"
#include "data/transaction.h"

#include <QScopeGuard>

namespace vittaram {

namespace {

const QString workareaEnding = QStringLiteral(".vrd");
constexpr double oldestUsableVersion = 1.3;

const QString journalEnding = QStringLiteral("-journal");

/// What a power cut leaves beside a file. The next opening undoes the unfinished write with it.
QString journalOf(const QString& path)
{
    return path + journalEnding;
}

/// The longest name that SQLite gives a file beside a database: the journal of a transaction over several files.
QString longestCompanionOf(const QString& path)
{
    return path + "-mj" + QString(9, u'0');
}

bool holdsFile(const QString& folder, const QString& path)
{
    const QDir directory(folder);
    const QStringList names = directory.entryList(QDir::Files | QDir::Hidden | QDir::System);
    return std::ranges::any_of(names, [&](const QString& name) { return isSameFile(path, directory.filePath(name)); });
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

std::optional<Refusal> refuseWorkareaName(const QString& name)
{
    if (name.isEmpty())
        return Refusal{"Please enter a name for the workarea.", applicationTitle};
    if (name.contains(u'.'))
        return Refusal{workareaDotRefusal, applicationTitle};
    static const QString unsafe = QStringLiteral("/\\:*?\"<>|");
    const QString refused = refusedCharacters(name, [](char32_t character) {
        return !QChar::isPrint(character) || (character < 128 && unsafe.contains(QChar(character)));
    });
    if (!refused.isEmpty())
        return Refusal{"A workarea name cannot hold " + refused + ".", applicationTitle};
    if (name.front().isSpace() || name.back().isSpace())
        return Refusal{"A workarea name cannot begin or end with a blank.", applicationTitle};
    return std::nullopt;
}

std::optional<Refusal> addWorkarea(const Context& context, const QString& name)
{
    if (std::optional<Refusal> refusal = refuseWorkareaName(name))
        return refusal;

    const QString path = context.folder.workarea(name + workareaEnding);
    if (QFileInfo::exists(path))
        return Refusal{"File exists", "VR"};
    makeFolder(context.folder.dataFolder());
    if (std::optional<Refusal> refusal = refuseNewWorkarea(context, path))
        return refusal;
    makeEmptyWorkarea(context, path);
    return std::nullopt;
}

std::optional<Refusal> refuseNewWorkarea(const Context& context, const QString& path)
{
    try {
        requireOwnFile(path);
    } catch (const Error& error) {
        return Refusal{error.message(), "VR"};
    }
    const QString name = QFileInfo(path).fileName();
    // The journal of a file would be played into it at its next opening.
    if (name.endsWith(journalEnding, Qt::CaseInsensitive)) {
        return Refusal{
            QDir::toNativeSeparators(path)
                + " is a file of the program, and a workarea cannot take its place. Please choose another name.",
            "VR"};
    }
    if (!name.endsWith(workareaEnding))
        return Refusal{QString("The name of a workarea's file ends in %1.").arg(workareaEnding), "VR"};
    if (std::optional<Refusal> refusal = refuseWorkareaName(name.chopped(workareaEnding.size())))
        return refusal;
    for (const QString& other : QDir(context.folder.dataFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (other != name && other.compare(name, Qt::CaseInsensitive) == 0) {
            return Refusal{
                QString("%1 exists. The name of a workarea must differ from it in more than letter case.").arg(other),
                "VR"};
        }
    }
    if (const QString reason = whyNotMade(longestCompanionOf(path)); !reason.isEmpty()) {
        return Refusal{QString("A workarea cannot be named %1: the journal that goes with it cannot be made (%2).")
                           .arg(name, reason),
                       "VR"};
    }
    // Not one that another copy has open. The name of its lock file, shorter than the journal's, can be made, and is
    // made only with the workarea.
    if (const std::optional<QString> held = WorkareaHold::refusalWhileHeld(context, path))
        return Refusal{*held, "VR"};
    return std::nullopt;
}

void makeEmptyWorkarea(const Context& context, const QString& path)
{
    // Another copy that had it open would go on writing into the file replaced.
    WorkareaHold held = WorkareaHold::ofName(context, path);
    try {
        copyDatabase(context.folder.structureTemplate(), path);
    } catch (const Error&) {
        // A workarea that is never made leaves nothing behind.
        held.withdraw();
        throw;
    }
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
    // Another copy that has it open would go on writing into the moved file.
    const WorkareaHold held = WorkareaHold::ofName(context, path);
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

bool isInstallationFile(const Context& context, const QString& path)
{
    QString file = linkedPath(path);
    // A journal would be played into the database beside it at its next opening.
    if (file.endsWith(journalEnding))
        file.chop(journalEnding.size());
    return holdsFile(context.folder.path(), file) || holdsFile(context.folder.dataFolder(), file);
}

QString faultOfWorkarea(Context& context, const QString& path, WorkareaOpening& opening)
{
    try {
        requireOwnFile(path);
    } catch (const Error& error) {
        return error.message();
    }
    QString refusal;
    try {
        Database& file = openForWork(context, QFileInfo(path).fileName(), opening);
        if (file.exists("SELECT 1 FROM VersionData WHERE Version >= ?", oldestUsableVersion))
            return {};
        refusal = QString("The file %1 is no workarea of this program, or one too old to be brought up to date.")
                      .arg(QDir::toNativeSeparators(path));
    } catch (const Error& error) {
        // Whatever keeps the file from being opened for work: it cannot be read, holds more than tables, or is held.
        refusal = error.message();
    }
    opening.connection.close();
    opening.hold.withdraw();
    return refusal;
}

void markWorkareaActive(Context& context, const QString& fileName)
{
    const bool isDefault = fileName == defaultWorkareaFile;
    Database& gConnCntrl = context.gConnCntrl();
    Transaction transaction(gConnCntrl);
    // Compared exactly: a name that differs only in case is another file.
    gConnCntrl.run("DELETE FROM Workarea WHERE Workarea IS NOT ? COLLATE BINARY", defaultWorkareaFile);
    const int defaultRows = gConnCntrl.run("UPDATE Workarea SET Active = ?", isDefault);
    if (!isDefault || defaultRows == 0)
        gConnCntrl.insert("Workarea", {{"Workarea", fileName}, {"Active", true}});
    transaction.commit();
}

void backUpWorkarea(Context& context, const QString& target)
{
    // The copy is made and checked beside the target, so that an earlier backup stays until a sound one replaces it.
    const QString file = linkedPath(target);
    const QString draft = draftOf(file);
    QFile::remove(draft);
    const auto removeDraft = qScopeGuard([&] { QFile::remove(draft); });
    {
        // Nothing is written: the transaction only keeps other programs from changing the file meanwhile.
        const Transaction lock(context.gConn);
        if (!context.gConn.isSound()) {
            throw Error(QString("%1 is damaged, so it was not backed up. Please go back to an earlier backup.")
                            .arg(context.gDatabaseFile));
        }
        try {
            copyDatabase(context.gConn.path(), draft);
        } catch (const Error& error) {
            // The user knows the copy by the name that they chose.
            throw Error(
                QString(error.message()).replace(QDir::toNativeSeparators(draft), QDir::toNativeSeparators(target)));
        }
    }
    if (!isSoundFile(draft, context.gDbPassword)) {
        throw Error(QString("The copy onto %1 came out damaged, so it was not kept; a file that was there is as it "
                            "was. The disk may be faulty: please back up onto another disk.")
                        .arg(QDir::toNativeSeparators(target)));
    }
    QFile::remove(journalOf(file));
    replaceFile(draft, file);
}

} // namespace vittaram
