#include "setup/installer.h"

#include "context/settings.h"
#include "core/files.h"
#include "data/schema.h"

#include <QScopeGuard>

namespace vittaram {

namespace {

QString shipped(const QString& name)
{
    return ":/setup/shipped/" + name;
}

/// The file gets its name only when it is complete.
void makeDatabase(const QString& path, const QString& password, DatabaseKind kind, const Sql& finish = {})
{
    const QString draft = draftOf(path);
    const auto removeDraft = [&] { QFile::remove(draft); };
    removeDraft();
    const auto cleanUp = qScopeGuard(removeDraft);
    {
        Database database(draft, password, OpenMode::Create);
        createSchema(database, kind);
        if (!finish.text().isEmpty())
            database.run(finish);
    }
    moveFile(draft, path);
}

} // namespace

QStringList install(const ProgramFolder& folder, const InstallOptions& options)
{
    QStringList made;
    const auto provide = [&](const QString& path, const auto& make) {
        if (QFileInfo::exists(path))
            return;
        make(path);
        made += QFileInfo(path).fileName();
    };

    makeFolder(folder.dataFolder());
    provide(folder.settingsFile(),
            [](const QString& path) { writePrivateFile(path, readFile(shipped("vittaram.ini"))); });
    const QString password = Settings::load(folder.settingsFile()).databasePassword;

    provide(folder.structureTemplate(), [&](const QString& path) {
        makeDatabase(path, password, DatabaseKind::Workarea,
                     Sql("UPDATE mstClient SET active = (ClientID = ?)", options.client));
    });
    for (const int client : {1, 2, 3}) {
        provide(folder.exportTemplate(client),
                [](const QString& path) { makeDatabase(path, {}, DatabaseKind::Export); });
        const QString picture = QString("client%1.svg").arg(client);
        provide(folder.file(picture), [&](const QString& path) { copyFile(shipped(picture), path); });
    }
    // Last, so that nothing can fail between giving "admin" a password and telling it.
    provide(folder.controlDatabase(), [&](const QString& path) {
        makeDatabase(path, password, DatabaseKind::Control,
                     Sql("UPDATE tblMstUser SET Password = ?", options.adminPasswordHash()));
    });
    return made;
}

QString installationReport(const ProgramFolder& folder, const QStringList& made)
{
    const QString place = QDir::toNativeSeparators(folder.path());
    const auto wasMade = [&made](const QString& path) { return made.contains(QFileInfo(path).fileName()); };
    if (wasMade(folder.controlDatabase()))
        return QString("Vittaram is installed in %1. Log in as \"admin\".").arg(place);

    const std::pair<QString, QString> told[] = {
        {folder.settingsFile(), "the settings, with the password that opens the books"},
        {folder.structureTemplate(), "the empty workarea from which new workareas are made"}};
    QStringList lacked;
    for (const auto& [path, what] : told) {
        if (wasMade(path))
            lacked += what;
    }
    if (lacked.isEmpty())
        return QString("The books and the settings in %1 are as they were.").arg(place);
    return QString("Made again in %1 what it lacked: %2.").arg(place, lacked.join(" and "));
}

} // namespace vittaram
