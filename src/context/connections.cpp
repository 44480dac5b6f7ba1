#include "context/connections.h"

#include "core/files.h"
#include "core/numbers.h"
#include "data/schema.h"

#include <QFileInfo>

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

/// The engine runs what else a schema holds as it reads, so this is asked of a workarea before a row of it is read.
void requireOnlyTables(Database& workarea, const QString& path)
{
    // The program keeps triggers of its own in a workarea.
    if (const QString refusal = refusalOfHeldBeyondTables(workarea, path); !refusal.isEmpty())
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

void openWorkarea(Context& context, const QString& fileName, Use use)
{
    provideDefaultWorkarea(context);
    const QString name = workareaFileFor(context, fileName);
    const QString path = context.folder.workarea(name);

    requireWritable(path);
    requireOwnFile(path);
    if (context.gConn.path() == path) {
        requireOnlyTables(context.gConn, path);
        if (use == Use::Work)
            context.workareaHold = WorkareaHold::ofOpening(context, context.gConn);
    } else {
        // Held before its key is derived, which is slow on purpose, and before any of it is read. Not read-only: a
        // file that a power cut left half written can be read only by undoing that write.
        Database opened;
        WorkareaHold hold;
        opened.open(path, context.gDbPassword, OpenMode::ReadWrite, [&](Database& file) {
            if (use == Use::Work)
                hold = WorkareaHold::ofOpening(context, file);
        });
        requireOnlyTables(opened, path);
        context.gConn.swap(opened);
        context.workareaHold = std::move(hold);
        // The connection to the workarea open before closes here, and lets go of it.
    }
    context.gDatabaseFile = name;
}

void linkAndUpgrade(Context& context, const Notice& notice)
{
    AttachControlTables(context);
    UpgradeSchema(context.gConn, notice);
}

} // namespace

QString refusalOfHeldBeyondTables(Database& workarea, const QString& path)
{
    const QStringList held = heldBeyondTables(schemaOf(workarea), workareaSchema());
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

bool switchWorkarea(Context& context, const QString& fileName, const Notice& notice, Upgrade upgrade)
{
    const Notice announce = upgrade == Upgrade::Announced ? notice : [](const QString&) {};
    const QString previous = QFileInfo(context.gConn.path()).fileName();
    QString refusal;
    try {
        OpenWorkareaDb(context, fileName);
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
