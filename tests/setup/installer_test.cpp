#include "core/files.h"
#include "setup/installer.h"
#include "support/builders.h"
#include "support/printers.h"
#include "support/test_installation.h"
#include "workarea/passwords.h"

namespace vittaram {
namespace {

TEST(Installer, MakesEncryptedFilesAndPrivateSettingsAndNeverOverwrites)
{
    const QTemporaryDir directory;
    const ProgramFolder folder(directory.filePath("new/vittaram"));
    EXPECT_EQ(install(folder, {3, [] { return hashPassword("first", PasswordCost::Minimum); }}).size(), 8);

    EXPECT_FALSE(QFile::permissions(folder.settingsFile()) & (QFile::ReadGroup | QFile::ReadOther));
    const Settings settings = Settings::load(folder.settingsFile());
    EXPECT_THROW(Database(folder.controlDatabase(), ""), DatabaseError);
    const auto hash = Database(folder.controlDatabase(), settings.databasePassword)
                          .scalar<QString>("SELECT Password FROM tblMstUser");
    EXPECT_TRUE(passwordMatches("first", hash));
    EXPECT_FALSE(passwordMatches("First", hash));
    EXPECT_THAT(Database(folder.structureTemplate(), settings.databasePassword)
                    .column<int>("SELECT ClientID FROM mstClient WHERE active"),
                testing::ElementsAre(3));
    EXPECT_EQ(Database(folder.exportTemplate(1), "").columnsOf("TblMstExportHistory").size(), 14);

    const QByteArray control = readFile(folder.controlDatabase());
    QFile::remove(folder.exportTemplate(3));
    EXPECT_EQ(install(folder, {1, nullptr}), QStringList{"STRNew1.vrE"});
    EXPECT_EQ(readFile(folder.controlDatabase()), control);
}

TEST(Installer, TellsWhatItMadeInAUsersWords)
{
    const QTemporaryDir directory;
    const ProgramFolder folder(directory.filePath("vittaram"));
    const QString place = QDir::toNativeSeparators(folder.path());
    const auto hash = [] { return hashPassword("first", PasswordCost::Minimum); };
    EXPECT_EQ(installationReport(folder, install(folder, {2, hash})),
              "Vittaram is installed in " + place + ". Log in as \"admin\".");

    const std::pair<QStringList, QString> cases[] = {
        {{folder.exportTemplate(2), folder.file("client2.svg")},
         "The books and the settings in " + place + " are as they were."},
        {{folder.structureTemplate(), folder.exportTemplate(1)},
         "Made again in " + place + " what it lacked: the empty workarea from which new workareas are made."},
    };
    for (const auto& [removed, report] : cases) {
        for (const QString& path : removed)
            QFile::remove(path);
        EXPECT_EQ(installationReport(folder, install(folder, {2, hash})), report);
    }
    EXPECT_EQ(installationReport(folder, install(folder, {2, hash})),
              "The books and the settings in " + place + " are as they were.");
}

TEST(Installer, EverySavedQueryReadsTheNewSchema)
{
    TestInstallation installation;
    Database& db = installation.db();
    const int group = addGroup(db, addArea(db), "Jyoti");
    addGroup(db, {"20", "77", "01", "02", "101"}, "Without an area");
    addMember(db, group, "Sita");
    db.run("INSERT INTO tblMst3Block SELECT * FROM tblMst3Block");
    db.run("INSERT INTO dtMtg (GroupCode, MtgNo, Flag_Open) VALUES (1, 1, 'O'), (1, 2, 'C')");
    db.run("INSERT INTO dtMtgDet (GroupCode, Loan1_Repaid, Loan2_Repaid, Loan3_Repaid) VALUES (1, 10, NULL, 5)");

    EXPECT_THAT(db.column<QString>("SELECT DistName || BlockName || PanchayatName || VillName FROM qMstGp"),
                testing::ElementsAre("AmravanBelpaharChandanpurDevgaon", ""));
    EXPECT_EQ(db.scalar<QString>("SELECT MeetNo || LastOfFlag_Open FROM qdtMtg"), "2O");
    EXPECT_EQ(db.scalar<Money>("SELECT LoanRepaid FROM qMtgDet"), 15_rs);
    for (const auto& [view, columns] :
         {std::pair{"tblMstGpEx", 101}, {"tblMstGpMemex", 60}, {"tblFinanical_Transactionex", 22}})
        EXPECT_EQ(db.columnsOf(view, "temp").size(), columns) << view;
}

} // namespace
} // namespace vittaram
