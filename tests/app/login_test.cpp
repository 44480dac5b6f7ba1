#include "app/application.h"
#include "context/connections.h"
#include "core/files.h"
#include "support/other_copy.h"
#include "support/screen_test.h"
#include "workarea/login.h"
#include "workarea/workarea_files.h"

namespace vittaram {

namespace {

class Login : public ScreenTest
{
protected:
    Login()
    {
        db.run("INSERT INTO tblMstUser SELECT 'asha', Password, 4, 20, '05', '01', NULL, 1, 1 FROM tblMstUser");
        context.gClientID = 0;
        context.gUserName.clear();
    }

    void start()
    {
        db.close();
        application.Main();
        present(login);
    }

    void attempt(const QString& name, const QString& password)
    {
        type(login, "txtUserName", name);
        type(login, "txtPassword", password);
        press(login, Qt::Key_Return);
    }

    QString addActiveWorkarea()
    {
        db.runScript("UPDATE Workarea SET Active = 0; INSERT INTO Workarea VALUES ('a.vrd', 1)");
        copyFile(context.folder.structureTemplate(), context.folder.workarea("a.vrd"));
        return context.folder.workarea("a.vrd");
    }

    std::vector<QString> loggedUsers() { return db.column<QString>("SELECT UserName FROM tblMstUser WHERE IsLogged"); }

    Application application{context, desktop};
    frmLogin& login = application.login();
    frmMain& window = application.mainWindow();
};

TEST_F(Login, OpensAndUpgradesTheActiveWorkareaWithTheClientOfTheDefaultOne)
{
    const QString path = addActiveWorkarea();
    db.runScript("UPDATE mstClient SET active = (ClientID = 1), State = '20, 21';"
                 "INSERT INTO VersionControl (Version, Action) VALUES (5, 'U')");
    start();
    EXPECT_EQ(textOf(login, "txtUserName"), "admin");
    EXPECT_EQ(focusName(login), "txtPassword");
    EXPECT_FALSE(window.isVisible());

    desktop.expectMessage("Do you want to update the version?");
    attempt("ASHA", "secret");

    EXPECT_TRUE(login.isClosed() && window.isVisible() && !desktop.ended);
    EXPECT_EQ(window.windowTitle(), "Vittaram - The Self Help Group Accounting software (" + path + ")");
    EXPECT_EQ(context.userScope(), (AreaPath{"20", "05", "01"}));
    EXPECT_TRUE(context.gViewOnly && context.gAfterLogin);
    EXPECT_EQ(context.gClientID, 1);
    EXPECT_THAT(context.gClientStates, testing::ElementsAre(20, 21));
    EXPECT_THAT(loggedUsers(), testing::ElementsAre("asha"));
    EXPECT_EQ(db.scalar<QDate>("SELECT ReleasedDate FROM VersionData"), QDate(2016, 6, 15));
}

TEST_F(Login, RefusesInOrderAndCancelEndsTheRun)
{
    start();
    const std::array<QString, 3> attempts[] = {
        {" ", " ", "Please Enter User Name"},
        {"admin", " ", "Please Enter Password"},
        {"x' OR '1'='1", "secret", "Invalid User Name"},
        {"admin", "Secret", "Incorrect Password"},
    };
    for (const auto& [name, password, message] : attempts) {
        desktop.expectMessage(message);
        attempt(name, password);
    }
    EXPECT_TRUE(loggedUsers().empty());
    EXPECT_FALSE(window.isVisible() || desktop.ended);

    click(login, "cmdCancel");
    EXPECT_TRUE(desktop.ended);
}

TEST_F(Login, ADamagedActiveWorkareaGivesWayToTheDefaultOne)
{
    QFile::resize(addActiveWorkarea(), 3000);
    start();
    desktop.expectMessage("a.vrd…");
    attempt("admin", "secret");
    EXPECT_TRUE(window.isVisible() && window.windowTitle().endsWith("VR_Dev.vrd)"));
}

TEST_F(Login, AnActiveWorkareaOpenInAnotherCopyGivesWayToTheDefaultOneAndSaysSo)
{
    const QString path = addActiveWorkarea();
    const QByteArray books = readFile(path);
    const OpenCopy other(context, "a.vrd");
    start();
    desktop.expectMessage("a.vrd is open in another copy of the program…");
    attempt("admin", "secret");
    // Told to go on in the other copy, the user must not find this one open on another workarea without a word.
    const auto told = std::ranges::find_if(
        desktop.messages, [](const Message& message) { return message.text.startsWith("a.vrd is open"); });
    ASSERT_NE(told, desktop.messages.end());
    EXPECT_THAT(told->text.toStdString(),
                testing::EndsWith("close it and try again. This copy goes on in VR_Dev.vrd."));
    EXPECT_TRUE(window.isVisible() && window.windowTitle().endsWith("VR_Dev.vrd)")) << window.windowTitle();
    FileLock probe;
    EXPECT_FALSE(probe.tryLock(workareaLockFile(context.folder.workarea(defaultWorkareaFile)), {}))
        << "The default workarea is not held by this copy";
    EXPECT_TRUE(readFile(path) == books);
}

TEST_F(Login, ACopyStartsAndWorksInTheActiveWorkareaWhileAnotherWorksInTheDefaultOne)
{
    addActiveWorkarea();
    letAnotherCopyInForTesting(context);
    db.close();
    const OpenCopy other(context, defaultWorkareaFile);
    start();
    attempt("admin", "secret");
    EXPECT_TRUE(login.isClosed() && window.isVisible());
    EXPECT_EQ(db.path(), context.folder.workarea("a.vrd"));
    EXPECT_EQ(context.gClientID, 2);
}

TEST_F(Login, WhenAnotherCopyWorksInTheActiveAndTheDefaultWorkareaTheUserIsLetInToChooseAnother)
{
    const QString other = addActiveWorkarea();
    db.run("UPDATE Workarea SET Active = (Workarea = ?)", defaultWorkareaFile);
    letAnotherCopyInForTesting(context);
    db.close();
    const OpenCopy working(context, defaultWorkareaFile);
    start();
    desktop.expectMessage("VR_Dev.vrd is open in another copy of the program…");
    attempt("admin", "secret");
    EXPECT_THAT(desktop.messages.back().text.toStdString(),
                testing::EndsWith("This copy has no workarea open now. " + chooseWorkareaAdvice.toStdString()));
    EXPECT_EQ(desktop.messages.back().text.count("VR_Dev.vrd is open"), 1) << desktop.messages.back().text;
    EXPECT_TRUE(login.isClosed() && window.isVisible() && !desktop.ended);
    EXPECT_FALSE(db.isOpen());
    EXPECT_TRUE(switchWorkarea(context, "a.vrd", [](const QString&) {}));
    EXPECT_EQ(db.path(), other);
}

TEST_F(Login, AWorkareaWithATriggerOfItsOwnIsRefusedAtLoginAndAtTheStart)
{
    const QString trigger = "CREATE TRIGGER Gone AFTER UPDATE ON dtMtg BEGIN DELETE FROM tblMstGpMem; END";
    const QString path = addActiveWorkarea();
    Database(path, context.gDbPassword).runScript(trigger);
    start();
    desktop.expectMessage(
        "The file " + QDir::toNativeSeparators(path)
        + " holds more than the tables and triggers that the program makes, so it was not opened as a workarea: the trigger Gone. Please choose another workarea, or go back to a backup of this one. This copy goes on in VR_Dev.vrd.");
    attempt("admin", "secret");
    EXPECT_TRUE(window.isVisible() && window.windowTitle().endsWith("VR_Dev.vrd)"));

    // The default workarea, which the start opens before anyone has logged in.
    window.close();
    const QString defaultPath = context.folder.workarea(defaultWorkareaFile);
    context.gConn.close();
    Database(defaultPath, context.gDbPassword).runScript(trigger);
    Application restarted{context, desktop};
    try {
        restarted.Main();
        ADD_FAILURE() << "The start opened a workarea with a trigger of its own";
    } catch (const Error& error) {
        EXPECT_EQ(
            error.message(),
            "The file " + QDir::toNativeSeparators(defaultPath)
                + " holds more than the tables and triggers that the program makes, so it was not opened as a workarea: the trigger Gone. Please choose another workarea, or go back to a backup of this one.");
    }
}

TEST_F(Login, AWorkareaReplacedWhileTheLoginBoxWaitsIsTheOneWorkedIn)
{
    const QString path = context.folder.workarea(defaultWorkareaFile);
    const QTemporaryDir elsewhere;
    const QString backup = elsewhere.filePath("backup.vrd");
    copyFile(path, backup);
    // The backup, of another installation, serves another client; the file made anew serves the one that this
    // installation was set up for.
    const int ownClient = db.scalar<int>("SELECT ClientID FROM mstClient WHERE active");
    const int otherClient = ownClient % 3 + 1;
    Database(backup, context.gDbPassword)
        .runScript(QString("UPDATE mstClient SET active = (ClientID = %1); INSERT INTO tblMstGp (Group_Name) "
                           "VALUES ('Jyoti')")
                       .arg(otherClient));
    const std::tuple<const char*, std::function<void()>, int> replacements[] = {
        // As the README says: the file is moved out of the data folder and the backup copied into its place.
        {"put back from a backup",
         [&] {
             moveFile(path, elsewhere.filePath("damaged.vrd"));
             copyFile(backup, path);
         },
         otherClient},
        {"made anew in another copy",
         [&] {
             const Context other(context.folder, context.settings, context.clock);
             makeEmptyWorkarea(other, path);
         },
         ownClient},
    };
    for (const auto& [how, replace, client] : replacements) {
        // A copy that starts anew, and waits at its login box.
        context.workareaHold.letGo(db);
        db.close();
        Application copy{context, desktop};
        copy.Main();
        present(copy.login());
        replace();
        type(copy.login(), "txtPassword", "secret");
        press(copy.login(), Qt::Key_Return);
        ASSERT_TRUE(copy.mainWindow().isVisible()) << how;
        EXPECT_EQ(context.gClientID, client) << how;
        db.insert("tblMstGp", {{"Group_Name", "Asha"}});
        EXPECT_EQ(db.column<QString>("SELECT Group_Name FROM tblMstGp ORDER BY rowid"),
                  Database(path, context.gDbPassword).column<QString>("SELECT Group_Name FROM tblMstGp ORDER BY rowid"))
            << how;
        copy.mainWindow().close();
    }
}

TEST_F(Login, WithoutAWorkareaRowTheRunEnds)
{
    db.run("DELETE FROM Workarea");
    start();
    desktop.expectMessage("Invalid Workarea");
    attempt("admin", "secret");
    EXPECT_TRUE(desktop.ended && !window.isVisible());
}

TEST_F(Login, OnlyADayFirstDateFormatIsAccepted)
{
    const std::pair<QString, QString> refused[] = {
        {"M/d/yy", "Please choose either India"},
        {"dd.MM.yyyy", "Invalid date format - Please choose either India"},
        {"yyyy-MM-dd", "Invalid date format - Please choose either India"},
        {"yyyy/MM/dd", "Invalid date format - Please choose either UK"},
    };
    for (const int day : {5, 20}) {
        context.clock = Clock::fixedAt(QDate(2024, 3, day).startOfDay());
        for (const auto& [format, result] : {std::pair{"d/M/yy", DateFormat::EN}, {"dd-MM-yyyy", DateFormat::IN}}) {
            context.settings.shortDateFormat = format;
            EXPECT_FALSE(detectDateFormat(context)) << format;
            EXPECT_EQ(context.gDateFormat, result);
        }
        for (const auto& [format, message] : refused) {
            context.settings.shortDateFormat = format;
            EXPECT_TRUE(detectDateFormat(context).value_or(Refusal()).message.startsWith(message)) << format;
        }
    }

    desktop.expectMessage("Invalid date format…");
    application.Main();
    EXPECT_TRUE(desktop.ended && !login.isVisible());
}

} // namespace

} // namespace vittaram
