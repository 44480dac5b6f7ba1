#include "context/connections.h"

#include "core/files.h"
#include "core/numbers.h"
#include "data/schema.h"

#include <QDateTime>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSysInfo>

namespace vittaram {

namespace {

/// SQLite would open such a file for reading and complain only at the first entry.
void requireWritable(const QString& path)
{
    const QFileInfo file(path);
    if (file.exists() && !file.isWritable())
        throw DatabaseError(DatabaseError::Kind::ReadOnly, QString("%1 is read-only.").arg(file.fileName()));
}

void provideDefaultWorkarea(Context& context)
{
    const QString path = context.folder.workarea(defaultWorkareaFile);
    if (QFileInfo::exists(path))
        return;
    context.gConn.close();
    makeFolder(context.folder.dataFolder());
    copyFile(context.folder.structureTemplate(), path);
}

/// Why a workarea that another copy holds is refused, naming the computer and the time that the copy has written.
QString openElsewhere(const Context& context, const QString& name, const QString& lockPath)
{
    const QStringList holder = QString::fromUtf8(FileLock::noteOf(lockPath)).split(u'\n');
    const QDateTime since = QDateTime::fromString(holder.value(1), Qt::ISODate);
    const QString where = holder.value(0).isEmpty() || !since.isValid()
                              ? QString()
                              : QString(" (on the computer %1, since %2 %3)")
                                    .arg(holder.value(0), context.shortDate(since.date()), since.toString("hh:mm"));
    return QString("%1 is open in another copy of the program%2. Only one copy at a time can work in a workarea, "
                   "so that nothing entered in one is lost by the other. Please go on in that copy, or close it "
                   "and try again.")
        .arg(name, where);
}

/// Opens a workarea of the data folder and gives back the hold on the one open before, for the caller to let go of
/// once it no longer needs it; nothing where that is the same one. The workarea that was open stays held until this
/// one has opened.
std::optional<FileLock> openWorkarea(Context& context, const QString& fileName)
{
    provideDefaultWorkarea(context);
    const bool exists = QFileInfo(context.folder.workarea(fileName)).isFile();
    const QString name = exists ? fileName : defaultWorkareaFile;
    const QString path = context.folder.workarea(name);

    requireWritable(path);
    requireOwnFile(path);
    std::optional<FileLock> lock = holdWorkarea(context, path);
    if (context.gConn.path() != path) {
        // Not read-only: a file that a power cut left half written can be read only by undoing that write.
        Database workarea(path, context.gDbPassword);
        // The program keeps triggers of its own in a workarea.
        if (const QString refusal = refusalOfHeldBeyondTables(workarea, path); !refusal.isEmpty())
            throw Error(refusal);
        context.gConn.open(path, context.gDbPassword);
    }
    if (lock)
        std::swap(context.workareaLock, *lock);
    context.gDatabaseFile = name;
    return lock;
}

void linkAndUpgrade(Context& context, const Notice& notice)
{
    AttachControlTables(context);
    UpgradeSchema(context.gConn, notice);
}

} // namespace

QString refusalOfHeldBeyondTables(Database& workarea, const QString& path, const std::vector<SchemaEntry>& keptTriggers)
{
    const QStringList held = heldBeyondTables(schemaOf(workarea), keptTriggers);
    return held.isEmpty() ? QString()
                          : "The file " + QDir::toNativeSeparators(path) + ' ' + heldBeyondTablesRefusal(held);
}

QString workareaLockFile(const QString& path)
{
    const QFileInfo workarea(path);
    return workarea.dir().filePath(u'.' + workarea.fileName() + "-lock");
}

std::optional<FileLock> holdWorkarea(const Context& context, const QString& path)
{
    const QString lockPath = workareaLockFile(path);
    if (context.workareaLock.path() == lockPath)
        return std::nullopt;
    FileLock lock;
    const QFileInfo workarea(path);
    // In a folder that nobody may write, no copy can write the workarea either.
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
        throw Error(
            QString("%1 cannot be opened, since this copy of the program cannot keep other copies out of it. %2.")
                .arg(workarea.fileName(), error.message()));
    }
    if (!taken)
        throw Error(openElsewhere(context, workarea.fileName(), lockPath));
    return lock;
}

void requireOwnFile(const QString& path)
{
    if (!hasOtherNames(path))
        return;
    const QFileInfo file(path);
    const QString linked = file.isSymLink() ? QDir::toNativeSeparators(linkedPath(path)) : QString("another file");
    throw Error(QString("%1 is a link to %2. A workarea must be a file of its own.").arg(file.fileName(), linked));
}

void ConvertDbPassword(Context& context)
{
    const QString path = context.folder.workarea(defaultWorkareaFile);
    if (!QFileInfo::exists(path))
        return;
    try {
        // Not while another copy has it open: that copy's opening would be changed under it. This copy holds it from
        // now on.
        if (std::optional<FileLock> lock = holdWorkarea(context, path))
            context.workareaLock = std::move(*lock);
    } catch (const Error&) {
        return;
    }
    try {
        try {
            context.gConn.open(path, context.gDbPassword);
            // Opening the workarea checks only a file that is not open yet: one that does not pass here is closed
            // again, so that the opening refuses it in its turn.
            auto unchecked = qScopeGuard([&] { context.gConn.close(); });
            if (refusalOfHeldBeyondTables(context.gConn, path).isEmpty())
                unchecked.dismiss();
        } catch (const DatabaseError& error) {
            if (error.kind() != DatabaseError::Kind::Unreadable || context.settings.olderDatabasePassword.isEmpty())
                throw;
            Database(path, context.settings.olderDatabasePassword).changePassword(context.gDbPassword);
        }
    } catch (const DatabaseError&) {
        // Whatever is wrong with the file shows again, with its message, when it is opened.
    }
}

void OpenWorkareaDb(Context& context, const QString& fileName)
{
    openWorkarea(context, fileName);
}

void AttachControlTables(Context& context)
{
    requireWritable(context.folder.controlDatabase());
    LinkControlTables(context.gConn, context.folder.controlDatabase(), context.gDbPassword);
    createSavedQueries(context.gConn);
}

bool switchWorkarea(Context& context, const QString& fileName, const Notice& notice, Upgrade upgrade)
{
    const Notice announce = upgrade == Upgrade::Announced ? notice : [](const QString&) {};
    const QString previous = QFileInfo(context.gConn.path()).fileName();
    // This copy holds the workarea that was open until the switch has gone through, and goes on with it when it fails.
    std::optional<FileLock> previousHold;
    QString refusal;
    try {
        previousHold = openWorkarea(context, fileName);
        linkAndUpgrade(context, announce);
        return true;
    } catch (const Error& error) {
        refusal = error.message();
    }
    if (previousHold)
        context.workareaLock = std::move(*previousHold);
    try {
        OpenWorkareaDb(context, previous);
    } catch (const Error& error) {
        // The connection may still be on the workarea that failed, which this copy no longer holds: nothing is left
        // open to be written unguarded, and nothing is held for a workarea that is not open.
        context.gConn.close();
        context.gDatabaseFile.clear();
        context.workareaLock.unlock();
        throw Error(QString("%1 %2 This copy has no workarea open now. %3")
                        .arg(refusal, error.message(), chooseWorkareaAdvice));
    }
    // Told only to go on in another copy, a user would not look for this one's work in another workarea.
    notice(refusal + ' ' + QString("This copy goes on in %1.").arg(context.gDatabaseFile));
    linkAndUpgrade(context, announce);
    return false;
}

bool OpenActiveWorkarea(Context& context, const Notice& notice)
{
    const auto fileName = context.gConnCntrl().scalar<std::optional<QString>>(
        "SELECT Workarea FROM Workarea WHERE Active OR Workarea = ? ORDER BY NOT ifnull(Active, 0), rowid",
        defaultWorkareaFile);
    if (fileName)
        switchWorkarea(context, *fileName, notice);
    return fileName.has_value();
}

void readActiveClient(Context& context)
{
    const std::optional<Row> client = context.gConn.first("SELECT * FROM mstClient WHERE active ORDER BY rowid");
    if (!client)
        return;
    context.gClientID = client->integer("ClientID");
    context.gClientName = client->text("ClientName");
    context.gClientImage = client->text("Image");
    context.gClientStates.clear();
    for (const QString& state : client->text("State").split(u',')) {
        if (isNumber(state))
            context.gClientStates.push_back(leadingInteger(state));
    }
}

} // namespace vittaram
