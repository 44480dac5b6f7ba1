#include "context/connections.h"

#include "core/files.h"
#include "core/numbers.h"
#include "data/schema.h"
#include "data/schema_upgrade.h"

#include <QFileInfo>

#include <functional>
#include <optional>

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
    // A connection that still has the file open would go on in the one deleted.
    if (context.gConn.path() == path) {
        context.workareaHold.letGo(context.gConn);
        context.gConn.close();
    }
    makeFolder(context.folder.dataFolder());
    copyFile(context.folder.structureTemplate(), path);
}

/// What the program itself makes of a workarea upgraded to the version that it records, beside what it makes of a new
/// one: one for each version that it may have been upgraded from, a new workarea's and none, each with the control
/// database's changes up to the version recorded; none where it records no version above the first. The control
/// database is linked for them, as the upgrade that follows the check links it. Reading the version runs nothing that
/// the file holds: a trigger would run only on a write.
std::vector<const std::vector<SchemaEntry>*> upgradedSchemasOf(Context& context, Database& workarea)
{
    std::optional<double> version;
    try {
        version = workarea.scalar<std::optional<double>>("SELECT Version FROM main.VersionData");
    } catch (const DatabaseError&) {
        // Without a version it has had no change.
    }
    if (!version || *version <= firstVersion)
        return {};
    if (!workarea.isAttached("control")) {
        requireWritable(context.folder.controlDatabase());
        workarea.attach(context.folder.controlDatabase(), "control", context.gDbPassword);
    }
    return {&upgradedWorkareaSchema(workarea, newWorkareaVersion(), *version),
            &upgradedWorkareaSchema(workarea, firstVersion, *version)};
}

/// The engine runs what else a schema holds as it reads, so this is asked of a workarea before a row of it is read.
void requireOnlyTables(Context& context, Database& workarea, const QString& path)
{
    // The program keeps triggers of its own in a workarea. What its upgrade changed is asked only of a workarea that
    // differs from a new one, so that most openings link nothing for it.
    const QString refusal = refusalOfHeldBeyondTables(workarea, path, workareaSchema());
    if (refusal.isEmpty())
        return;
    for (const std::vector<SchemaEntry>* own : upgradedSchemasOf(context, workarea)) {
        if (refusalOfHeldBeyondTables(workarea, path, *own).isEmpty())
            return;
    }
    throw Error(refusal);
}

/// What a copy opens a workarea for.
enum class Use {
    Work,
    /// Reading the active client at the login box.
    Login,
};

/// The file of the data folder that opens for a name: the default workarea's where there is no such file.
QString workareaFileFor(const Context& context, const QString& fileName)
{
    return QFileInfo(context.folder.workarea(fileName)).isFile() ? fileName : defaultWorkareaFile;
}

/// Whether gConn has the file at the path open. Not once the file has been replaced, as a backup is put back or a
/// workarea made anew by another copy while this one waits at its login box: the connection would go on in the file
/// moved aside or deleted.
bool hasOpen(const Context& context, const QString& path)
{
    return context.gConn.path() == path && context.gConn.isFileAtPath();
}

/// Opens the file at the path on `opened`, held in `hold` where it opens for work, and checks what its schema holds.
void openChecked(Context& context, const QString& path, Use use, Database& opened, WorkareaHold& hold)
{
    requireWritable(path);
    requireOwnFile(path);
    // Held before its key is derived, which is slow on purpose, and before any of it is read. Not read-only: a file
    // that a power cut left half written can be read only by undoing that write.
    try {
        opened.open(path, context.gDbPassword, OpenMode::ReadWrite, [&](Database& file) {
            if (use == Use::Work)
                hold = WorkareaHold::ofOpening(context, file);
        });
        requireOnlyTables(context, opened, path);
    } catch (...) {
        opened.close();
        hold.withdraw();
        throw;
    }
}

/// Puts the workarea opened in place of gConn's, and closes the one open before, which lets go of it.
void takeGConnsPlace(Context& context, const QString& fileName, Database& opened, WorkareaHold& hold)
{
    context.gConn.swap(opened);
    context.workareaHold = std::move(hold);
    opened.close();
    context.gDatabaseFile = fileName;
}

void openWorkarea(Context& context, const QString& fileName, Use use)
{
    provideDefaultWorkarea(context);
    const QString name = workareaFileFor(context, fileName);
    const QString path = context.folder.workarea(name);

    if (hasOpen(context, path)) {
        requireWritable(path);
        requireOwnFile(path);
        requireOnlyTables(context, context.gConn, path);
        if (use == Use::Work)
            context.workareaHold = WorkareaHold::ofOpening(context, context.gConn);
        context.gDatabaseFile = name;
        return;
    }
    Database opened;
    WorkareaHold hold;
    openChecked(context, path, use, opened, hold);
    takeGConnsPlace(context, name, opened, hold);
}

void linkAndUpgrade(Context& context, const Notice& notice)
{
    AttachControlTables(context);
    UpgradeSchema(context.gConn, notice);
}

/// Switches as switchWorkarea does, opening the workarea as `open` does.
bool switchBy(Context& context, const QString& fileName, const Notice& notice, Upgrade upgrade,
              const std::function<void()>& open)
{
    const Notice announce = upgrade == Upgrade::Announced ? notice : [](const QString&) {};
    const QString previous = QFileInfo(context.gConn.path()).fileName();
    QString refusal;
    try {
        open();
        linkAndUpgrade(context, announce);
        return true;
    } catch (const Error& error) {
        refusal = error.message();
    }
    // Going back is the same attempt again where the one refused is the one open, which this copy does not hold yet,
    // as at the login box.
    const QString refused = context.folder.workarea(workareaFileFor(context, fileName));
    std::optional<QString> noWayBack;
    if (context.gConn.path() == refused && !context.workareaHold.holds(refused)) {
        noWayBack = refusal;
    } else {
        try {
            // Still open and held, unless the switch failed only once the new one had taken its place.
            OpenWorkareaDb(context, previous);
        } catch (const Error& error) {
            noWayBack = refusal + ' ' + error.message();
        }
    }
    if (noWayBack) {
        // Nothing is left open to be written unguarded, and nothing is held for a workarea that is not open.
        context.workareaHold.letGo(context.gConn);
        context.gConn.close();
        context.gDatabaseFile.clear();
        throw Error(QString("%1 This copy has no workarea open now. %2").arg(*noWayBack, chooseWorkareaAdvice));
    }
    // Told only to go on in another copy, a user would not look for this one's work in another workarea.
    notice(refusal + ' ' + QString("This copy goes on in %1.").arg(context.gDatabaseFile));
    linkAndUpgrade(context, announce);
    return false;
}

} // namespace

QString refusalOfHeldBeyondTables(Database& workarea, const QString& path, const std::vector<SchemaEntry>& own)
{
    const QStringList held = heldBeyondTables(schemaOf(workarea), own);
    if (held.isEmpty())
        return {};
    return QString("The file %1 holds more than the tables and triggers that the program makes, so it was not opened "
                   "as a workarea: %2. Please choose another workarea, or go back to a backup of this one.")
        .arg(QDir::toNativeSeparators(path), held.join("; "));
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
        // The connection that the login box reads, once the file opens with the current password.
        context.gConn.open(path, context.gDbPassword);
        return;
    } catch (const DatabaseError& error) {
        if (error.kind() != DatabaseError::Kind::Unreadable || context.settings.olderDatabasePassword.isEmpty())
            return;
    }
    try {
        // Not while another copy works in it: that copy's opening would be changed under it.
        WorkareaHold converting;
        Database older;
        older.open(path, context.settings.olderDatabasePassword, OpenMode::ReadWrite,
                   [&](Database& file) { converting = WorkareaHold::ofOpening(context, file); });
        older.changePassword(context.gDbPassword);
    } catch (const Error&) {
        // Whatever is wrong with the file shows again, with its message, when it is opened.
    }
}

void OpenWorkareaDb(Context& context, const QString& fileName)
{
    openWorkarea(context, fileName, Use::Work);
}

void OpenWorkareaForLogin(Context& context)
{
    openWorkarea(context, defaultWorkareaFile, Use::Login);
}

void AttachControlTables(Context& context)
{
    requireWritable(context.folder.controlDatabase());
    LinkControlTables(context.gConn, context.folder.controlDatabase(), context.gDbPassword);
    createSavedQueries(context.gConn);
}

Database& openForWork(Context& context, const QString& fileName, WorkareaOpening& opening)
{
    const QString path = context.folder.workarea(fileName);
    opening.fileName = fileName;
    if (hasOpen(context, path)) {
        requireOnlyTables(context, context.gConn, path);
        return context.gConn;
    }
    openChecked(context, path, Use::Work, opening.connection, opening.hold);
    return opening.connection;
}

bool switchWorkarea(Context& context, const QString& fileName, const Notice& notice, Upgrade upgrade)
{
    return switchBy(context, fileName, notice, upgrade, [&] { OpenWorkareaDb(context, fileName); });
}

bool switchWorkarea(Context& context, WorkareaOpening& opening, const Notice& notice)
{
    return switchBy(context, opening.fileName, notice, Upgrade::Announced, [&] {
        if (opening.connection.isOpen())
            takeGConnsPlace(context, opening.fileName, opening.connection, opening.hold);
        else
            OpenWorkareaDb(context, opening.fileName);
    });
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
    // The default workarea opened at the start, unless it has been replaced while the login box waited: then the one
    // that its name holds now, whose client the books are kept for.
    if (const QString path = context.folder.workarea(defaultWorkareaFile);
        context.gConn.path() == path && !hasOpen(context, path)) {
        OpenWorkareaForLogin(context);
        AttachControlTables(context);
    }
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
