#include "context/connections.h"
#include "core/files.h"
#include "data/transaction.h"
#include "support/counted_openings.h"
#include "support/crafted_schemas.h"
#include "support/other_copy.h"
#include "support/screen_test.h"
#include "workarea/screens/workarea_screens.h"
#include "workarea/workarea_files.h"

#include <QProcess>
#include <QStandardPaths>

#include <filesystem>

namespace vittaram {

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Workareas : public ScreenTest
{
protected:
    QString make(const QString& name)
    {
        copyFile(context.folder.structureTemplate(), context.folder.workarea(name));
        return context.folder.workarea(name);
    }

    /// A workarea with one group, as a power cut leaves it: half written, with the journal that undoes the rest.
    QString makeInterrupted(const QString& name)
    {
        const QString original = context.folder.file("original");
        copyFile(context.folder.structureTemplate(), original);
        Database books(original, context.gDbPassword);
        books.runScript("INSERT INTO tblMstGp (Group_Name) VALUES ('Saved'); PRAGMA cache_size = 1");
        const Transaction unfinished(books);
        books.runScript("UPDATE tblMstGp SET Group_Name = 'Unsaved'; CREATE TABLE filler AS SELECT zeroblob(200000)");
        for (const char* ending : {"", "-journal"})
            copyFile(original + ending, context.folder.workarea(name) + ending);
        return context.folder.workarea(name);
    }

    static void choose(Screen& screen, int row) { control<QListWidget>(screen, "lstWorkarea").setCurrentRow(row); }

    /// Answers the file dialog of Change Workarea or Create Workarea.
    template <typename Dialog>
    void pickFile(const std::optional<QString>& path, const QString& message = {})
    {
        desktop.expectPath(path);
        if (!message.isEmpty())
            desktop.expectMessage(message);
        EXPECT_TRUE(open<Dialog>(opened).isClosed());
        // Both screens refuse a file as Change Workarea does, whatever is wrong with it.
        if (message.startsWith("Invalid Workarea")) {
            EXPECT_EQ(desktop.lastMessage().icon, Icon::Information) << message;
            EXPECT_EQ(desktop.lastMessage().title, "Change Workarea") << message;
        }
    }

    /// How Change Workarea and Create Workarea refuse a file for what is wrong with it.
    static QString invalid(const QString& why) { return "Invalid Workarea\n" + why; }

    void backUp(const std::optional<QString>& path, const std::vector<std::pair<QString, Answer>>& messages)
    {
        desktop.expectPath(path);
        for (const auto& [text, answer] : messages)
            desktop.expectMessage(text, answer);
        open<frmBackup>();
    }

    std::vector<QString> registered() { return db.column<QString>("SELECT Workarea || Active FROM Workarea"); }

    int switches = 0;
    const WorkareaOpened opened = [this] { ++switches; };
};

TEST_F(Workareas, ASwitchOpensTheChosenEntryForThisRunAndUpgradesItSilently)
{
    for (const char* name : {"1.vrd", "11.vrd", "vr_dev.vrd", "VR_cntrl.vrd", "x.VRD"})
        make(name);
    switchWorkarea(context, "11.vrd", nullptr);
    EXPECT_EQ(otherWorkareas(context), QStringList{"1.vrd"});
    db.run("INSERT INTO VersionControl (Version, Action) VALUES (5, 'U')");

    auto& screen = open<frmWorkarea>(opened);
    desktop.expectMessage("Please select Workarea");
    click(screen, "cmdSelectWorkarea");
    choose(screen, 0);
    click(screen, "cmdSelectWorkarea");

    EXPECT_TRUE(screen.isClosed());
    EXPECT_FALSE(desktop.ended);
    EXPECT_EQ(switches, 1);
    EXPECT_EQ(context.gDatabaseFile, "1.vrd");
    EXPECT_EQ(db.scalar<int>("SELECT Version FROM VersionData"), 5);
    EXPECT_THAT(registered(), ElementsAre("VR_Dev.vrd1"));
}

TEST_F(Workareas, LeavingWithoutASwitchEndsTheProgramButAFailedSwitchAndTheOlderScreenDoNot)
{
    click(open<frmSelectWorkarea>(), "mnuClose");

    writePrivateFile(context.folder.workarea("bad.vrd"), QByteArray(4096, 'x'));
    auto& screen = open<frmWorkarea>(opened);
    choose(screen, 0);
    desktop.expectMessage("bad.vrd cannot be read…");
    click(screen, "cmdSelectWorkarea");
    EXPECT_EQ(context.gDatabaseFile, defaultWorkareaFile);
    EXPECT_FALSE(desktop.ended);

    click(open<frmWorkarea>(opened), "mnuClose");
    EXPECT_TRUE(desktop.ended);
}

TEST_F(Workareas, ASwitchThatCanGoNeitherOnNorBackLeavesTheScreenToChooseAnotherAndLeavingItEndsTheProgram)
{
    make("new.vrd");
    // The chosen one opens, and then cannot be linked; the one open before has been given a second name meanwhile.
    const QString control = context.folder.controlDatabase();
    const QString aside = context.folder.file("control-aside");
    const QString previous = context.folder.workarea(defaultWorkareaFile);
    const QString kept = context.folder.file("kept.vrd");
    ASSERT_EQ(::link(QFile::encodeName(previous).constData(), QFile::encodeName(kept).constData()), 0);
    ASSERT_TRUE(QFile::rename(control, aside));

    auto& screen = open<frmWorkarea>(opened);
    choose(screen, 0);
    desktop.expectMessage(
        "The file " + QDir::toNativeSeparators(control)
        + " was not found. VR_Dev.vrd is a link to another file. A workarea must be a file of its "
          "own. This copy has no workarea open now. Please choose one with Utilties > Workarea > Change Workarea.");
    click(screen, "cmdSelectWorkarea");
    EXPECT_FALSE(screen.isClosed());
    EXPECT_EQ(switches, 0);
    EXPECT_FALSE(db.isOpen());
    EXPECT_FALSE(desktop.ended);

    // Another choice, once the causes are gone, opens.
    ASSERT_TRUE(QFile::rename(aside, control));
    ASSERT_TRUE(QFile::remove(kept));
    click(screen, "cmdSelectWorkarea");
    EXPECT_TRUE(screen.isClosed());
    EXPECT_EQ(switches, 1);
    EXPECT_EQ(db.path(), context.folder.workarea("new.vrd"));
    EXPECT_FALSE(desktop.ended);

    // Without one, leaving the screen ends the program.
    make("third.vrd");
    ASSERT_EQ(::link(QFile::encodeName(db.path()).constData(), QFile::encodeName(kept).constData()), 0);
    ASSERT_TRUE(QFile::rename(control, aside));
    auto& again = open<frmWorkarea>(opened);
    choose(again, 0);
    desktop.expectMessage("The file …");
    click(again, "cmdSelectWorkarea");
    ASSERT_TRUE(QFile::rename(aside, control));
    click(again, "mnuClose");
    EXPECT_TRUE(desktop.ended);
}

TEST_F(Workareas, AChangeThatLeftNoWorkareaOpenIsFollowedByAChangeThatOpensOne)
{
    // The chosen one opens, and then cannot be upgraded while another program reads it; the one open before has been
    // given a second name meanwhile.
    const QString chosen = make("new.vrd");
    db.run("INSERT INTO control.VersionControl (Version, Action) VALUES (99, 'U')");
    db.setBusyTimeout(std::chrono::milliseconds(10));
    auto reader = std::make_unique<Database>(chosen, context.gDbPassword);
    auto reading = std::make_unique<Transaction>(*reader);
    reader->scalar<int>("SELECT count(*) FROM VersionData");
    const QString kept = context.folder.file("kept.vrd");
    ASSERT_EQ(::link(QFile::encodeName(context.folder.workarea(defaultWorkareaFile)).constData(),
                     QFile::encodeName(kept).constData()),
              0);
    desktop.expectPath(chosen);
    desktop.expectMessage("Do you want to update the version?");
    desktop.expectMessage("new.vrd is in use by another program…");
    open<frmChangeWorkarea>(opened);
    ASSERT_FALSE(db.isOpen());
    EXPECT_THAT(
        desktop.lastMessage().text.toStdString(),
        testing::EndsWith(
            "This copy has no workarea open now. Please choose one with Utilties > Workarea > Change Workarea."));

    // The user does as told, once the causes are gone, with the menu item that chose the workarea.
    reading.reset();
    reader.reset();
    Database(context.folder.controlDatabase(), context.gDbPassword)
        .run("DELETE FROM VersionControl WHERE Version = 99");
    ASSERT_TRUE(QFile::remove(kept));
    pickFile<frmChangeWorkarea>(chosen);
    // With none open, the file box starts among the workareas, not wherever the program was started.
    EXPECT_EQ(desktop.fileRequests.back().path, context.folder.dataFolder());
    EXPECT_TRUE(db.isOpen());
    EXPECT_EQ(db.path(), chosen);
    EXPECT_EQ(context.gDatabaseFile, "new.vrd");
    EXPECT_EQ(switches, 1);
}

TEST_F(Workareas, WithNoWorkareaOpenTheWorkareaScreenAndCreateWorkareaOpenOneAsTheyDoOtherwise)
{
    addArea(db, {"20", "7", "1500", "1", "1"}, {"", "Amravan", "Belpahar", "Central", "V"});
    installation.leaveNoWorkareaOpen();
    auto& screen = open<frmWorkarea>(opened);
    click(screen, "mnuAddWorkarea");
    EXPECT_EQ(entriesOf(screen, "cmbDist"), QStringList{"Amravan"});
    desktop.expectMessage("WorkArea Successfully Created");
    click(screen, "cmdCreate");
    choose(screen, 0);
    click(screen, "cmdSelectWorkarea");
    EXPECT_TRUE(screen.isClosed());
    EXPECT_EQ(db.path(), context.folder.workarea("007_1500_Central.vrd"));
    EXPECT_EQ(context.gDatabaseFile, "007_1500_Central.vrd");
    EXPECT_THAT(registered(), ElementsAre("VR_Dev.vrd1"));

    installation.leaveNoWorkareaOpen();
    pickFile<frmCreateWorkarea>(context.folder.workarea("created.vrd"));
    EXPECT_EQ(db.path(), context.folder.workarea("created.vrd"));
    EXPECT_EQ(context.gDatabaseFile, "created.vrd");
    EXPECT_THAT(registered(), ElementsAre("VR_Dev.vrd0", "created.vrd1"));
    EXPECT_EQ(switches, 2);
    EXPECT_FALSE(desktop.ended);
}

TEST_F(Workareas, TheProposedNameFollowsTheListsAndOnlyASafeNewNameIsCreated)
{
    addArea(db, {"20", "7", "1500", "1", "1"}, {"", "Amravan", "Belpahar", "Central", "V"});
    addArea(db, {"20", "6", "2", "1", "1"}, {"", "Barod", "Imli", "../Up", "V"});
    db.run("INSERT INTO tblMst2District VALUES (20, '10', 'Chhota')");
    auto& screen = open<frmWorkarea>(opened);
    click(screen, "mnuAddWorkarea");
    click(screen, "cmbDistPrev");
    EXPECT_EQ(textOf(screen, "txtWorkarea"), "010_000_");
    click(screen, "cmbDistPrev");
    desktop.expectMessage("A workarea name cannot hold a dot.");
    click(screen, "cmdCreate");
    click(screen, "cmbDistPrev");
    desktop.expectMessage("WorkArea Successfully Created");
    click(screen, "cmdCreate");
    EXPECT_EQ(otherWorkareas(context), QStringList{"007_1500_Central.vrd"});

    context.gUserDistCode = "7";
    click(screen, "mnuAddWorkarea");
    EXPECT_EQ(entriesOf(screen, "cmbDist"), QStringList{"Amravan"});
    desktop.expectMessage("File exists");
    click(screen, "cmdCreate");

    auto& older = open<frmSelectWorkarea>();
    click(older, "mnuAddWorkarea");
    EXPECT_EQ(entriesOf(older, "cmbDist"), (QStringList{"Barod", "Amravan", "Chhota"}));
}

TEST_F(Workareas, ADotTypedOrPastedIntoTheNameIsRefusedWithAWordAndTheNameOnViewIsCreated)
{
    auto& screen = open<frmWorkarea>(opened);
    click(screen, "mnuAddWorkarea");
    desktop.expectMessage("A workarea name cannot hold a dot.");
    type(screen, "txtWorkarea", "Block No. 5");
    EXPECT_EQ(textOf(screen, "txtWorkarea"), "Block No 5");
    for (const QString name : {"St. Mary's", "Haripur 2024.25"}) {
        type(screen, "txtWorkarea", "Haripur");
        desktop.expectMessage("A workarea name cannot hold a dot.");
        bringIn(screen, Entry::Paste, name);
        EXPECT_EQ(textOf(screen, "txtWorkarea"), "Haripur");
    }
    desktop.expectMessage("WorkArea Successfully Created");
    click(screen, "cmdCreate");
    EXPECT_EQ(otherWorkareas(context), QStringList{"Haripur.vrd"});
}

TEST_F(Workareas, OneRuleForAWorkareasNameHoldsOnTheScreenAndInTheFileDialog)
{
    const QString rlo(QChar(0x202E));
    const std::pair<QString, QString> refused[] = {
        {" Saving", "A workarea name cannot begin or end with a blank."},
        {"Saving ", "A workarea name cannot begin or end with a blank."},
        {"   ", "A workarea name cannot begin or end with a blank."},
        {"Books" + rlo + "dvr", "A workarea name cannot hold U+202E."},
    };
    auto& screen = open<frmWorkarea>(opened);
    click(screen, "mnuAddWorkarea");
    for (const auto& [name, message] : refused) {
        control<TextBox>(screen, "txtWorkarea").setText(name);
        desktop.expectMessage(message);
        click(screen, "cmdCreate");
    }
    control<TextBox>(screen, "txtWorkarea").setText("Up/Down");
    desktop.expectMessage("A workarea name cannot hold \"/\".");
    click(screen, "cmdCreate");
    for (const auto& [name, message] : refused)
        pickFile<frmCreateWorkarea>(context.folder.workarea(name + ".vrd"), invalid(message));
    for (const QString name : {"a.b", "Books.vrd-wal", "Books.vrd-mj1A2B3C4D", "Books.VRD"})
        pickFile<frmCreateWorkarea>(context.folder.workarea(name),
                                    invalid("The name of a workarea's file ends in .vrd."));
    pickFile<frmCreateWorkarea>(context.folder.workarea("a.b.vrd"), invalid("A workarea name cannot hold a dot."));
    pickFile<frmCreateWorkarea>(context.folder.workarea(".vrd"), invalid("Please enter a name for the workarea."));
    EXPECT_THAT(QDir(context.folder.dataFolder()).entryList(QDir::Files), ElementsAre(defaultWorkareaFile));
    EXPECT_EQ(switches, 0);

    // A pasted line break, alone or around a name, leaves the name that is meant.
    type(screen, "txtWorkarea", "Haripur");
    control<QLineEdit>(screen, "txtWorkarea").selectAll();
    bringIn(screen, Entry::Paste, "\r\n");
    EXPECT_EQ(textOf(screen, "txtWorkarea"), "Haripur");
    control<QLineEdit>(screen, "txtWorkarea").selectAll();
    bringIn(screen, Entry::Paste, "\nSonpur\r\n");
    EXPECT_EQ(textOf(screen, "txtWorkarea"), "Sonpur");
    desktop.expectMessage("WorkArea Successfully Created");
    click(screen, "cmdCreate");
    EXPECT_EQ(otherWorkareas(context), QStringList{"Sonpur.vrd"});
}

TEST_F(Workareas, DeleteMovesTheChosenEntryAndNeverReplacesAnEarlierOne)
{
    make("other.vrd");
    auto& screen = open<frmWorkarea>(opened);
    for (const QString moved : {"a20240615.vrd", "a20240615_2.vrd"}) {
        make("a.vrd");
        click(screen, "mnuDelWorkarea");
        click(screen, "cmddelete");
        choose(screen, 0);
        type(screen, "txtWorkarea", "other");
        desktop.expectMessage("Moved " + moved + " to " + context.folder.deletedFolder());
        click(screen, "cmddelete");
        EXPECT_TRUE(QDir(context.folder.deletedFolder()).exists(moved));
    }
    EXPECT_EQ(otherWorkareas(context), QStringList{"other.vrd"});
}

TEST_F(Workareas, AWorkareaOpenInAnotherCopyIsNeitherDeletedNorReplacedUntilThatCopyHasEnded)
{
    const QString shared = make("shared.vrd");
    Database(shared, context.gDbPassword).run("INSERT INTO tblMstGp (Group_Name) VALUES ('Jyoti')");
    const QByteArray books = readFile(shared);
    const QString holder = " (on the computer " + QSysInfo::machineHostName() + ", since 15/06/2024 10:00)";
    auto& screen = open<frmWorkarea>(opened);
    click(screen, "mnuDelWorkarea");
    choose(screen, 0);
    // Also once its lock file has been deleted, by hand or by a tool that keeps a folder alike on several computers.
    for (const bool lockFileDeleted : {false, true}) {
        OpenCopy other(context, "shared.vrd");
        if (lockFileDeleted) {
            ASSERT_TRUE(QFile::remove(workareaLockFile(shared)));
        }
        const QString refusal = "shared.vrd is open in another copy of the program"
                                + (lockFileDeleted ? QString() : holder)
                                + ". Only one copy at a time can work in a workarea…";
        desktop.expectMessage(refusal);
        click(screen, "cmddelete");
        pickFile<frmCreateWorkarea>(shared, invalid(refusal));
        // Nothing changes: this copy goes on where it is, and will open there again.
        pickFile<frmChangeWorkarea>(shared, invalid(refusal));
        // Nor is anything left beside it: a lock file only while the other copy has its own.
        EXPECT_EQ(QFile::exists(workareaLockFile(shared)), !lockFileDeleted);
        EXPECT_FALSE(QFile::exists(shared + "-journal"));
        EXPECT_EQ(db.path(), context.folder.workarea(defaultWorkareaFile));
        EXPECT_THAT(registered(), ElementsAre("VR_Dev.vrd1"));
        EXPECT_TRUE(readFile(shared) == books) << lockFileDeleted;
        EXPECT_FALSE(QDir(context.folder.deletedFolder()).exists("shared20240615.vrd")) << lockFileDeleted;
    }

    desktop.expectMessage("Moved shared20240615.vrd to " + context.folder.deletedFolder());
    click(screen, "cmddelete");
    EXPECT_FALSE(QFile::exists(shared));
    EXPECT_EQ(switches, 0);
}

TEST_F(Workareas, ChangeAndCreateRecordTheirChoice)
{
    pickFile<frmCreateWorkarea>(context.folder.workarea("new.vrd"));
    EXPECT_EQ(context.gDatabaseFile, "new.vrd");
    Database(make("old.vrd"), context.gDbPassword).run("UPDATE VersionData SET Version = 1.3");
    pickFile<frmChangeWorkarea>(context.folder.workarea("old.vrd"));
    EXPECT_THAT(registered(), ElementsAre("VR_Dev.vrd0", "old.vrd1"));

    db.run("DELETE FROM Workarea WHERE NOT Active");
    pickFile<frmChangeWorkarea>(context.folder.workarea(defaultWorkareaFile));
    EXPECT_THAT(registered(), ElementsAre("VR_Dev.vrd1"));
    EXPECT_EQ(switches, 3);
}

TEST_F(Workareas, ChangeAndCreateOpenTheChosenFileOnceSinceEachOpeningDerivesItsKey)
{
    const struct {
        const char* how;
        QString path;
        std::function<void(const QString&)> pick;
    } cases[] = {
        {"changed to", make("chosen.vrd"), [&](const QString& path) { pickFile<frmChangeWorkarea>(path); }},
        {"made anew", context.folder.workarea("new.vrd"),
         [&](const QString& path) { pickFile<frmCreateWorkarea>(path); }},
        {"made in place of another", make("replaced.vrd"),
         [&](const QString& path) { pickFile<frmCreateWorkarea>(path); }},
    };
    for (const auto& [how, path, pick] : cases) {
        const CountedOpenings openings;
        pick(path);
        EXPECT_EQ(db.path(), path) << how;
        EXPECT_EQ(openings.of(path), 1) << how;
    }
    EXPECT_EQ(switches, 3);
}

TEST_F(Workareas, ChangeAndCreateRefuseWhatWouldOpenOrDestroyAnotherFile)
{
    addGroup(db, addArea(db), "Jyoti");
    const QString ancient = make("ancient.vrd");
    Database(ancient, context.gDbPassword).run("UPDATE VersionData SET Version = 1.2");
    const QString ancientBytes = readFile(ancient).toHex();

    const QString missing = context.folder.workarea("missing.vrd");
    const QString locked = context.folder.workarea("locked.vrd");
    Database(locked, "another password", OpenMode::Create).runScript("CREATE TABLE VersionData (Version REAL)");
    const std::pair<QString, QString> changes[] = {
        {locked, "locked.vrd cannot be read: it is damaged, or the password in the settings file is wrong. If the "
                 "password is right, please go back to a backup."},
        {ancient, "The file " + QDir::toNativeSeparators(ancient)
                      + " is no workarea of this program, or one too old to be brought up to date."},
        // Outside the data folder.
        {context.folder.structureTemplate(), ""},
        {missing, "The file " + QDir::toNativeSeparators(missing) + " was not found."},
    };
    for (const auto& [path, why] : changes)
        pickFile<frmChangeWorkarea>(path, why.isEmpty() ? "Invalid Workarea" : "Invalid Workarea\n" + why);
    pickFile<frmChangeWorkarea>(std::nullopt, "Invalid Workarea");
    for (const QString& path :
         {db.path(), context.folder.workarea("../VR_cntrl.vrd"), context.folder.file("outside.vrd")})
        pickFile<frmCreateWorkarea>(path, "Invalid Workarea");
    // A journal would be played into the file beside it.
    for (const char* name : {"VR_Dev.vrd-journal", "VR_cntrl.vrd-journal", "ancient.vrd-JOURNAL"}) {
        const QString path = context.folder.workarea(name);
        pickFile<frmCreateWorkarea>(path, invalid(QDir::toNativeSeparators(path)
                                                  + " is a file of the program, and a workarea cannot take its place. "
                                                    "Please choose another name."));
        EXPECT_FALSE(QFile::exists(path));
    }

    context.gViewOnly = true;
    pickFile<frmCreateWorkarea>(ancient, "File exists");
    EXPECT_FALSE(control(open<frmSelectWorkarea>(), "cmddelete").isEnabled());

    EXPECT_EQ(switches, 0);
    EXPECT_TRUE(readFile(ancient).toHex() == ancientBytes);
    EXPECT_FALSE(QFile::exists(context.folder.file("outside.vrd")));
    EXPECT_TRUE(Database(db.path(), context.gDbPassword).exists("SELECT 1 FROM tblMstGp"));
    EXPECT_THAT(registered(), ElementsAre("VR_Dev.vrd1"));
    // Nothing is left beside a file that was refused.
    EXPECT_THAT(QDir(context.folder.dataFolder()).entryList(QDir::Files | QDir::Hidden),
                ElementsAre('.' + defaultWorkareaFile + "-lock", "ancient.vrd", "locked.vrd", defaultWorkareaFile));
}

TEST_F(Workareas, ChangeRefusesAWorkareaThatHoldsMoreThanTablesBeforeARowOfItIsRead)
{
    std::vector<CraftedSchema> cases = {
        {"CREATE VIRTUAL TABLE Notes USING fts3(Remarks); CREATE VIEW Groups AS SELECT * FROM tblMstGp",
         "the virtual table Notes (fts3) with its tables Notes_content, Notes_segments, Notes_segdir; the view Groups"},
        {"CREATE VIEW Groups AS SELECT * FROM tblMstGp; PRAGMA writable_schema = ON;"
         "UPDATE sqlite_master SET type = 'table' WHERE name = 'Groups'",
         "the table Groups, which is not written as a plain table"},
    };
    // The tables that the virtual table keeps are no longer its own, and have rules that the program does not make.
    const std::string kept = "; the table Notes_segdir, with a constraint of its own (PRIMARY KEY)";
    std::vector<std::string> keptBy;
    for (const CraftedSchema& virtualTable : virtualTablesWrittenAsPlain)
        keptBy.push_back(virtualTable.holds + kept);
    for (size_t at = 0; at < keptBy.size(); ++at)
        cases.push_back({virtualTablesWrittenAsPlain[at].script, keptBy[at].c_str()});
    int made = 0;
    for (const auto& [script, holds] : cases) {
        const QString foreign = make(QString("foreign%1.vrd").arg(++made));
        Database(foreign, context.gDbPassword).runScript(script);
        const QString refusal =
            "The file " + QDir::toNativeSeparators(foreign)
            + " holds more than the tables and triggers that the program makes, so it was not opened as a workarea: "
            + holds + ". Please choose another workarea, or go back to a backup of this one.";
        pickFile<frmChangeWorkarea>(foreign, invalid(refusal));
        // The Workarea screen, the login and the program's start open a workarea by its name.
        QStringList notices;
        EXPECT_FALSE(
            switchWorkarea(context, QFileInfo(foreign).fileName(), [&](const QString& text) { notices += text; }));
        EXPECT_THAT(notices, ElementsAre(refusal + " This copy goes on in VR_Dev.vrd."));
        EXPECT_EQ(context.gDatabaseFile, defaultWorkareaFile);
        EXPECT_FALSE(QFile::exists(workareaLockFile(foreign)));
    }
    EXPECT_EQ(switches, 0);
    EXPECT_THAT(registered(), ElementsAre("VR_Dev.vrd1"));
}

TEST_F(Workareas, ChangeRefusesAWorkareaWhoseTablesKeepRulesOfTheirOwn)
{
    std::vector<CraftedRule> cases(std::begin(rulesOfTheirOwn), std::end(rulesOfTheirOwn));
    const auto ownColumn = [](const char* column) {
        return QString("the table dtMtg, whose column %1 has rules of its own").arg(column).toStdString();
    };
    const std::string opBal = ownColumn("OpBal");
    const std::string others[] = {ownColumn("Flag_Open"), ownColumn("UID"), ownColumn("Flag_DOW"), ownColumn("Extra")};
    const char* const opBalDefinition = "OpBal            REAL DEFAULT 0,";
    cases.insert(
        cases.end(),
        {
            {"dtMtg", opBalDefinition, "OpBal REAL DEFAULT 1,", opBal.c_str()},
            {"dtMtg", opBalDefinition, "OpBal REAL,", opBal.c_str()},
            {"dtMtg", opBalDefinition, "OpBal TEXT DEFAULT 0,", opBal.c_str()},
            {"dtMtg", opBalDefinition, "OpBal REAL DEFAULT 0 CHECK (OpBal >= 0),", opBal.c_str()},
            {"dtMtg", "Flag_Open        TEXT COLLATE NOCASE,", "Flag_Open TEXT COLLATE BINARY,", others[0].c_str()},
            {"dtMtg", "UID              INTEGER PRIMARY KEY AUTOINCREMENT,",
             "UID INTEGER PRIMARY KEY ON CONFLICT REPLACE AUTOINCREMENT,", others[1].c_str()},
            {"dtMtg", "Flag_DOW", "Flag_DOW REFERENCES tblMstGp (GroupCode) ON DELETE CASCADE", others[2].c_str()},
            {"dtMtg", "Flag_DOW", "Flag_DOW, Extra REAL NOT NULL DEFAULT 0", others[3].c_str()},
            {"dtMtgDet", "", "CHECK (Sav_Comp >= 0)", "the table dtMtgDet, with a constraint of its own (CHECK)"},
        });
    int made = 0;
    for (const CraftedRule& rule : cases) {
        const QString crafted = make(QString("crafted%1.vrd").arg(++made));
        Database file(crafted, context.gDbPassword);
        craft(file, rule);
        file.close();
        const QString refusal = "The file " + QDir::toNativeSeparators(crafted)
                                + " holds more than the tables and triggers that the program makes, so it was not "
                                  "opened as a workarea: "
                                + rule.holds + ". Please choose another workarea, or go back to a backup of this one.";
        pickFile<frmChangeWorkarea>(crafted, invalid(refusal));
        // As at the start and the login, which open a workarea by its name.
        QStringList notices;
        EXPECT_FALSE(
            switchWorkarea(context, QFileInfo(crafted).fileName(), [&](const QString& text) { notices += text; }));
        EXPECT_THAT(notices, ElementsAre(refusal + " This copy goes on in VR_Dev.vrd."));
        EXPECT_EQ(context.gDatabaseFile, defaultWorkareaFile) << rule.to;
    }
    // A unique index is the program's own only as the program makes it.
    const QString indexed = make("indexed.vrd");
    Database(indexed, context.gDbPassword)
        .runScript(
            "DROP INDEX dtMtg_by_meeting; CREATE UNIQUE INDEX dtMtg_by_meeting ON dtMtg (GroupCode);"
            "CREATE UNIQUE INDEX dtMtg_by_date ON dtMtg (GroupCode, MtgDate); CREATE INDEX plain ON dtMtg (MtgDate)");
    pickFile<frmChangeWorkarea>(indexed, "Invalid Workarea\nThe file " + QDir::toNativeSeparators(indexed)
                                             + " holds more than the tables and triggers that the program makes, so it "
                                               "was not opened as a workarea: the unique index dtMtg_by_meeting of the "
                                               "table dtMtg, which the program does not make; the unique index "
                                               "dtMtg_by_date of the table dtMtg, which the program does not make. "
                                               "Please choose another workarea, or go back to a backup of this one.");
    EXPECT_EQ(switches, 0);
}

TEST_F(Workareas, TheJournalOfAnInterruptedWorkareaServesThatFileAndNoOther)
{
    const auto groupsIn = [&](const QString& path) {
        return Database(path, context.gDbPassword).column<QString>("SELECT Group_Name FROM tblMstGp");
    };

    pickFile<frmChangeWorkarea>(makeInterrupted("chosen.vrd"));
    EXPECT_THAT(groupsIn(db.path()), ElementsAre("Saved"));

    makeInterrupted("moved.vrd");
    const QString moved = QDir(context.folder.deletedFolder()).filePath(retireWorkarea(context, "moved.vrd"));
    EXPECT_THAT(groupsIn(moved), ElementsAre("Saved"));

    pickFile<frmCreateWorkarea>(makeInterrupted("replaced.vrd"));
    EXPECT_EQ(context.gDatabaseFile, "replaced.vrd");
    EXPECT_THAT(groupsIn(db.path()), ElementsAre());
}

TEST_F(Workareas, ABackupReplacesAnEarlierOneOnlyWhenAskedAndNeverAVitalFile)
{
    const QString target = QDir(context.folder.backupFolder()).filePath(defaultWorkareaFile);
    const std::pair copied{"VR_Dev.vrd successfully copied to " + target, Answer::Ok};
    const QString question = target + " already exists. Want to overwrite?";
    const auto groupsInBackup = [&] {
        return Database(target, context.gDbPassword).scalar<int>("SELECT count(*) FROM tblMstGp");
    };

    backUp(std::nullopt, {});
    EXPECT_EQ(desktop.fileRequests.back().path, target);
    backUp(target, {copied});
    addGroup(db, addArea(db), "Jyoti");
    backUp(target, {{question, Answer::No}});
    EXPECT_EQ(groupsInBackup(), 0);
    backUp(target, {{question, Answer::Yes}, copied});
    EXPECT_EQ(groupsInBackup(), 1);

    backUp(context.folder.file("no/such/folder.vrd"), {{"The file…", Answer::Ok}});
    backUp("", {{"No file was named, so nothing was backed up.", Answer::Ok}});

    context.gViewOnly = true;
    backUp(target, {{question, Answer::Yes}, copied});
}

TEST_F(Workareas, ABackupNeverTakesThePlaceOfAFileOfTheProgramHoweverItIsNamed)
{
    make("other.vrd");
    writePrivateFile(context.folder.workarea("other.vrd-journal"), "");
    const QDir backups(context.folder.backupFolder());
    makeFolder(backups.path());
    QFile::link(context.folder.settingsFile(), backups.filePath("settings.vrd"));
    QFile::link(context.folder.workarea("VR_Dev.vrd-journal"), backups.filePath("journal.vrd"));
    QFile::link(context.folder.path(), backups.filePath("program"));
    const auto everyFile = [&] {
        std::map<QString, QByteArray> files;
        for (const QString& folder : {context.folder.path(), context.folder.dataFolder()}) {
            for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden))
                files[file.absoluteFilePath()] = readFile(file.absoluteFilePath());
        }
        return files;
    };
    const auto before = everyFile();

    const QString targets[] = {
        context.folder.settingsFile(),
        context.folder.controlDatabase(),
        context.folder.structureTemplate(),
        context.folder.exportTemplate(3),
        db.path(),
        context.folder.workarea("other.vrd"),
        context.folder.workarea("other.vrd-journal"),
        context.folder.workarea("VR_Dev.vrd-journal"),
        context.folder.workarea("../vittaram.ini"),
        context.folder.dataFolder() + "//./" + defaultWorkareaFile,
        backups.filePath("settings.vrd"),
        backups.filePath("journal.vrd"),
        backups.filePath("program/VR_cntrl.vrd"),
    };
    for (const QString& target : targets) {
        backUp(target, {{QDir::toNativeSeparators(target)
                             + " is a file of the program, and a backup cannot take its "
                               "place. Please choose another name.",
                         Answer::Ok}});
    }
    EXPECT_TRUE(everyFile() == before);
}

TEST_F(Workareas, ADamagedWorkareaIsNamedAsSuchAndNoCopyOfItIsLeft)
{
    const QString target = QDir(context.folder.backupFolder()).filePath(defaultWorkareaFile);
    backUp(target, {{"VR_Dev.vrd successfully copied to " + target, Answer::Ok}});
    const QByteArray earlier = readFile(target);

    // A page of an index, which opening the workarea never reads.
    const qsizetype page = db.scalar<int>("SELECT rootpage - 1 FROM sqlite_master WHERE type = 'index' "
                                          "AND tbl_name = 'dtMtgDet' ORDER BY name LIMIT 1");
    const qsizetype pageSize = db.scalar<int>("PRAGMA page_size");
    const QString path = db.path();
    db.close();
    QByteArray bytes = readFile(path);
    bytes[page * pageSize + 100] = static_cast<char>(bytes[page * pageSize + 100] ^ 1);
    QFile::remove(path);
    writePrivateFile(path, bytes);
    OpenWorkareaDb(context, defaultWorkareaFile);
    AttachControlTables(context);

    for (const QString& to : {target, context.folder.file("new.vrd")}) {
        std::vector<std::pair<QString, Answer>> messages;
        if (QFile::exists(to))
            messages.emplace_back(to + " already exists. Want to overwrite?", Answer::Yes);
        messages.emplace_back("VR_Dev.vrd is damaged, so it was not backed up. Please go back to an earlier backup.",
                              Answer::Ok);
        backUp(to, messages);
    }
    EXPECT_TRUE(readFile(target) == earlier);
    EXPECT_THAT(QDir(context.folder.backupFolder()).entryList(QDir::Files), ElementsAre(defaultWorkareaFile));
    EXPECT_FALSE(QFile::exists(context.folder.file("new.vrd")));
}

TEST_F(Workareas, ACopyThatFailsItsCheckLeavesTheEarlierBackupInPlace)
{
    const QString target = QDir(context.folder.backupFolder()).filePath(defaultWorkareaFile);
    backUp(target, {{"VR_Dev.vrd successfully copied to " + target, Answer::Ok}});
    const QByteArray earlier = readFile(target);
    addGroup(db, addArea(db), "Jyoti");

    // The disk then gives back other bytes than the workarea holds, as a faulty one does, in a page of an index
    // that the checks of the workarea read from memory.
    ASSERT_TRUE(db.isSound());
    const qint64 page = db.scalar<int>("SELECT rootpage - 1 FROM sqlite_master WHERE type = 'index' "
                                       "AND tbl_name = 'dtMtgDet' ORDER BY name LIMIT 1");
    QFile disk(db.path());
    ASSERT_TRUE(disk.open(QIODevice::ReadWrite));
    const qint64 at = page * db.scalar<int>("PRAGMA page_size") + 100;
    disk.seek(at);
    const char flipped = static_cast<char>(disk.read(1).at(0) ^ 1);
    disk.seek(at);
    disk.write(&flipped, 1);
    disk.close();
    for (const QString& to : {target, context.folder.file("new.vrd")}) {
        std::vector<std::pair<QString, Answer>> messages;
        if (QFile::exists(to))
            messages.emplace_back(to + " already exists. Want to overwrite?", Answer::Yes);
        messages.emplace_back("The copy onto " + to + " came out damaged, so it was not kept…", Answer::Ok);
        backUp(to, messages);
    }
    EXPECT_TRUE(readFile(target) == earlier);
    EXPECT_THAT(QDir(context.folder.backupFolder()).entryList(QDir::Files), ElementsAre(defaultWorkareaFile));
    EXPECT_THAT(QDir(context.folder.path()).entryList({"new.vrd*"}, QDir::Files), IsEmpty());
}

TEST_F(Workareas, ANameIsRefusedWhenTheFilesThatGoWithItCannotBeMadeOrItDiffersOnlyInCase)
{
    // The longest name whose journals fit the 255 bytes of a name that the disk allows.
    const QString longest(239, u'a');
    const std::pair<QString, QString> refused[] = {
        {longest + 'a',
         "A workarea cannot be named " + longest + "a.vrd: the journal that goes with it cannot be made…"},
        {QString(251, u'b'), "A workarea cannot be named …"},
        {"vr_dev", "VR_Dev.vrd exists. The name of a workarea must differ from it in more than letter case."},
    };
    auto& screen = open<frmWorkarea>(opened);
    click(screen, "mnuAddWorkarea");
    for (const auto& [name, message] : refused) {
        type(screen, "txtWorkarea", name);
        desktop.expectMessage(message);
        click(screen, "cmdCreate");
    }
    for (const auto& [name, message] : refused)
        pickFile<frmCreateWorkarea>(context.folder.workarea(name + ".vrd"), invalid(message));
    EXPECT_THAT(otherWorkareas(context), IsEmpty());
    EXPECT_EQ(switches, 0);

    type(screen, "txtWorkarea", longest);
    desktop.expectMessage("WorkArea Successfully Created");
    click(screen, "cmdCreate");
    ASSERT_TRUE(switchWorkarea(context, longest + ".vrd", nullptr));
    {
        Transaction both(db);
        addGroup(db, addArea(db), "Jyoti");
        db.run("UPDATE control.tblMstUser SET IsLogged = 0");
        both.commit();
    }
    EXPECT_TRUE(switchWorkarea(context, defaultWorkareaFile, nullptr));
}

TEST_F(Workareas, AWorkareaThatIsNeverMadeLeavesNoLockFileBehind)
{
    // The template that a new workarea is copied from is gone.
    ASSERT_TRUE(QFile::remove(context.folder.structureTemplate()));
    auto& screen = open<frmWorkarea>(opened);
    click(screen, "mnuAddWorkarea");
    type(screen, "txtWorkarea", "Haripur");
    desktop.expectMessage("…");
    click(screen, "cmdCreate");
    pickFile<frmCreateWorkarea>(context.folder.workarea("Belpahar.vrd"),
                                "Invalid Workarea\nThe file "
                                    + QDir::toNativeSeparators(context.folder.structureTemplate())
                                    + " cannot be read: No such file or directory");
    EXPECT_FALSE(refuseNewWorkarea(context, context.folder.workarea("Imli.vrd")));

    const QStringList left = QDir(context.folder.dataFolder()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(left, (QStringList{'.' + defaultWorkareaFile + "-lock", defaultWorkareaFile}));
    EXPECT_EQ(switches, 0);
}

TEST_F(Workareas, AWorkareaThatIsALinkToAnotherFileIsNeitherOpenedNorWritten)
{
    QFile::link(context.folder.structureTemplate(), context.folder.workarea("template.vrd"));
    QFile::link(context.folder.settingsFile(), context.folder.workarea("settings.vrd"));
    std::filesystem::create_hard_link(context.folder.controlDatabase().toStdString(),
                                      context.folder.workarea("control.vrd").toStdString());
    const QByteArray templateBytes = readFile(context.folder.structureTemplate());
    const QByteArray settingsBytes = readFile(context.folder.settingsFile());

    pickFile<frmChangeWorkarea>(context.folder.workarea("template.vrd"),
                                "Invalid Workarea\ntemplate.vrd is a link to "
                                    + QDir::toNativeSeparators(context.folder.structureTemplate())
                                    + ". A workarea must be a file of its own.");
    pickFile<frmChangeWorkarea>(context.folder.workarea("control.vrd"),
                                "Invalid Workarea\ncontrol.vrd is a link to another file. A workarea must be a file of "
                                "its own.");
    pickFile<frmCreateWorkarea>(context.folder.workarea("settings.vrd"),
                                invalid("settings.vrd is a link to "
                                        + QDir::toNativeSeparators(context.folder.settingsFile())
                                        + ". A workarea must be a file of its own."));

    auto& screen = open<frmWorkarea>(opened);
    choose(screen, static_cast<int>(otherWorkareas(context).indexOf("settings.vrd")));
    desktop.expectMessage("settings.vrd is a link to …");
    click(screen, "cmdSelectWorkarea");

    EXPECT_EQ(context.gDatabaseFile, defaultWorkareaFile);
    EXPECT_THAT(registered(), ElementsAre("VR_Dev.vrd1"));
    EXPECT_TRUE(readFile(context.folder.structureTemplate()) == templateBytes);
    EXPECT_TRUE(readFile(context.folder.settingsFile()) == settingsBytes);
}

TEST_F(Workareas, ABackupOpensInTheSqlcipherShellOnlyWithThePassword)
{
    const QString shell = QStandardPaths::findExecutable("sqlcipher");
    if (shell.isEmpty())
        GTEST_SKIP() << "The sqlcipher shell is not installed";
    const QString target = context.folder.file("copy.vrd");
    backUpWorkarea(context, target);

    const auto versionWith = [&](const QString& preamble) {
        QProcess process;
        process.start(shell, {target, preamble + "SELECT Version FROM VersionData;"});
        process.waitForFinished();
        return process.readAllStandardOutput().trimmed();
    };
    EXPECT_TRUE(versionWith("PRAGMA cipher_default_compatibility = 3; PRAGMA key = \"" + context.gDbPassword + "\";")
                    .endsWith("4.4"));
    EXPECT_TRUE(versionWith("").isEmpty());
}

} // namespace

} // namespace vittaram
