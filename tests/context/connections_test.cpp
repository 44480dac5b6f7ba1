#include "context/connections.h"
#include "core/files.h"
#include "data/transaction.h"
#include "support/another_user.h"
#include "support/failing_locks.h"
#include "support/other_copy.h"
#include "support/printers.h"
#include "support/test_installation.h"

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

    /// Whether this copy of the program, or another, holds the workarea.
    bool isHeld(const QString& name)
    {
        FileLock probe;
        return !probe.tryLock(workareaLockFile(context.folder.workarea(name)), {});
    }

    /// What a shared folder gives: files that every user may write.
    static void letEveryoneWrite(const QString& path)
    {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup
                                        | QFile::ReadOther | QFile::WriteOther);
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
    OpenCopy otherCopy(context, "VR_Two.vrd");

    EXPECT_FALSE(switchWorkarea(context, "VR_Two.vrd", notice));
    EXPECT_THAT(notices.join('|').toStdString(),
                testing::ContainsRegex("^VR_Two.vrd is open in another copy of the program.*Only one copy"));
    EXPECT_EQ(context.gDatabaseFile, defaultWorkareaFile);

    // A copy that is killed leaves nothing that shuts the next one out, also twice in a row.
    otherCopy.kill();
    OpenCopy nextCopy(context, "VR_Two.vrd");
    nextCopy.kill();
    EXPECT_TRUE(switchWorkarea(context, "VR_Two.vrd", notice));
    EXPECT_EQ(context.gDatabaseFile, "VR_Two.vrd");

    // The workarea that a copy leaves is free for others.
    Context other(context.folder, context.settings, context.clock);
    EXPECT_NO_THROW(OpenWorkareaDb(other, defaultWorkareaFile));
    EXPECT_THROW(OpenWorkareaDb(other, "VR_Two.vrd"), Error);
}

TEST_F(Connections, AWorkareaWhoseLockFileWasDeletedStaysShutToASecondCopy)
{
    addWorkarea("VR_Two.vrd");
    const OpenCopy otherCopy(context, "VR_Two.vrd");
    // By hand, or by a tool that keeps a folder alike on several computers.
    ASSERT_TRUE(QFile::remove(workareaLockFile(context.folder.workarea("VR_Two.vrd"))));

    EXPECT_FALSE(switchWorkarea(context, "VR_Two.vrd", notice));
    EXPECT_THAT(notices.join('|').toStdString(),
                testing::ContainsRegex("^VR_Two.vrd is open in another copy of the program.*Only one copy"));
    EXPECT_EQ(context.gDatabaseFile, defaultWorkareaFile);
    Context third(context.folder, context.settings, context.clock);
    EXPECT_THROW(OpenWorkareaDb(third, "VR_Two.vrd"), Error);
}

TEST_F(Connections, AStartWhileAnotherCopyHasTheDefaultWorkareaOpenLeavesThatFileAlone)
{
    const QString path = db.path();
    letAnotherCopyInForTesting(context);
    db.close();
    const OpenCopy first(context, defaultWorkareaFile);

    // This copy's settings name the file's password as the older one, so that a start would convert the file to a
    // newer one, under the other copy.
    const QByteArray before = readFile(path);
    context.settings.olderDatabasePassword = context.gDbPassword;
    context.settings.databasePassword = "a newer password";
    ConvertDbPassword(context);
    EXPECT_TRUE(readFile(path) == before);
    try {
        OpenWorkareaDb(context, defaultWorkareaFile);
        ADD_FAILURE() << "The second copy opened the workarea";
    } catch (const Error& error) {
        EXPECT_TRUE(error.message().startsWith("VR_Dev.vrd is open in another copy of the program")) << error.message();
    }
}

TEST_F(Connections, ASwitchLetsGoOfThePreviousWorkareaOnceItHasGoneThroughAndNotBefore)
{
    addWorkarea("a.vrd");
    ASSERT_TRUE(switchWorkarea(context, "a.vrd", notice));
    EXPECT_TRUE(isHeld("a.vrd"));
    EXPECT_FALSE(isHeld(defaultWorkareaFile));

    // One that fails as it is opened, and one that fails as it is upgraded after it has opened.
    writePrivateFile(context.folder.workarea("text.vrd"), QByteArray(4096, 'x'));
    db.run("INSERT INTO control.VersionControl (Version, Action) VALUES (99, 'U')");
    addWorkarea("old.vrd");
    Database reader(context.folder.workarea("old.vrd"), context.gDbPassword);
    const Transaction reading(reader);
    reader.scalar<int>("SELECT count(*) FROM VersionData");
    db.setBusyTimeout(std::chrono::milliseconds(10));
    for (const char* name : {"text.vrd", "old.vrd"}) {
        EXPECT_FALSE(switchWorkarea(context, name, notice)) << name;
        EXPECT_EQ(db.path(), context.folder.workarea("a.vrd"));
        EXPECT_TRUE(isHeld("a.vrd")) << name;
        EXPECT_FALSE(isHeld(name)) << name;
    }
    EXPECT_THAT(notices.join('|').toStdString(), testing::HasSubstr("old.vrd is in use by another program"));

    // In a folder that this user may not write, no copy can write a workarea, and none is held.
    db.run("DELETE FROM control.VersionControl WHERE Version = 99");
    const QString b = addWorkarea("b.vrd");
    letEveryoneWrite(b);
    letEveryoneWrite(context.folder.controlDatabase());
    QFile folder(context.folder.dataFolder());
    const QFile::Permissions usual = folder.permissions();
    folder.setPermissions(QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    {
        const AsAnotherUser other(installation.folder());
        EXPECT_TRUE(switchWorkarea(context, "b.vrd", notice)) << notices.join('|');
    }
    folder.setPermissions(usual);
    EXPECT_EQ(db.path(), b);
    EXPECT_FALSE(isHeld("a.vrd"));
}

TEST_F(Connections, ASwitchThatCanGoNeitherOnNorBackLeavesNoWorkareaOpenAndSaysSo)
{
    const QString a = addWorkarea("a.vrd");
    addWorkarea("new.vrd");
    // The new one opens, and then cannot be linked to the control database.
    const QString control = context.folder.controlDatabase();
    const QString controlAside = installation.folder() + "/control-aside";

    const QString kept = installation.folder() + "/kept.vrd";
    std::optional<OpenCopy> otherCopy;
    const struct {
        const char* what;
        std::function<void()> spoil;
        QString told;
    } cases[] = {
        {"given a second name",
         [&] { ASSERT_EQ(::link(QFile::encodeName(a).constData(), QFile::encodeName(kept).constData()), 0); },
         "a.vrd is a link to another file. A workarea must be a file of its own."},
        {"gone, while another copy has the default one open",
         [&] {
             otherCopy.emplace(context, defaultWorkareaFile);
             ASSERT_TRUE(QFile::remove(a));
         },
         "VR_Dev.vrd is open in another copy of the program"},
    };
    for (const auto& [what, spoil, told] : cases) {
        ASSERT_TRUE(switchWorkarea(context, "a.vrd", notice)) << what << ": " << notices.join('|');
        notices.clear();
        spoil();
        ASSERT_TRUE(QFile::rename(control, controlAside));
        try {
            switchWorkarea(context, "new.vrd", notice, Upgrade::Silent);
            ADD_FAILURE() << what << ": the switch went through";
        } catch (const Error& error) {
            const std::string message = error.message().toStdString();
            EXPECT_THAT(message, testing::StartsWith("The file " + QDir::toNativeSeparators(control).toStdString()
                                                     + " was not found. "))
                << what;
            EXPECT_THAT(message, testing::HasSubstr(told.toStdString())) << what;
            EXPECT_THAT(message,
                        testing::EndsWith("This copy has no workarea open now. " + chooseWorkareaAdvice.toStdString()))
                << what;
        }
        EXPECT_TRUE(notices.isEmpty()) << what << ": " << notices.join('|');
        EXPECT_FALSE(db.isOpen()) << what;
        EXPECT_EQ(context.gDatabaseFile, QString()) << what;
        EXPECT_FALSE(isHeld("new.vrd")) << what;
        EXPECT_FALSE(isHeld("a.vrd")) << what;
        EXPECT_THROW(db.run("DELETE FROM tblMstGp"), DatabaseError) << what;
        ASSERT_TRUE(QFile::rename(controlAside, control));
        QFile::remove(kept);
    }
    // The next switch opens one again.
    otherCopy.reset();
    EXPECT_TRUE(switchWorkarea(context, defaultWorkareaFile, notice)) << notices.join('|');
    EXPECT_EQ(db.path(), context.folder.workarea(defaultWorkareaFile));
}

TEST_F(Connections, ALockFileIsHeldByWhoeverMayWriteTheWorkareaAndOneThatCannotBeWrittenIsNamed)
{
    const QString shared = addWorkarea("shared.vrd");
    letEveryoneWrite(context.folder.controlDatabase());
    const auto openAndLeave = [&] {
        ASSERT_TRUE(switchWorkarea(context, "shared.vrd", notice)) << notices.join('|');
        ASSERT_TRUE(switchWorkarea(context, defaultWorkareaFile, notice));
    };
    const auto openInOtherCopy = [&] {
        const AsAnotherUser other(installation.folder());
        Context otherCopy(context.folder, context.settings, context.clock);
        OpenWorkareaDb(otherCopy, "shared.vrd");
    };
    // A workarea that its maker opens to every user after a copy of theirs has held it.
    openAndLeave();
    letEveryoneWrite(shared);
    openAndLeave();
    EXPECT_EQ(QFileInfo(workareaLockFile(shared)).permissions(), QFileInfo(shared).permissions());
    EXPECT_NO_THROW(openInOtherCopy());

    const QString lockFile = workareaLockFile(shared);
    QFile::setPermissions(lockFile, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    try {
        openInOtherCopy();
        ADD_FAILURE() << "A lock was held on a file that cannot be written";
    } catch (const Error& error) {
        const std::string message = error.message().toStdString();
        EXPECT_THAT(message, testing::StartsWith("shared.vrd cannot be opened"));
        EXPECT_THAT(message, testing::HasSubstr(QDir::toNativeSeparators(lockFile).toStdString()));
        EXPECT_THAT(message, testing::HasSubstr("cannot be written: Permission denied. Whoever may change that file "
                                                "can let every user write it."));
        EXPECT_THAT(message, testing::Not(testing::HasSubstr("another copy")));
    }
}

TEST_F(Connections, AWorkareaOnAFileSystemWithoutLocksOpensAndAnotherFailureOfTheLockIsNamedAsSuch)
{
    addWorkarea("b.vrd");
    const auto opened = [&](int error) {
        return toldWhereLocksFailWith(error, [&] {
            Context copy(context.folder, context.settings, context.clock);
            OpenWorkareaDb(copy, "b.vrd");
            return copy.gDatabaseFile;
        });
    };
    const QString withoutLocks = opened(ENOLCK);
    if (withoutLocks == "unsupported")
        GTEST_SKIP() << "This system cannot make a lock fail";
    EXPECT_EQ(withoutLocks, "b.vrd");
    const std::string failed = opened(EINVAL).toStdString();
    EXPECT_THAT(failed, testing::StartsWith("b.vrd cannot be opened"));
    EXPECT_THAT(failed, testing::HasSubstr("cannot be locked: Invalid argument"));
    EXPECT_THAT(failed, testing::Not(testing::HasSubstr("another copy")));
}

TEST_F(Connections, ALockFileThatLeadsToAnotherFileLeavesThatFileAsItWas)
{
    // On a shared folder anybody who may write it may put a link where the lock file goes.
    const QString shared = addWorkarea("shared.vrd");
    const QString lockFile = workareaLockFile(shared);
    const QString control = context.folder.controlDatabase();
    const auto symbolic = [](const QString& target, const QString& link) { return QFile::link(target, link); };
    const auto hard = [](const QString& target, const QString& link) {
        return ::link(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
    };
    const struct {
        QString target;
        std::function<bool(const QString&, const QString&)> link;
        QString refusal;
    } cases[] = {
        {shared, symbolic, " is a link to another file"},
        {control, symbolic, " is a link to another file"},
        {control, hard, " is another name of a file that has more names"},
    };
    for (const auto& [target, link, refusal] : cases) {
        QFile::remove(lockFile);
        ASSERT_TRUE(link(target, lockFile));
        const QByteArray before = readFile(target);
        const QFile::Permissions permissions = QFileInfo(target).permissions();
        EXPECT_FALSE(switchWorkarea(context, "shared.vrd", notice)) << target;
        EXPECT_TRUE(readFile(target) == before) << target << " now holds " << readFile(target).size() << " of its "
                                                << before.size() << " bytes: " << notices.join('|');
        EXPECT_EQ(QFileInfo(target).permissions(), permissions) << target;
        EXPECT_THAT(notices.join('|').toStdString(),
                    testing::StartsWith("shared.vrd cannot be opened, since this copy of the program cannot keep "
                                        "other copies out of it. The lock file "
                                        + QDir::toNativeSeparators(lockFile).toStdString() + refusal.toStdString()));
        EXPECT_EQ(context.gDatabaseFile, defaultWorkareaFile);
        notices.clear();
    }
    // Once the link is gone, the workarea opens.
    QFile::remove(lockFile);
    EXPECT_TRUE(switchWorkarea(context, "shared.vrd", notice)) << notices.join('|');
}

TEST_F(Connections, ALockFileThatABackupGaveASecondNameKeepsASecondCopyOutAndIsRefusedOnlyOnceItIsTaken)
{
    const QString shared = addWorkarea("shared.vrd");
    const QString lockFile = workareaLockFile(shared);
    OpenCopy otherCopy(context, "shared.vrd");
    // A backup that keeps files by linking them.
    const QString kept = installation.folder() + "/kept-lock";
    ASSERT_EQ(::link(QFile::encodeName(lockFile).constData(), QFile::encodeName(kept).constData()), 0);

    EXPECT_FALSE(switchWorkarea(context, "shared.vrd", notice));
    EXPECT_THAT(notices.join('|').toStdString(),
                testing::StartsWith("shared.vrd is open in another copy of the program"));
    notices.clear();

    // Once nobody holds it, deleting the name is safe, and the refusal says so.
    otherCopy.kill();
    EXPECT_FALSE(switchWorkarea(context, "shared.vrd", notice));
    EXPECT_THAT(notices.join('|').toStdString(),
                testing::StartsWith("shared.vrd cannot be opened, since this copy of the program cannot keep other "
                                    "copies out of it. The lock file "
                                    + QDir::toNativeSeparators(lockFile).toStdString()
                                    + " is another name of a file that has more names. Once this name is deleted"));
    ASSERT_TRUE(QFile::remove(lockFile));
    EXPECT_TRUE(switchWorkarea(context, "shared.vrd", notice)) << notices.join('|');
}

TEST_F(Connections, SomethingElseInTheLockFilesPlaceIsNamedWithWhatToDoAboutIt)
{
    const QString lockFile = workareaLockFile(addWorkarea("shared.vrd"));
    const struct {
        const char* what;
        std::function<bool()> make;
        QString told;
    } cases[] = {
        {"a folder", [&] { return QDir().mkdir(lockFile); },
         " is a folder. Once that folder is moved elsewhere, the program makes the lock file again."},
        {"a link to nothing", [&] { return QFile::link(installation.folder() + "/gone", lockFile); },
         " is a link to a file that is not there. Once the link is deleted, the program makes the lock file again."},
    };
    for (const auto& [what, make, told] : cases) {
        // The lock file that the last copy left.
        QFile::remove(lockFile);
        ASSERT_TRUE(make()) << what;
        EXPECT_FALSE(switchWorkarea(context, "shared.vrd", notice)) << what;
        EXPECT_EQ(notices.join('|'), "shared.vrd cannot be opened, since this copy of the program cannot keep other "
                                     "copies out of it. The lock file "
                                         + QDir::toNativeSeparators(lockFile) + told
                                         + " This copy goes on in VR_Dev.vrd.")
            << what;
        notices.clear();
        ASSERT_TRUE(QFile::remove(lockFile) || QDir().rmdir(lockFile)) << what;
        EXPECT_TRUE(switchWorkarea(context, "shared.vrd", notice)) << what << ": " << notices.join('|');
        ASSERT_TRUE(switchWorkarea(context, defaultWorkareaFile, notice));
    }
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
