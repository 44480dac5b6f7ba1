#include "context/connections.h"
#include "core/files.h"
#include "support/printers.h"
#include "support/test_installation.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace vittaram {

namespace {

class Connections : public testing::Test
{
protected:
    QString addWorkarea(const QString& name)
    {
        copyFile(context.folder.structureTemplate(), context.folder.workarea(name));
        return context.folder.workarea(name);
    }

    TestInstallation installation;
    Context& context = installation.context();
    Database& db = installation.db();
    QStringList notices;
    const Notice notice = [this](const QString& text) { notices += text; };
};

TEST_F(Connections, TheDefaultWorkareaIsConvertedFromTheOlderPasswordWithItsRows)
{
    const QString path = db.path();
    db.insert("tblMstGp", {{"Group_Name", "Jyoti"}});
    db.close();
    Database(path, context.gDbPassword).changePassword(TestInstallation::olderDatabasePassword);

    for (int start = 0; start < 2; ++start) {
        ConvertDbPassword(context);
        OpenWorkareaDb(context, defaultWorkareaFile);
        EXPECT_EQ(db.scalar<QString>("SELECT Group_Name FROM tblMstGp"), "Jyoti");
    }
    EXPECT_THROW(Database(path, TestInstallation::olderDatabasePassword), DatabaseError);
}

TEST_F(Connections, AMissingFileOpensTheDefaultWhichIsMadeAgainWithItsFolder)
{
    QDir(context.folder.dataFolder()).removeRecursively();
    EXPECT_TRUE(switchWorkarea(context, "gone.vrd", notice));

    EXPECT_EQ(context.gDatabaseFile, defaultWorkareaFile);
    EXPECT_EQ(QDir(context.folder.dataFolder()).entryList(QDir::Files), QStringList{defaultWorkareaFile});
    EXPECT_TRUE(notices.isEmpty());
}

TEST_F(Connections, AnUnusableFileIsReportedAndLeftAsItWasAndThePreviousOneIsOpenAgain)
{
    addWorkarea("good.vrd");
    switchWorkarea(context, "good.vrd", notice);

    Database(addWorkarea("foreign.vrd"), context.gDbPassword).changePassword(TestInstallation::olderDatabasePassword);
    QFile::resize(addWorkarea("cut.vrd"), 3000);
    writePrivateFile(context.folder.workarea("text.vrd"), QByteArray(4096, 'x'));
    QStringList unusable{"foreign.vrd", "cut.vrd", "text.vrd"};
    const QString protectedPath = addWorkarea("protected.vrd");
    QFile::setPermissions(protectedPath, QFile::ReadOwner);
    // Permissions do not hold an administrator.
    if (!QFileInfo(protectedPath).isWritable())
        unusable += "protected.vrd";
    Database otherProgram(addWorkarea("locked.vrd"), context.gDbPassword);
    otherProgram.runScript("BEGIN EXCLUSIVE");
    unusable += "locked.vrd";

    for (const QString& name : std::as_const(unusable)) {
        const QByteArray before = readFile(context.folder.workarea(name));
        EXPECT_FALSE(switchWorkarea(context, name, notice)) << name;
        EXPECT_TRUE(notices.value(0).startsWith(name)) << notices.join('|');
        EXPECT_TRUE(readFile(context.folder.workarea(name)) == before) << name;
        EXPECT_EQ(context.gDatabaseFile, "good.vrd");
        EXPECT_TRUE(db.exists("SELECT 1 FROM tblMstUser"));
        notices.clear();
    }
}

TEST_F(Connections, AWorkareaOpenInAnotherCopyIsRefusedByNameUntilThatCopyHasEnded)
{
    addWorkarea("VR_Two.vrd");
    std::array<int, 2> ready{};
    ASSERT_EQ(pipe(ready.data()), 0);
    const pid_t otherCopy = fork();
    if (otherCopy == 0) {
        Context other(context.folder, context.settings, context.clock);
        OpenWorkareaDb(other, "VR_Two.vrd");
        write(ready[1], "!", 1);
        pause();
    }
    char signal = 0;
    ASSERT_EQ(read(ready[0], &signal, 1), 1);

    EXPECT_FALSE(switchWorkarea(context, "VR_Two.vrd", notice));
    EXPECT_THAT(notices.join('|').toStdString(),
                testing::ContainsRegex("^VR_Two.vrd is open in another copy of the program.*Only one copy"));
    EXPECT_EQ(context.gDatabaseFile, defaultWorkareaFile);

    // A copy that is killed leaves nothing that shuts the next one out.
    kill(otherCopy, SIGKILL);
    waitpid(otherCopy, nullptr, 0);
    EXPECT_TRUE(switchWorkarea(context, "VR_Two.vrd", notice));
    EXPECT_EQ(context.gDatabaseFile, "VR_Two.vrd");

    // The workarea that a copy leaves is free for others.
    Context other(context.folder, context.settings, context.clock);
    EXPECT_NO_THROW(OpenWorkareaDb(other, defaultWorkareaFile));
    EXPECT_THROW(OpenWorkareaDb(other, "VR_Two.vrd"), Error);
}

TEST_F(Connections, AMissingControlDatabaseIsNeverMadeAgain)
{
    db.close();
    QFile::remove(context.folder.controlDatabase());
    OpenWorkareaDb(context, defaultWorkareaFile);
    EXPECT_THROW(AttachControlTables(context), DatabaseError);
    EXPECT_FALSE(QFile::exists(context.folder.controlDatabase()));
}

TEST_F(Connections, AnOwnTableGivesWayToTheControlTableExceptTheRepairJournal)
{
    db.runScript("CREATE TABLE control.TblMstMtgLoanTxn (GroupCode)");
    Database(addWorkarea("old.vrd"), context.gDbPassword)
        .runScript("CREATE TABLE TBLMSTUSER (UserName); INSERT INTO TblMstMtgLoanTxn (GroupCode) VALUES (7)");
    switchWorkarea(context, "old.vrd", notice);
    AttachControlTables(context);

    EXPECT_EQ(db.scalar<QString>("SELECT UserName FROM tblMstUser"), "admin");
    EXPECT_EQ(db.scalar<int>("SELECT GroupCode FROM TblMstMtgLoanTxn"), 7);
}

TEST_F(Connections, TheActiveRowWinsOverTheDefaultRow)
{
    addWorkarea("a.vrd");
    db.runScript("UPDATE Workarea SET Active = 0; INSERT INTO Workarea VALUES ('a.vrd', 1)");
    EXPECT_TRUE(OpenActiveWorkarea(context, notice));
    EXPECT_EQ(context.gDatabaseFile, "a.vrd");

    db.run("UPDATE Workarea SET Active = 0");
    EXPECT_TRUE(OpenActiveWorkarea(context, notice));
    EXPECT_EQ(context.gDatabaseFile, defaultWorkareaFile);
}

} // namespace

} // namespace vittaram
