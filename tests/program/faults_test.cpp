#include "context/connections.h"
#include "core/files.h"
#include "exchange/online_import.h"
#include "meetings/entry/member_loans.h"
#include "meetings/screens/generation_screen.h"
#include "program/books_digest.h"
#include "sample/sample.h"
#include "support/screen_test.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <csignal>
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
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        if (child == 0) {
            try {
                copyBooks(kept, context);
                ::close(ready[1]);
                action();
            } catch (const Error&) {
                _exit(1);
            }
            _exit(0);
        }

        ::close(ready[1]);
        char nothing = 0;
        EXPECT_EQ(read(ready[0], &nothing, 1), 0);
        ::close(ready[0]);
        QElapsedTimer timer;
        timer.start();
        if (microseconds) {
            usleep(static_cast<useconds_t>(*microseconds));
            kill(child, SIGKILL);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) || WEXITSTATUS(status) == 0);
        const qint64 ran = timer.nsecsElapsed() / 1000;
        reopenBooks(context);
        return ran;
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
        EXPECT_THAT(desktop.messages.back().text.toStdString(), testing::HasSubstr(reason.toStdString()));
        EXPECT_THAT(changedTables(before, digestOf(db)), IsEmpty());

        desktop.expectMessage("Meeting Record Generated Successfully ");
        click(screen, "cmdGenerate");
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
    expectAllOrNothing([&] { importOnlineData(db, source, {}); }, 60);
}

TEST_F(Faults, AFullDiskLosesNothing)
{
    const auto full = [](const std::function<void()>& action) {
        rlimit usual{};
        getrlimit(RLIMIT_FSIZE, &usual);
        const rlimit tiny{4096, usual.rlim_max};
        std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &tiny);
        const auto restore = qScopeGuard([&] { setrlimit(RLIMIT_FSIZE, &usual); });
        action();
    };
    expectRefusedThenGenerated(full, "disk is full");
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

TEST_F(Faults, ASecondCopyOfTheProgramThatIsWritingLosesNothing)
{
    const auto locked = [this](const std::function<void()>& action) {
        db.setBusyTimeout(std::chrono::milliseconds(10));
        Database other(db.path(), context.gDbPassword);
        other.runScript("BEGIN IMMEDIATE");
        action();
    };
    expectRefusedThenGenerated(locked, "in use by another program");
}

TEST_F(Faults, ADamagedWorkareaIsNamedAsSuchAndLeftAsItIs)
{
    const QString path = db.path();
    const qsizetype pageSize = db.scalar<int>("PRAGMA page_size");
    const qsizetype meetings = db.scalar<int>("SELECT rootpage - 1 FROM sqlite_master WHERE name = 'dtMtgDet'");
    const QByteArray sound = readFile(path);
    const auto overwritten = [&](qsizetype page) {
        return QByteArray(sound).replace(page * pageSize + 200, 4, "ruin");
    };
    const std::pair<const char*, QByteArray> damages[] = {
        {"first page", overwritten(0)},
        {"a page of meetings", overwritten(meetings)},
        {"cut in half", sound.left(sound.size() / 2)},
        {"cut to nothing", {}},
    };
    for (const auto& [damage, bytes] : damages) {
        db.close();
        QFile::remove(path);
        writePrivateFile(path, bytes);
        QString message;
        try {
            ConvertDbPassword(context);
            reopenBooks(context);
            digestOf(db);
        } catch (const Error& error) {
            message = error.message();
        }
        EXPECT_THAT(message.toStdString(), testing::ContainsRegex("VR_Dev.vrd .*damaged.*backup")) << damage;
        EXPECT_TRUE(readFile(path) == bytes) << damage;
    }
}

} // namespace vittaram
