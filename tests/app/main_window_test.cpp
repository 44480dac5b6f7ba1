#include "app/main_window.h"
#include "context/connections.h"
#include "core/files.h"
#include "data/transaction.h"
#include "meetings/entry/meeting_book.h"
#include "meetings/generation.h"
#include "support/screen_test.h"

#include <QMenuBar>

#include <filesystem>

namespace vittaram {

namespace {

QStringList reachableItems(const QWidget& menu)
{
    QStringList captions;
    for (const QAction* item : menu.actions()) {
        if (item->isVisible() && item->isEnabled() && !item->isSeparator())
            captions += item->menu() ? reachableItems(*item->menu()) : QStringList{item->text()};
    }
    return captions;
}

class MainWindow : public ScreenTest
{
protected:
    void show()
    {
        window.showOpenWorkarea();
        present(window);
    }

    QString panels(int count)
    {
        QStringList texts;
        for (int panel = 1; panel <= count; ++panel)
            texts += textOf(window, QString("Panel%1").arg(panel));
        return texts.join(u'|');
    }

    void saveSelection(int groupCode)
    {
        db.run(
            "INSERT INTO tblControl (UserName, StateCode, DistrictCode, BlockCode, PanchayatCode, VillageCode, GroupCode) "
            "VALUES ('Admin', 20, '05', '01', '02', '101', ?)",
            groupCode);
    }

    const AreaPath village = addArea(db);
    const int jyoti = addGroup(db, village, "Jyoti");
    frmMain window{host()};
};

TEST_F(MainWindow, TheStatusBarShowsTheSavedSelectionOfTheOpenWorkareaOnly)
{
    saveSelection(jyoti);
    show();
    EXPECT_EQ(panels(8), "Group: Jyoti|Village: Devgaon|Panchayat: Chandanpur|Block: Belpahar|District: Amravan|"
                         "AccYear: 2024|User: admin|MachineId:3C4D5E");
    EXPECT_EQ(context.gGroupCode, jyoti);
    EXPECT_EQ(context.gSelVillageCode, "101");

    db.run("UPDATE tblControl SET GroupCode = 99");
    window.subRefreshStatus();
    EXPECT_EQ(panels(1), "Group: Not Selected");
    EXPECT_EQ(context.gGroupCode, jyoti);

    desktop.expectPath(context.folder.workarea("new.vrd"));
    click(window, "mnuCreateWorkarea");
    EXPECT_TRUE(window.windowTitle().endsWith("new.vrd)"));
    EXPECT_EQ(panels(5), "||||");
    EXPECT_EQ(context.gGroupCode, std::nullopt);
    EXPECT_EQ(context.gSelVillageCode + context.gGroupName, "");
}

TEST_F(MainWindow, TheClientSwitchNeverShowsAHiddenItem)
{
    for (const int client : {1, 2, 3}) {
        context.gClientID = client;
        show();
        EXPECT_EQ(
            reachableItems(*window.menuBar()).join(u'|'),
            QString("Group Entry|Trial Balance|Member balance|Standard Reports|Targeting Reports|Grading Reports|"
                    "Additional Reports|Administrative|Loan Fix|Update MtgLoanTxn|Update Missing Meetings|SHG Grading|"
                    "Export data|%1Users|Backup|Create Workarea|Change Workarea|Quit")
                .arg(client == 1 ? "Import Online Data|" : ""));
    }
}

TEST_F(MainWindow, AViewOnlyUserCanChangeWorkareasAndBackUpButNotCreateOne)
{
    context.gViewOnly = true;
    show();
    EXPECT_THROW(click(window, "mnuCreateWorkarea"), std::logic_error);
    for (const char* item : {"mnuChangeWorkarea", "mnuUtilBU"})
        requireReachable(control<QAction>(window, item));

    desktop.expectScreen("frmWorkarea", [](Screen& screen) {
        click(screen, "mnuAddWorkarea");
        EXPECT_THROW(click(screen, "cmdCreate"), std::logic_error);
        click(screen, "mnuClose");
    });
    click(window, "Button7");
    EXPECT_EQ(QDir(context.folder.dataFolder()).entryList(QDir::Files), QStringList{defaultWorkareaFile});
}

TEST_F(MainWindow, TheRegisterLeadsThroughAMeetingAndStaysOnItsGroup)
{
    addMember(db, addGroup(db, village, "Kiran"), "Asha");
    saveSelection(jyoti);
    show();
    desktop.expectScreen("frmMasterGroup", [&](Screen& groups) {
        clickCell(groups, "grdgroup", 1);
        desktop.expectMenu("Generate Meeting");
        desktop.expectScreen("frmMtgGenerate", [&](Screen& generation) {
            type(generation, "cmbmtgDt", "10/06/2024");
            type(generation, "txtMtgNo", "1");
            desktop.expectMessage("Meeting Record Generated Successfully");
            click(generation, "cmdGenerate");
        });
        rightClick(groups, "grdgroup");
        EXPECT_EQ(columnOf(groups, "grdgroup", 8), QStringList({"", "O"}));

        desktop.expectMenu("Close Meeting");
        desktop.expectMessage("Confirm closure of meeting# 1 held on 10/06/2024 for Group-Kiran", Answer::Yes);
        desktop.expectMessage("Meeting closed successfully");
        rightClick(groups, "grdgroup");
        desktop.expectMenu("Reopen Meeting");
        desktop.expectMessage("Confirm Reopening of meeting# 1…", Answer::Yes);
        desktop.expectMessage("Meeting reopened successfully");
        rightClick(groups, "grdgroup");

        desktop.expectMenu("Set Default");
        rightClick(groups, "grdgroup");
        desktop.expectMenu("Enter Data");
        desktop.expectScreen("frmGpMeeting");
        rightClick(groups, "grdgroup");
    });
    click(window, "mnuGp");
    EXPECT_EQ(panels(1), "Group: Kiran");
}

TEST_F(MainWindow, ItemsAndCommandsOpenTheirScreens)
{
    show();
    const std::pair<const char*, const char*> items[] = {
        {"mnuAccountant", "frmAccountant"},
        {"mnuMstAdmin", "frmMastAdmDiv"},
        {"mnuMstFinCOA", "frmMasterAccChart"},
        {"mnuMstFinFA", "frmMasterFundingAgencyNm"},
        {"menuPromotedBy", "frmMasterPromotedBy"},
        {"mnuLoanProduct", "frmMasterLoanProduct"},
        {"mnuLoanPurpose", "frmMasterLoanPurpose"},
        {"mnuLoanInt", "frmMasterRateofInterest"},
        {"mnuVillCluster", "frmVillageClusterisation"},
        {"mnuLoanFix", "frmLoanFix"},
        {"mnuMtgLoanTxn", "FormUpdateMtgTxnTbl"},
        {"mnuMissingMtg", "frmUpdateMissingMtg"},
        {"mnuAccTB", "frmAccountingReports"},
        {"mnuStandard", "frmReports"},
        {"mnuPG", "frmFederation"},
        {"mnuAccDB", "frmAccountingReports"},
        {"mnuAccMB", "frmAccountingReports"},
        {"mnuTargeting", "frmReports"},
        {"mnuGrading", "frmReports"},
        {"mnuAdditional", "frmReports"},
        {"mnuSHGGrading", "frmSHGGrading"},
        {"mnuExportData", "frmExportData"},
        {"mnuuImportData", "frmImportOData"},
        {"mnuImportData", "frmImportData"},
        {"mnuImportOnlineData", "frmImportOnlineData"},
        {"mnuFederation", "frmFederation"},
        {"MnuBmc", "frmFederation"},
        {"mnuPc", "frmFederation"},
        {"mnuVDC", "frmFederation"},
        {"Button1", "frmMasterGroup"},
        {"Button2", "frmReports"},
        {"Button3", "frmAccountingReports"},
        {"mnuUtilUsers", "frmUsers"},
        {"mnuColors", "frmMstColors"},
        {"mnuContact", "frmContactUs"},
        {"Button6", "frmMastAdmDiv"},
        {"Button7", "frmWorkarea"},
        {"Button8", "frmUsers"},
    };
    for (const auto& [item, screen] : items) {
        desktop.expectScreen(screen);
        // Also the items that no user can reach.
        Q_EMIT control<QAction>(window, item).triggered();
    }

    context.gGroupCode = jyoti;
    desktop.expectScreen("frmPostHis");
    Q_EMIT control<QAction>(window, "MenuLead").triggered();
    const std::pair<void (frmMain::*)(), const char*> commands[] = {
        {&frmMain::OpenMeetingGeneration, "frmMtgGenerate"},    {&frmMain::OpenAccountingPeriods, "frmMasterAccPeriod"},
        {&frmMain::OpenSocialCategories, "frmMasterSocialCat"}, {&frmMain::OpenLoanSources, "frmMasterFSource"},
        {&frmMain::OpenInchargeMaster, "frmMasterIncharge"},    {&frmMain::OpenFieldSettings, "frmListSHG"},
    };
    for (const auto& [command, screen] : commands) {
        desktop.expectScreen(screen);
        (window.*command)();
    }
}

TEST_F(MainWindow, AChangeThatLeftNoWorkareaOpenLeavesATitleThatNamesNoneAndItemsThatSayWhereToChooseOne)
{
    db.run("UPDATE tblMstUser SET IsLogged = 1");
    show();
    // The chosen one opens, and then cannot be upgraded while another program reads it; the one open has been given a
    // second name meanwhile.
    const QString chosen = context.folder.workarea("read.vrd");
    copyFile(context.folder.structureTemplate(), chosen);
    db.run("INSERT INTO control.VersionControl (Version, Action) VALUES (99, 'U')");
    Database reader(chosen, context.gDbPassword);
    const Transaction reading(reader);
    reader.scalar<int>("SELECT count(*) FROM VersionData");
    std::filesystem::create_hard_link(QFile::encodeName(db.path()).toStdString(),
                                      QFile::encodeName(context.folder.file("second-name.vrd")).toStdString());
    desktop.expectPath(chosen);
    desktop.expectMessage("Do you want to update the version?");
    desktop.expectMessage("read.vrd is in use by another program…");
    click(window, "mnuChangeWorkarea");
    ASSERT_FALSE(db.isOpen());
    EXPECT_EQ(window.windowTitle(), "Vittaram - The Self Help Group Accounting software");

    const QString noneOpen = "No workarea is open. Please choose one with Utilties > Workarea > Change Workarea.";
    for (const char* item : {"mnuGp", "Button2"}) {
        desktop.expectMessage(noneOpen);
        click(window, item);
    }
    desktop.expectPath(context.folder.file("backup.vrd"));
    desktop.expectMessage(noneOpen);
    click(window, "mnuUtilBU");

    click(window, "mnuQuit");
    EXPECT_TRUE(desktop.ended);
    EXPECT_FALSE(Database(context.folder.controlDatabase(), context.gDbPassword)
                     .exists("SELECT 1 FROM tblMstUser WHERE IsLogged"));
}

TEST_F(MainWindow, AWorkareaWithTriggersOfItsOwnIsRefusedAndTheMeetingIsSavedWhereTheBooksAre)
{
    for (const char* name : {"Asha", "Bina", "Chanda"})
        addMember(db, jyoti, name);
    saveSelection(jyoti);
    GenerateMeeting(context, jyoti, {0, QDate(2024, 3, 4), 12});
    MeetingBook opening(db, context.clock, jyoti, 0);
    for (MeetingMember& member : opening.meeting().members)
        member.meetingsAttended = 12;
    opening.post();
    closeMeetings(db, jyoti);
    GenerateMeeting(context, jyoti, proposeMeeting(groupMeetings(db, jyoti), context.clock.today()));
    const std::pair<const char*, const char*> cases[] = {
        {"CREATE TRIGGER Gone AFTER UPDATE ON dtMtg BEGIN DELETE FROM tblMstGpMem; END;"
         "CREATE TRIGGER GoneToo AFTER INSERT ON dtMtgDet BEGIN DELETE FROM tblMstGpMem; END",
         "the trigger Gone; the trigger GoneToo"},
        {"CREATE TRIGGER Unsaved BEFORE UPDATE ON dtMtg BEGIN SELECT RAISE(IGNORE); END", "the trigger Unsaved"},
        // One in the place of the program's own, under its name.
        {"DROP TRIGGER tblSHGGrading_assign_uid; CREATE TRIGGER tblSHGGrading_assign_uid AFTER INSERT ON "
         "tblSHGGrading BEGIN DELETE FROM tblMstGpMem; END",
         "the trigger tblSHGGrading_assign_uid"},
    };
    show();
    int made = 0;
    for (const auto& [script, holds] : cases) {
        const QString foreign = context.folder.workarea(QString("foreign%1.vrd").arg(++made));
        copyFile(db.path(), foreign);
        Database(foreign, context.gDbPassword).runScript(script);
        desktop.expectPath(foreign);
        desktop.expectMessage(
            "Invalid Workarea\nThe file " + QDir::toNativeSeparators(foreign)
            + " holds more than the tables and triggers that the program makes, so it was not opened as a workarea: "
            + holds + ". Please choose another workarea, or go back to a backup of this one.");
        click(window, "mnuChangeWorkarea");
        EXPECT_EQ(desktop.lastMessage().icon, Icon::Information);
        EXPECT_EQ(desktop.lastMessage().title, "Change Workarea");
        EXPECT_EQ(context.gDatabaseFile, defaultWorkareaFile);

        desktop.expectScreen("frmMasterGroup", [&](Screen& groups) {
            clickCell(groups, "grdgroup", 0);
            desktop.expectMenu("Enter Data");
            desktop.expectScreen("frmGpMeeting", [&](Screen& meeting) {
                desktop.expectMessage("Data added successfully");
                click(meeting, "cmdSave");
            });
            rightClick(groups, "grdgroup");
        });
        click(window, "mnuGp");
        for (const QString& path : {db.path(), foreign})
            EXPECT_EQ(Database(path, context.gDbPassword).scalar<int>("SELECT count(*) FROM tblMstGpMem"), 3) << path;
    }
}

TEST_F(MainWindow, QuitAndExitLogEveryUserOut)
{
    for (const char* item : {"mnuQuit", "Button12"}) {
        db.run("INSERT INTO tblMstUser (UserName, IsLogged) VALUES (?, 1)", item);
        window.ShowMainWindowModal();
        click(window, item);
        EXPECT_TRUE(std::exchange(desktop.ended, false));
        EXPECT_FALSE(db.exists("SELECT 1 FROM tblMstUser WHERE IsLogged"));
    }
}

TEST_F(MainWindow, TheMeetingCommandsFollowTheLatestMeeting)
{
    desktop.expectMessage("Please select group");
    window.OpenLatestMeeting();
    EXPECT_EQ(window.SetMeetingCommands(), OfferedMeetingCommands{});

    context.gGroupCode = jyoti;
    EXPECT_EQ(window.SetMeetingCommands(), (OfferedMeetingCommands{.generate = true}));
    db.run("INSERT INTO dtMtg (GroupCode, MtgNo, MtgDate, CloseFlag) VALUES (1, 1, '2024-01-10', 1)");
    EXPECT_EQ(window.SetMeetingCommands(), (OfferedMeetingCommands{.generate = true, .reopen = true}));
    db.run("INSERT INTO dtMtg (GroupCode, MtgNo, MtgDate) VALUES (1, 2, '2024-02-10')");
    EXPECT_EQ(window.SetMeetingCommands(), (OfferedMeetingCommands{.enterData = true, .close = true}));

    desktop.expectMessage("No Meeting is generated");
    window.OpenLatestMeeting();
    db.run("INSERT INTO dtMtgDet (GroupCode, MtgNo, MtgDate) VALUES (1, 1, '2024-01-10')");
    desktop.expectScreen("frmGpMeeting", [](Screen& screen) {
        EXPECT_EQ(textOf(screen, "txtMtgNo"), "1");
        EXPECT_FALSE(control(screen, "cmdSave").isEnabled());
    });
    window.OpenLatestMeeting();
}

TEST_F(MainWindow, TheGroupSelectionReadsAndWritesTheUsersOwnRow)
{
    const int ekta = addGroup(db, village, "Ekta");
    addArea(db, {"20", "06", "07", "08", "109"}, {"", "Barod", "Imli", "Jamun", "Kosa"});
    db.run("UPDATE tblMst5Village SET PanchayatCode = '55' WHERE VillCode = '109'");
    db.run("INSERT INTO tblControl (UserName, GroupCode) VALUES ('asha', 1)");
    saveSelection(ekta);

    desktop.expectScreen("frmGrpSelect", [&](Screen& screen) {
        EXPECT_EQ(textOf(screen, "cmbGroup"), "Ekta");
        EXPECT_EQ(context.gGroupCode, ekta);
        pick(screen, "cmbDistrict", "Barod");
        desktop.expectMessage("Successfully Saved ");
        click(screen, "cmdSave");
        click(screen, "cmdExit");
    });
    window.OpenGroupSelection();

    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(panels(3), "Group:  Not Selected |Village: Kosa|Cluster: Jamun");
    EXPECT_EQ(context.gGroupCode, std::nullopt);
    EXPECT_THAT(
        db.column<QString>(
            "SELECT UserName || ifnull(ClusterCode || PanchayatCode, '') || ifnull(GroupCode, '-') FROM tblControl"),
        testing::ElementsAre("asha1", "Admin0855-"));

    context.gUserDistCode = "06";
    desktop.expectScreen("frmGrpSelect",
                         [](Screen& screen) { EXPECT_EQ(entriesOf(screen, "cmbDistrict"), QStringList{"Barod"}); });
    window.OpenGroupSelection();
}

} // namespace

} // namespace vittaram
