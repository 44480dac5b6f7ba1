#include "data/database.h"
#include "data/super_journals.h"
#include "data/transaction.h"
#include "support/printers.h"
#include "support/stopped_writes.h"

#include <QDir>
#include <QTemporaryDir>

namespace vittaram {

using testing::IsEmpty;
using testing::SizeIs;

namespace {

/// A workarea and the control database attached to it, whose commits are cut short where the test says, as when the
/// process is killed there.
class InterruptedCommit : public testing::Test
{
protected:
    InterruptedCommit()
    {
        for (const QString& file : {workarea, control}) {
            Database(file, "secret", OpenMode::Create)
                .runScript("CREATE TABLE book (id INTEGER PRIMARY KEY, Name TEXT); "
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                           "INSERT INTO book (id, Name) SELECT i, printf('%.200c', 'k') FROM n");
        }
    }

    /// Opens the workarea and attaches the control database, as the program does as it starts.
    void open(Database& db)
    {
        db.open(workarea, "secret");
        db.attach(control, "control", "secret");
    }

    void opened()
    {
        Database db;
        open(db);
    }

    /// A commit that changes every row of both files, in a process of its own that the rule stops.
    bool committedToBothStoppedAt(const WriteRule& rule, const std::function<void()>& whilePaused = {})
    {
        return stoppedInChild(
            rule,
            [&] {
                Database db;
                open(db);
                Transaction transaction(db);
                db.runScript("UPDATE main.book SET Name = printf('%.200c', 'w'); "
                             "UPDATE control.book SET Name = printf('%.200c', 'w')");
                transaction.commit();
            },
            whilePaused);
    }

    void commitToBothStoppedAt(const WriteRule& rule, const std::function<void()>& whilePaused = {})
    {
        ASSERT_TRUE(committedToBothStoppedAt(rule, whilePaused)) << "The commit was not stopped";
    }

    /// A commit that changes a third of the rows of the file alone, as one made while no other is attached.
    bool committedToOneStoppedAt(const QString& file, const WriteRule& rule)
    {
        return stoppedInChild(rule, [&] {
            Database db(file, "secret");
            Transaction transaction(db);
            db.runScript("UPDATE book SET Name = printf('%.200c', 'c') WHERE id <= 100");
            transaction.commit();
        });
    }

    /// What rows each file holds, by the first letter of their names, once both are sound.
    QString books()
    {
        Database db;
        open(db);
        QStringList told;
        for (const char* schema : {"main", "control"}) {
            const QString check = db.scalar<QString>(Sql(QString("PRAGMA %1.integrity_check").arg(schema)));
            told += QString("%1 %2").arg(
                schema,
                check == "ok" ? db.scalar<QString>(Sql(
                    QString(
                        "SELECT group_concat(kind, ' ') FROM (SELECT substr(Name, 1, 1) || count(*) AS kind FROM %1.book "
                        "GROUP BY substr(Name, 1, 1) ORDER BY 1)")
                        .arg(schema)))
                              : check);
        }
        return told.join(", ");
    }

    void expectBooksAsBefore()
    {
        Database db;
        open(db);
        for (const char* schema : {"main", "control"}) {
            EXPECT_EQ(db.scalar<QString>(Sql(QString("PRAGMA %1.integrity_check").arg(schema))), "ok") << schema;
            EXPECT_EQ(db.scalar<int>(Sql(QString("SELECT count(*) FROM %1.book WHERE Name LIKE 'k%'").arg(schema))),
                      300)
                << schema;
        }
    }

    QTemporaryDir folder;
    const QString workarea = QDir(folder.path()).canonicalPath() + "/books.vrd";
    const QString control = QDir(folder.path()).canonicalPath() + "/control.vrd";
};

} // namespace

TEST_F(InterruptedCommit, ASuperJournalThatNoJournalNamesIsRemovedAtTheNextOpening)
{
    commitToBothStoppedAt(stopAt::superJournalWritten);
    ASSERT_THAT(superJournalsOf(workarea), SizeIs(1));
    opened();
    EXPECT_THAT(superJournalsOf(workarea), IsEmpty());
    expectBooksAsBefore();
}

TEST_F(InterruptedCommit, ASuperJournalThatAJournalToBePlayedBackNamesStaysUntilItIsPlayedBack)
{
    commitToBothStoppedAt(stopAt::databaseHalfWritten(control));
    {
        const Database books(workarea, "secret");
        // Without it, the half-written control database would be taken for committed.
        EXPECT_THAT(superJournalsOf(workarea), SizeIs(1));
    }
    expectBooksAsBefore();
    opened();
    EXPECT_THAT(superJournalsOf(workarea), IsEmpty());
}

/// A commit to both files is cut short once the journal of one of them names the super-journal, before its header
/// makes it one to be played back. The next commit to that file alone, cut short too, leaves that name at its end.
class JournalWrittenOver : public InterruptedCommit, public testing::WithParamInterface<bool>
{
protected:
    QString file() const { return GetParam() ? control : workarea; }
};

TEST_P(JournalWrittenOver, AndCutShortIsPlayedBack)
{
    commitToBothStoppedAt(stopAt::journalNamingItUnmarked(file()));
    opened();
    EXPECT_THAT(superJournalsOf(workarea), SizeIs(1));
    expectBooksAsBefore();

    ASSERT_TRUE(committedToOneStoppedAt(file(), stopAt::databaseHalfWritten(file()))) << "The commit was not stopped";
    expectBooksAsBefore();

    // Once a commit to that file has ended, its journal is gone, and nothing needs the super-journal.
    ASSERT_FALSE(committedToOneStoppedAt(file(), [](const EngineWrite&) { return AtWrite::Go; }));
    opened();
    EXPECT_THAT(superJournalsOf(workarea), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(, JournalWrittenOver, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return info.param ? "TheControlDatabase" : "TheWorkarea";
});

TEST_F(InterruptedCommit, WhereverTwoCommitsInARowAreCutShortEachIsThereWholeOrNotAtAll)
{
    const QTemporaryDir kept;
    for (const QString& file : {workarea, control})
        ASSERT_TRUE(QFile::copy(file, QDir(kept.path()).filePath(QFileInfo(file).fileName())));
    const QString before = "main k300, control k300";
    const QString after = "main w300, control w300";
    ASSERT_EQ(books(), before);

    int cases = 0;
    // At each write of the commit over both files to a journal, and at every sixteenth to a database; then at the tenth
    // page of a commit to one of the files alone.
    for (int stop = 1;; ++stop, ++cases) {
        QDir files(folder.path());
        for (const QString& name : files.entryList(QDir::Files))
            ASSERT_TRUE(files.remove(name));
        for (const QString& file : {workarea, control})
            ASSERT_TRUE(QFile::copy(QDir(kept.path()).filePath(QFileInfo(file).fileName()), file));

        const bool stopped = committedToBothStoppedAt([stop, seen = 0, pages = 0](const EngineWrite& write) mutable {
            const bool counted = write.toJournal || (write.toDatabase && ++pages % 16 == 0);
            return write.committing && counted && ++seen == stop ? AtWrite::Stop : AtWrite::Go;
        });
        const QString first = books();
        ASSERT_TRUE(first == before || first == after) << "At write " << stop << ": " << first.toStdString();

        const QString file = cases % 2 == 0 ? workarea : control;
        ASSERT_TRUE(committedToOneStoppedAt(file, stopAt::databaseHalfWritten(file)));
        EXPECT_EQ(books(), first) << "At write " << stop << " and then in " << file.toStdString();
        if (!stopped)
            break;
    }
    EXPECT_GT(cases, 15);
}

TEST_F(InterruptedCommit, NoSuperJournalIsRemovedWhileAnotherConnectionWrites)
{
    // Left as one is while its commit has just begun.
    commitToBothStoppedAt(stopAt::superJournalWritten);
    ASSERT_THAT(superJournalsOf(workarea), SizeIs(1));

    // The other connection waits at its first write, and then commits.
    bool paused = false;
    const auto pausedOnce = [&paused](const EngineWrite& write) {
        const bool pausing = !paused && write.toJournal;
        paused = paused || pausing;
        return pausing ? AtWrite::Pause : AtWrite::Go;
    };
    const auto whileWriting = [&] {
        const Database books(workarea, "secret");
        EXPECT_THAT(superJournalsOf(workarea), SizeIs(1));
    };
    EXPECT_FALSE(stoppedInChild(
        pausedOnce,
        [&] {
            Database db(control, "secret");
            db.attach(workarea, "books", "secret");
            Transaction transaction(db);
            db.runScript("UPDATE books.book SET Name = printf('%.200c', 'w')");
            transaction.commit();
        },
        whileWriting));
    opened();
    EXPECT_THAT(superJournalsOf(workarea), IsEmpty());
}

TEST_F(InterruptedCommit, ASuperJournalIsKeptWhileAJournalThatItListsCannotBeRead)
{
    commitToBothStoppedAt(stopAt::journalNamingItUnmarked(control));
    {
        // Plays back the workarea's journal.
        const Database books(workarea, "secret");
    }
    const QStringList superJournals = superJournalsOf(workarea);
    ASSERT_THAT(superJournals, SizeIs(1));
    const QString journal = control + "-journal";
    ASSERT_TRUE(QFile::rename(journal, journal + ".kept"));
    ASSERT_TRUE(QDir().mkdir(journal));
    removeUnnamedSuperJournals(superJournals);
    EXPECT_THAT(superJournalsOf(workarea), SizeIs(1));

    ASSERT_TRUE(QDir().rmdir(journal));
    removeUnnamedSuperJournals(superJournals);
    EXPECT_THAT(superJournalsOf(workarea), IsEmpty());
}

} // namespace vittaram
