#include "app/application.h"
#include "context/workarea_hold.h"
#include "core/files.h"
#include "core/noted_drafts.h"
#include "data/database.h"
#include "exchange/export.h"
#include "sample/sample.h"
#include "support/screen_test.h"
#include "support/stopped_writes.h"
#include "workarea/left_behind.h"
#include "workarea/screens/file_dialog_screens.h"
#include "workarea/workarea_files.h"

#include <QRandomGenerator>

#include <unistd.h>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif

namespace vittaram {

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// What a copy of the program that is killed leaves, and the next start.
class LeftBehind : public ScreenTest
{
protected:
    LeftBehind()
    {
        fillSample(context, {1, 12, 4});
        makeFolder(context.folder.backupFolder());
    }

    /// Runs the work in a process of its own, killed after the time, and tells how long it ran.
    qint64 killedAfter(const std::function<void()>& work, std::optional<qint64> microseconds)
    {
        db.close();
        const auto reopen = [this] { reopenBooks(context); };
        const std::optional<qint64> ran = ranUntilKilled(reopen, work, microseconds);
        reopen();
        EXPECT_TRUE(ran) << "The work failed";
        return ran.value_or(0);
    }

    QStringList backupFolder() const
    {
        return QDir(context.folder.backupFolder()).entryList(QDir::Files | QDir::Hidden);
    }

    QStringList dataFolder() const { return QDir(context.folder.dataFolder()).entryList(QDir::Files | QDir::Hidden); }

    QStringList notes() const { return QDir(context.folder.draftNotesFolder()).entryList(QDir::Files | QDir::Hidden); }

    const QString backup = QDir(context.folder.backupFolder()).filePath("backup.vrd");
};

/// Keeps this process from opening the file for writing, as a user's copy is kept on a folder that others share: by its
/// permissions, or where they are passed over, by marking it unchangeable.
class Unwritable
{
public:
    explicit Unwritable(const QString& path)
        : m_path(path)
    {
        QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
#ifdef Q_OS_LINUX
        if (!isUnwritable()) {
            const int handle = ::open(QFile::encodeName(path).constData(), O_RDONLY);
            int flags = 0;
            m_marked = handle >= 0 && ioctl(handle, FS_IOC_GETFLAGS, &flags) == 0
                       && (flags |= FS_IMMUTABLE_FL, ioctl(handle, FS_IOC_SETFLAGS, &flags) == 0);
            if (handle >= 0)
                ::close(handle);
        }
#endif
    }
    Unwritable(const Unwritable&) = delete;
    Unwritable& operator=(const Unwritable&) = delete;
    ~Unwritable()
    {
        undo();
    }

    bool isUnwritable() const
    {
        return !QFile(m_path).open(QIODevice::ReadWrite);
    }

    void undo()
    {
#ifdef Q_OS_LINUX
        if (m_marked) {
            const int handle = ::open(QFile::encodeName(m_path).constData(), O_RDONLY);
            int flags = 0;
            if (handle >= 0 && ioctl(handle, FS_IOC_GETFLAGS, &flags) == 0) {
                flags &= ~FS_IMMUTABLE_FL;
                ioctl(handle, FS_IOC_SETFLAGS, &flags);
            }
            if (handle >= 0)
                ::close(handle);
            m_marked = false;
        }
#endif
        QFile(m_path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                     | QFileDevice::ReadOther);
    }

private:
    QString m_path;
    bool m_marked = false;
};

} // namespace

TEST_F(LeftBehind, TheDraftOfABackupThatWasKilledIsRemovedAtTheNextStartWhileNoOtherCopyRuns)
{
    const auto backUp = [&] { backUpWorkarea(context, backup); };
    const qint64 duration = killedAfter(backUp, std::nullopt);
    ASSERT_THAT(backupFolder(), ElementsAre("backup.vrd"));

    QRandomGenerator random(1);
    const auto killedTwice = [&] {
        for (int kill = 0; kill < 2; ++kill)
            // A backup that the machine slows runs longer than the one measured.
            killedAfter(backUp, random.bounded(2 * duration + 1));
        return backupFolder().contains(draftOf("backup.vrd"));
    };
    {
        // Another copy that runs may be writing it.
        const ProgramRun other(context.folder);
        bool drafted = false;
        for (int round = 0; round < 60 && !drafted; ++round)
            drafted = killedTwice();
        ASSERT_TRUE(drafted) << "No kill fell where the draft is left";
        const ProgramRun starting(context.folder);
        EXPECT_THAT(backupFolder(), ElementsAre("backup.vrd", draftOf("backup.vrd")));
    }
    // Where the kills fall depends on how busy the machine is: go on until some left a draft.
    int drafts = 0;
    for (int round = 0; round < 60 && drafts < 2; ++round) {
        drafts += killedTwice();
        const ProgramRun starting(context.folder);
        ASSERT_THAT(backupFolder(), ElementsAre("backup.vrd"));
        EXPECT_TRUE(isSoundFile(backup, context.gDbPassword));
    }
    EXPECT_GT(drafts, 0) << "No kill fell where the draft is left";
}

TEST_F(LeftBehind, TheDraftOfAnExportThatWasKilledIsRemovedAtTheNextStartWhereverItLiesWhileNoOtherCopyRuns)
{
    // One name for every export, so that each is written beside the earlier file.
    context.clock = Clock::fixedAt(QDateTime(QDate(2024, 8, 1), QTime(10, 0)));
    const QTemporaryDir drive;
    const QDir folder(drive.path());
    const auto exportAll = [&] {
        PrepareExportFile(context, {.folder = folder.path(), .period = {{2024, 1, 1}, {2024, 12, 31}}});
    };
    const qint64 duration = killedAfter(exportAll, std::nullopt);
    const QStringList exported = folder.entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(exported.size(), 1);
    ASSERT_THAT(notes(), IsEmpty());
    const QString file = folder.filePath(exported.front());

    QRandomGenerator random(1);
    const auto killedTwice = [&] {
        for (int kill = 0; kill < 2; ++kill)
            killedAfter(exportAll, random.bounded(duration + 1));
        return QFile::exists(draftOf(file));
    };
    {
        // Another copy that runs may be writing it.
        const ProgramRun other(context.folder);
        bool drafted = false;
        // Where the computer is busy, the writing takes less of a run than it did when the run was timed.
        for (int round = 0; round < 60 && !drafted; ++round)
            drafted = killedTwice();
        ASSERT_TRUE(drafted) << "No kill fell where the draft is left";
        const QStringList noted = notes();
        ASSERT_THAT(noted, testing::Not(IsEmpty()));
        const ProgramRun starting(context.folder);
        EXPECT_THAT(folder.entryList(QDir::Files | QDir::Hidden),
                    ElementsAre(exported.front(), draftOf(exported.front())));
        EXPECT_EQ(notes(), noted);
    }
    int drafts = 0;
    for (int round = 0; round < 12; ++round) {
        drafts += killedTwice();
        const ProgramRun starting(context.folder);
        ASSERT_THAT(folder.entryList(QDir::Files | QDir::Hidden), ElementsAre(exported.front()));
        EXPECT_TRUE(isSoundFile(file, {}));
        EXPECT_THAT(notes(), IsEmpty());
    }
    EXPECT_GT(drafts, 0) << "No kill fell where the draft is left";
}

TEST_F(LeftBehind, ANoteRemovesOnlyTheDraftOfAnExportAndOneOnADriveThatIsOutStaysNoted)
{
    // Another copy that runs may be writing any of them.
    std::optional<ProgramRun> other(std::in_place, context.folder);
    const QTemporaryDir drive;
    const QDir folder(drive.path());
    const QDir notesFolder(context.folder.draftNotesFolder());
    makeFolder(notesFolder.path());
    const QStringList kept{"Export.vrE", "backup.vrd.new", "other.new", "Relative.vrE.new"};
    for (const QString& name : kept)
        writePrivateFile(folder.filePath(name), "the user's");
    writePrivateFile(folder.filePath("Cut.vrE.NEW"), "a draft");
    makeFolder(folder.filePath("Folder.vrE.new"));
    QFile::link(folder.filePath("Export.vrE"), folder.filePath("Link.vrE.new"));
    const QString out = QDir(drive.path() + "-out").filePath("Out.vrE.new");

    int number = 0;
    for (const QString& named :
         {folder.filePath("Export.vrE"), folder.filePath("backup.vrd.new"), folder.filePath("other.new"),
          QString("Relative.vrE.new"), folder.filePath("Folder.vrE.new"), folder.filePath("Link.vrE.new"),
          folder.filePath("Gone.vrE.new"), folder.filePath("Cut.vrE.NEW"), QString(), out})
        writePrivateFile(notesFolder.filePath(QString("%1.note").arg(++number)), named.toUtf8());
    // What the writer of a note that was killed left.
    writePrivateFile(notesFolder.filePath("11.note.aB12cD"), folder.filePath("Export.vrE").toUtf8());
    {
        const ProgramRun starting(context.folder);
        EXPECT_EQ(notes().size(), 11);
        EXPECT_TRUE(QFile::exists(folder.filePath("Cut.vrE.NEW")));
    }
    other.reset();
    const ProgramRun starting(context.folder);
    EXPECT_THAT(folder.entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot | QDir::System),
                testing::UnorderedElementsAreArray(kept + QStringList{"Folder.vrE.new", "Link.vrE.new"}));
    EXPECT_EQ(readFile(folder.filePath("Export.vrE")), "the user's");
    EXPECT_THAT(notes(), ElementsAre("10.note"));
}

TEST_F(LeftBehind, TheLockFileOfAWorkareaWhoseCreationWasKilledIsRemovedAndOneThatIsHeldOrHasItsWorkareaStays)
{
    const QString made = context.folder.workarea("Made.vrd");
    makeEmptyWorkarea(context, made);
    auto other = std::make_unique<ProgramRun>(context.folder);
    // Killed as the hold of the new workarea is taken, before its file is made: twice, the second time with the
    // lock file left by the first.
    for (const char* name : {"Killed.vrd", "Killed.vrd", "Again.vrd"}) {
        killedAfter(
            [&] {
                const WorkareaHold hold = WorkareaHold::ofName(context, context.folder.workarea(name));
                _exit(0);
            },
            std::nullopt);
    }
    const QString creating = context.folder.workarea("Creating.vrd");
    const WorkareaHold held = WorkareaHold::ofName(context, creating);
    const QStringList locks{QFileInfo(workareaLockFile(made)).fileName(), ".Killed.vrd-lock", ".Again.vrd-lock",
                            ".Creating.vrd-lock"};
    ASSERT_THAT(dataFolder(), testing::IsSupersetOf(locks));

    const QStringList before = dataFolder();
    {
        // While another copy runs.
        const ProgramRun starting(context.folder);
        EXPECT_EQ(dataFolder(), before);
    }
    other.reset();
    // The program's own start.
    db.close();
    Application application{context, desktop};
    application.Main();
    QStringList kept = before;
    kept.removeAll(".Killed.vrd-lock");
    kept.removeAll(".Again.vrd-lock");
    EXPECT_EQ(dataFolder(), kept);
}

TEST_F(LeftBehind, ACopyThatMayOnlyReadTheRunLockFileKeepsWhatItWritesFromTheNextStart)
{
    const QString runLock = context.folder.runLockFile();
    {
        const ProgramRun made(context.folder);
    }
    Unwritable unwritable(runLock);
    if (!unwritable.isUnwritable())
        GTEST_SKIP() << "This process writes every file";
    const ProgramRun reading(context.folder);
    unwritable.undo();

    // The draft of the backup that it writes meanwhile.
    writePrivateFile(draftOf(backup), "being written");
    const ProgramRun starting(context.folder);
    EXPECT_THAT(backupFolder(), ElementsAre(draftOf("backup.vrd")));
}

TEST_F(LeftBehind, ABackupCannotTakeTheNameOfADraftThatTheNextStartWouldRemove)
{
    for (const QString& target : {draftOf(backup), QDir(context.folder.backupFolder()).filePath("b.VRD.NEW")}) {
        desktop.expectPath(target);
        desktop.expectMessage(QDir::toNativeSeparators(target)
                              + " ends in .new, the name that a file takes while the program writes it, and such a "
                                "file is removed as unfinished by a backup onto the name without .new, or in "
                                "VRDBKUPDATA, ending in .vrd.new, by the next start. Please choose another name.");
        open<frmBackup>();
    }
    EXPECT_THAT(backupFolder(), IsEmpty());
}

} // namespace vittaram
