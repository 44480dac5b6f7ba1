#include "app/application.h"
#include "context/connections.h"
#include "core/file_lock.h"
#include "core/files.h"
#include "exchange/export.h"
#include "exchange/online_import.h"
#include "exchange/screens/export_screen.h"
#include "meetings/entry/member_loans.h"
#include "meetings/screens/generation_screen.h"
#include "program/books_digest.h"
#include "sample/sample.h"
#include "support/screen_test.h"
#include "support/stopped_writes.h"
#include "support/test_installation.h"
#include "workarea/login.h"
#include "workarea/screens/file_dialog_screens.h"

#include <QDeadlineTimer>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QThread>

#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vittaram {

using testing::IsEmpty;

namespace {

class Faults : public ScreenTest
{
protected:
    Faults()
    {
        fillSample(context, {1, 12, 4});
        context.clock = Clock::fixedAt(QDate(2024, 8, 1).startOfDay());
    }

    NewMeeting nextMeeting() { return proposeMeeting(groupMeetings(db, group), context.clock.today()); }

    /// Runs the action in a process of its own, which is killed after the given time. Tells how long it ran.
    qint64 runUntilKilled(const std::function<void()>& action, std::optional<qint64> microseconds)
    {
        db.close();
        const std::optional<qint64> ran = ranUntilKilled([&] { copyBooks(kept, context); }, action, microseconds);
        EXPECT_TRUE(ran) << "The action failed";
        reopenBooks(context);
        return ran.value_or(0);
    }

    void expectAllOrNothing(const std::function<void()>& action, int kills)
    {
        copyBookFiles(context.folder, kept);
        const BooksDigest before = digestOf(db);
        const qint64 duration = runUntilKilled(action, std::nullopt);
        const BooksDigest after = digestOf(db);
        ASSERT_NE(before, after);

        QRandomGenerator random(1);
        for (int round = 0; round < kills; ++round) {
            runUntilKilled(action, random.bounded(duration + 1));
            const BooksDigest found = digestOf(db);
            ASSERT_EQ(db.scalar<QString>("PRAGMA integrity_check"), "ok");
            ASSERT_TRUE(found == before || found == after) << changedTables(before, found).join(' ');
        }
    }

    /// Generates a meeting while something is amiss, and again after it has been put right.
    void expectRefusedThenGenerated(const std::function<void(const std::function<void()>&)>& during,
                                    const QString& reason)
    {
        const BooksDigest before = digestOf(db);
        auto& screen = open<frmMtgGenerate>(group);
        desktop.expectMessage("…");
        during([&] { click(screen, "cmdGenerate"); });
        EXPECT_THAT(desktop.lastMessage().text.toStdString(), testing::HasSubstr(reason.toStdString()));
        EXPECT_THAT(changedTables(before, digestOf(db)), IsEmpty());

        desktop.expectMessage("Meeting Record Generated Successfully ");
        click(screen, "cmdGenerate");
    }

    /// Runs the action as if the disk were full after a few pages.
    static void onFullDisk(const std::function<void()>& action, rlim_t room = 4096)
    {
        rlimit usual{};
        getrlimit(RLIMIT_FSIZE, &usual);
        const rlimit tiny{room, usual.rlim_max};
        // The program's application meets the limit with a failed write, as a full disk.
        setrlimit(RLIMIT_FSIZE, &tiny);
        const auto restore = qScopeGuard([&] { setrlimit(RLIMIT_FSIZE, &usual); });
        action();
    }

    /// Starts the program in a copy of this installation, which is not open yet: the program takes the folder that it
    /// lies in for its installation.
    void startKeptProgram(QProcess& program, const std::function<void()>& beforeTheStart = {})
    {
        for (QDirIterator file(context.folder.path(), QDir::Files, QDirIterator::Subdirectories); file.hasNext();) {
            const QString path = file.next();
            const QString copy = kept.file(QDir(context.folder.path()).relativeFilePath(path));
            QDir().mkpath(QFileInfo(copy).path());
            copyFile(path, copy);
        }
        copyFile(VITTARAM_PROGRAM, kept.file("vittaram"));
        QFile::setPermissions(kept.file("vittaram"), QFile::ReadOwner | QFile::ExeOwner);
        if (beforeTheStart)
            beforeTheStart();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        program.setProcessEnvironment(environment);
        program.start(kept.file("vittaram"), {});
    }

    const int group = 1;
    const QTemporaryDir keptFolder;
    const ProgramFolder kept{keptFolder.path()};
};

} // namespace

TEST_F(Faults, AKilledGenerationIsThereWholeOrNotAtAll)
{
    expectAllOrNothing([this] { GenerateMeeting(context, group, nextMeeting()); }, 70);
}

TEST_F(Faults, AKilledPostingIsThereWholeOrNotAtAll)
{
    const NewMeeting meeting = nextMeeting();
    GenerateMeeting(context, group, meeting);
    expectAllOrNothing(
        [&] {
            MeetingBook book(db, context.clock, group, meeting.number);
            book.meeting().member(1).voluntary = 20.5_rs;
            lendToMember(book, 2, {.amount = 300_rs, .months = 10, .monthlyRate = 2});
        },
        70);
}

TEST_F(Faults, AKilledImportIsThereWholeOrNotAtAll)
{
    const QString path = SAMPLES_FOLDER "/online.mdb";
    if (!QFile::exists(path))
        GTEST_SKIP() << "The sample sources are not in " SAMPLES_FOLDER;
    SourceFile source(path);
    expectAllOrNothing([&] { importOnlineData(db, source, {}, context.clock.today()); }, 60);
}

TEST_F(Faults, AKilledExportIsThereWholeOrNotAtAll)
{
    const QTemporaryDir exported;
    expectAllOrNothing(
        [&] {
            PrepareExportFile(context, {.folder = exported.path(), .period = {{2024, 1, 1}, {2024, 12, 31}}});
        },
        40);
}

TEST_F(Faults, AFullDiskLosesNothing)
{
    expectRefusedThenGenerated([](const std::function<void()>& action) { onFullDisk(action); }, "disk is full");
}

TEST_F(Faults, ABackupOntoAFullDiskSaysSoAndLeavesNoCopy)
{
    const QString target = context.folder.file("copy.vrd");
    desktop.expectPath(target);
    desktop.expectMessage("The file " + target + " cannot be written: File too large");
    onFullDisk([&] { open<frmBackup>(); });
    EXPECT_THAT(QDir(context.folder.path()).entryList({"copy*"}), IsEmpty());
}

TEST_F(Faults, AnExportOntoAFullDiskNamesTheFileAskedForAndLeavesNone)
{
    // The disk fills while the empty file is copied, and while the groups are written into it.
    const QTemporaryDir folder;
    const qint64 emptyFile = QFileInfo(context.folder.exportTemplate(context.gClientID)).size();
    for (const rlim_t room : {rlim_t{4096}, rlim_t(emptyFile + 4096)}) {
        auto& screen = open<frmExportData>();
        desktop.expectPath(folder.path());
        click(screen, "cmdSelect");
        desktop.expectMessage("…");
        onFullDisk([&] { click(screen, "cmdExport"); }, room);
        const std::string said = desktop.lastMessage().text.toStdString();
        EXPECT_THAT(said, testing::AllOf(testing::HasSubstr("202481000.vrE"), testing::Not(testing::HasSubstr(".new"))))
            << room;
        EXPECT_THAT(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), IsEmpty());
        click(screen, "cmdClose");
    }
}

TEST_F(Faults, AnExportOntoADiskThatFillsAtItsCommitNamesTheFileAskedFor)
{
    // A disk that has room for the empty file but not for what the commit writes into it: where a file may not grow,
    // as above, the write fails at once, but on a full disk it fails with the commit, which does not tell its file.
    const QTemporaryDir folder;
    const qint64 emptyFile = QFileInfo(context.folder.exportTemplate(context.gClientID)).size();
    const QByteArray options = "size=" + QByteArray::number(emptyFile + 4096);
    if (mount("vittaram-test", QFile::encodeName(folder.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
              options.constData())
        != 0)
        GTEST_SKIP() << "A small disk cannot be mounted here: " << std::strerror(errno);
    const auto unmount = qScopeGuard([&] { umount2(QFile::encodeName(folder.path()).constData(), MNT_DETACH); });

    auto& screen = open<frmExportData>();
    desktop.expectPath(folder.path());
    click(screen, "cmdSelect");
    desktop.expectMessage("The disk is full. The file " + QDir::toNativeSeparators(folder.path())
                          + "/Vendura All202481000.vrE cannot be written, and nothing was exported.");
    click(screen, "cmdExport");
    EXPECT_THAT(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), IsEmpty());
    EXPECT_EQ(db.scalar<int>("SELECT count(*) FROM dtMtg WHERE Export_Flag"), 0);
}

TEST_F(Faults, AFullDiskAtLoginNamesTheFileThatCouldNotBeWritten)
{
    db.close();
    Application application{context, desktop};
    application.Main();
    frmLogin& login = application.login();
    type(login, "txtUserName", "admin");
    type(login, "txtPassword", "secret");
    desktop.expectMessage("…");
    onFullDisk([&] { press(login, Qt::Key_Return); }, 1024);
    EXPECT_THAT(desktop.lastMessage().text.toStdString(),
                testing::AllOf(testing::HasSubstr("VR_cntrl.vrd"), testing::Not(testing::HasSubstr("VR_Dev.vrd")),
                               testing::HasSubstr("disk is full")));
    EXPECT_FALSE(login.isClosed());
}

TEST_F(Faults, AReadOnlyFolderLosesNothing)
{
    const auto readOnly = [this](const std::function<void()>& action) {
        // No permission holds the superuser back.
        constexpr uid_t nobody = 65534;
        const uid_t user = geteuid();
        QFile folder(context.folder.dataFolder());
        const QFile::Permissions usual = folder.permissions();
        folder.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        ASSERT_EQ(seteuid(user == 0 ? nobody : user), 0);
        action();
        ASSERT_EQ(seteuid(user), 0);
        folder.setPermissions(usual);
    };
    expectRefusedThenGenerated(readOnly, "read-only");
}

TEST_F(Faults, ALockThatAnotherCopyHoldsOnTheControlDatabaseIsNamedWithThatFile)
{
    // A copy on another workarea shares the control database, which each transaction locks with the workarea.
    const auto locked = [this](const std::function<void()>& action) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t otherCopy = fork();
        if (otherCopy == 0) {
            Database other(context.folder.controlDatabase(), context.gDbPassword);
            other.runScript("BEGIN IMMEDIATE");
            write(ready[1], "!", 1);
            pause();
        }
        char signal = 0;
        ASSERT_EQ(read(ready[0], &signal, 1), 1);
        db.setBusyTimeout(std::chrono::milliseconds(10));
        action();
        kill(otherCopy, SIGKILL);
        waitpid(otherCopy, nullptr, 0);
    };
    expectRefusedThenGenerated(locked, "VR_cntrl.vrd is in use by another program");
}

TEST_F(Faults, ASecondCopyOfTheProgramThatIsWritingLosesNothing)
{
    const auto locked = [this](const std::function<void()>& action) {
        db.setBusyTimeout(std::chrono::milliseconds(10));
        Database other(db.path(), context.gDbPassword);
        other.runScript("BEGIN IMMEDIATE");
        action();
    };
    expectRefusedThenGenerated(locked, "VR_Dev.vrd is in use by another program");
}

TEST_F(Faults, ACopyAtItsLoginBoxKeepsNoOtherFromTheDefaultWorkareaAndOneThatWorksThereKeepsOthersOut)
{
    QProcess first;
    startKeptProgram(first);
    ASSERT_TRUE(first.waitForStarted());
    const auto kill = qScopeGuard([&] {
        first.kill();
        first.waitForFinished();
    });
    // Whether it has the default workarea open yet, as it has at its login box.
    const QString workarea = kept.workarea(defaultWorkareaFile);
    const auto isOpenInFirst = [&] {
        const QDir handles(QString("/proc/%1/fd").arg(first.processId()));
        const QStringList numbers = handles.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        return std::ranges::any_of(numbers, [&](const QString& number) {
            return QFileInfo(handles.filePath(number)).symLinkTarget() == workarea;
        });
    };
    const QDeadlineTimer started(std::chrono::seconds(30));
    while (!isOpenInFirst() && !started.hasExpired() && first.state() == QProcess::Running)
        QThread::msleep(20);
    ASSERT_TRUE(isOpenInFirst()) << first.readAllStandardError().toStdString();

    Context second(kept, Settings::load(kept.settingsFile()), context.clock);
    Application(second, desktop).Main();
    ASSERT_FALSE(logIn(second, "admin", TestInstallation::adminPassword));
    EXPECT_TRUE(OpenActiveWorkarea(second, [](const QString& text) { ADD_FAILURE() << text.toStdString(); }));
    EXPECT_EQ(second.gConn.path(), workarea);

    // The copy that works there keeps out a third one.
    Context third(kept, Settings::load(kept.settingsFile()), context.clock);
    try {
        OpenWorkareaDb(third, defaultWorkareaFile);
        ADD_FAILURE() << "The third copy opened the workarea";
    } catch (const Error& error) {
        EXPECT_THAT(error.message().toStdString(),
                    testing::ContainsRegex("^VR_Dev.vrd is open in another copy of the program.*Only one copy"));
    }
}

TEST_F(Faults, AFileBeyondTheSizeTheSystemAllowsFailsItsWriteAndLeavesTheProgramRunning)
{
    QProcess program;
    // No file of the program may grow at all, and without its default workarea the program makes it at its start.
    program.setChildProcessModifier([] {
        const rlimit none{0, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &none);
    });
    startKeptProgram(program, [&] { ASSERT_TRUE(QFile::remove(kept.workarea(defaultWorkareaFile))); });
    ASSERT_TRUE(program.waitForStarted());
    const auto kill = qScopeGuard([&] {
        program.kill();
        program.waitForFinished();
    });
    // The signal that the system sends with the failed write would end the program at once, unless it ignores it;
    // then the program says that the file cannot be written, and waits for the user.
    EXPECT_FALSE(program.waitForFinished(5000))
        << (program.exitStatus() == QProcess::CrashExit ? "ended by a signal" : "ended");
    EXPECT_FALSE(QFile::exists(kept.workarea(defaultWorkareaFile)));
}

TEST_F(Faults, ADamagedFileIsNamedWithWhatIsWrongWithItAndLeftAsItIs)
{
    using Damage = std::function<void(const QString& path)>;
    const qsizetype pageSize = db.scalar<int>("PRAGMA page_size");
    const auto pageOf = [this](const QString& schema, const QString& table) {
        return db.scalar<int>("SELECT rootpage - 1 FROM " + schema + ".sqlite_master WHERE name = ?", table);
    };
    const auto rewritten = [](const std::function<QByteArray(const QByteArray&)>& change) -> Damage {
        return [=](const QString& path) {
            const QByteArray bytes = change(readFile(path));
            QFile::remove(path);
            writePrivateFile(path, bytes);
        };
    };
    const auto overwritten = [&](qsizetype page) {
        return rewritten(
            [=](const QByteArray& sound) { return QByteArray(sound).replace(page * pageSize + 200, 4, "ruin"); });
    };
    const auto cut = [&](std::optional<qsizetype> length) {
        return rewritten([=](const QByteArray& sound) { return sound.left(length.value_or(sound.size() / 2)); });
    };
    const auto schemaOf = [this](const QString& table) -> Damage {
        return [=, this](const QString& path) {
            Database books(path, context.gDbPassword);
            books.runScript("PRAGMA writable_schema = ON");
            books.run("UPDATE sqlite_master SET sql = 'CREATE TABLE (' WHERE name = ?", table);
        };
    };
    const Damage folder = [](const QString& path) {
        QFile::remove(path);
        QDir().mkpath(path);
    };

    const QString workarea = context.folder.workarea(defaultWorkareaFile);
    const QString control = context.folder.controlDatabase();
    const std::tuple<QString, const char*, Damage, const char*> damages[] = {
        {workarea, "first page", overwritten(0), "VR_Dev.vrd .*damaged.*backup"},
        {workarea, "a page of meetings", overwritten(pageOf("main", "dtMtgDet")), "VR_Dev.vrd .*damaged.*backup"},
        {workarea, "cut in half", cut(std::nullopt), "VR_Dev.vrd .*damaged.*backup"},
        {workarea, "cut to nothing", cut(0), "VR_Dev.vrd .*damaged.*empty.*backup"},
        {workarea, "cut to one byte", cut(1), "VR_Dev.vrd .*damaged.*cut short.*backup"},
        {workarea, "a table's schema", schemaOf("dtMtgDet"), "VR_Dev.vrd .*damaged.*backup"},
        {workarea, "a folder in its place", folder, "VR_Dev.vrd cannot be opened: a folder .* in its place"},
        {control, "first page", overwritten(0), "VR_cntrl.vrd .*damaged.*backup"},
        {control, "a page of users", overwritten(pageOf("control", "tblMstUser")), "VR_cntrl.vrd .*damaged.*backup"},
        {control, "cut in half", cut(std::nullopt), "VR_cntrl.vrd .*damaged.*backup"},
        {control, "cut to one byte", cut(1), "VR_cntrl.vrd .*damaged.*cut short.*backup"},
        {control, "a table's schema", schemaOf("tblMstUser"), "VR_cntrl.vrd .*damaged.*backup"},
        {control, "a folder in its place", folder, "VR_cntrl.vrd cannot be opened: a folder .* in its place"},
    };
    copyBookFiles(context.folder, kept);
    for (const auto& [path, name, damage, expected] : damages) {
        const QString what = QFileInfo(path).fileName() + ": " + name;
        db.close();
        copyBookFiles(kept, context.folder);
        damage(path);
        const QByteArray damaged = QFileInfo(path).isFile() ? readFile(path) : QByteArray();

        QString message;
        try {
            ConvertDbPassword(context);
            reopenBooks(context);
            readActiveClient(context);
            digestOf(db);
        } catch (const Error& error) {
            message = error.message();
        }
        EXPECT_THAT(message.toStdString(), testing::ContainsRegex(expected)) << what;
        EXPECT_TRUE(!QFileInfo(path).isFile() || readFile(path) == damaged) << what;
        QDir(path).removeRecursively();
    }
}

TEST_F(Faults, DamageThatOnlyAFullCheckFindsIsNamedInTheFileThatHasIt)
{
    // The index of the districts keeps one that its table no longer has: the quick check passes the file.
    const QString index = "tblMst2District_by_area";
    const Row row = *db.first("SELECT StateCode, DistCode FROM control.tblMst2District");
    const Value state = row["StateCode"];
    const Value district = row["DistCode"];
    db.close();
    {
        Database control(context.folder.controlDatabase(), context.gDbPassword);
        const QString definition = control.scalar<QString>("SELECT sql FROM sqlite_master WHERE name = ?", index);
        const auto define = [&](const QString& sql) {
            control.runScript("PRAGMA writable_schema = ON");
            control.run("UPDATE sqlite_master SET sql = ? WHERE name = ?", sql, index);
            control.close();
            control.open(context.folder.controlDatabase(), context.gDbPassword);
        };
        define(definition + " WHERE 0");
        control.run("DELETE FROM tblMst2District WHERE StateCode = ? AND DistCode = ?", state, district);
        define(definition);
        ASSERT_TRUE(control.isSound());
    }
    reopenBooks(context);

    QString message;
    try {
        db.column<QString>("SELECT DistName FROM control.tblMst2District WHERE StateCode = ? AND DistCode = ?", state,
                           district);
    } catch (const Error& error) {
        message = error.message();
    }
    EXPECT_THAT(message.toStdString(), testing::ContainsRegex("VR_cntrl.vrd .*damaged.*backup"));
}

} // namespace vittaram
