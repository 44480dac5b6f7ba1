#include "support/test_installation.h"

#include "context/connections.h"
#include "core/files.h"
#include "setup/installer.h"
#include "workarea/passwords.h"

#include <filesystem>

namespace vittaram {

TestInstallation::TestInstallation(int client)
    : m_context(ProgramFolder(m_folder.path()), {databasePassword, olderDatabasePassword},
                Clock::fixedAt(QDateTime({2024, 6, 15}, {10, 0})))
{
    if (!m_folder.isValid())
        throw Error(m_folder.errorString());

    const QString settings = QString("database_password=%1\nolder_database_password=%2\nshort_date_format=%3\n")
                                 .arg(databasePassword, olderDatabasePassword, m_context.settings.shortDateFormat);
    writePrivateFile(m_context.folder.settingsFile(), settings.toUtf8());
    install(m_context.folder, {client, [] { return hashPassword(adminPassword, PasswordCost::Minimum); }});

    OpenWorkareaDb(m_context, defaultWorkareaFile);
    AttachControlTables(m_context);
    readActiveClient(m_context);
    m_context.gUserName = "admin";
    m_context.gLoginDone = true;
    m_context.gReleaseDate = QDate(2016, 6, 15);
    m_context.gMachineID = "3C4D5E";
}

void TestInstallation::leaveNoWorkareaOpen()
{
    // The chosen file is no database, and the one open has been given a second name meanwhile.
    const QString chosen = m_context.folder.workarea("unreadable.vrd");
    const QString secondName = m_context.folder.file("second-name.vrd");
    writePrivateFile(chosen, QByteArray(4096, 'x'));
    std::filesystem::create_hard_link(QFile::encodeName(db().path()).toStdString(),
                                      QFile::encodeName(secondName).toStdString());
    bool switched = true;
    try {
        switchWorkarea(m_context, QFileInfo(chosen).fileName(), [](const QString&) {});
    } catch (const Error&) {
        switched = false;
    }
    QFile::remove(chosen);
    QFile::remove(secondName);
    if (switched || db().isOpen())
        throw Error("A workarea is still open.");
}

} // namespace vittaram
