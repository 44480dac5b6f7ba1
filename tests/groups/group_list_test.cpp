#include "groups/screens/book_keeping_panes.h"
#include "groups/screens/register_dialogs.h"
#include "register_test.h"

namespace vittaram {

using GroupList = RegisterTest;

TEST_F(GroupList, FollowsAreaIntensiveBoxSearchAndOrder)
{
    const AreaPath far = addArea(db, {"20", "07", "01", "02", "201"}, {"", "Barali", "Tarai", "Jamuna", "Imli"});
    addGroup(db, far, "100% Ekta's", {{"ResponsiblePerson", "4"}});
    // Older villages hold the text NULL for a missing number.
    db.run("UPDATE tblMst5Village SET ContactPerson = 'Mohan', ContactNumber = 'NULL' WHERE VillCode = '201'");
    addMeeting(durga, 0, "O");
    addMeeting(durga, 1, "C", {2024, 6, 10});
    auto& screen = openRegister();
    const auto durgaRow = ElementsAre("2", "Durga", "Amravan", "Belpahar", "Chandanpur", "Devgaon", "1", "10/06/2024",
                                      "O", "M", "10", "False", "5");
    EXPECT_THAT(rowOf(screen, "grdgroup", 1), durgaRow);
    // A smaller area sums up its own groups' meetings alone, to the same standings.
    pick(screen, "cmbDist", "Amravan");
    EXPECT_THAT(rowOf(screen, "grdgroup", 1), durgaRow);
    pick(screen, "cmbDist", " All");

    tick(screen, "ChkIntensiveshg");
    EXPECT_EQ(textOf(screen, "LabelTotalGroup"), "1 / 3");
    EXPECT_EQ(textOf(screen, "GrName"), "100% Ekta's");
    tick(screen, "ChkIntensiveshg", false);

    clickHeading(screen, "grdgroup", 1);
    clickHeading(screen, "grdgroup", 1);
    EXPECT_EQ(control<Grid>(screen, "grdgroup").model()->headerData(1, Qt::Horizontal), "< Group Name");
    clickHeading(screen, "grdgroup", 6);
    EXPECT_THAT(columnOf(screen, "grdgroup", 0), ElementsAre("1", "2", "3"));

    desktop.expectScreen("frmFindGroup", [&](Screen& search) {
        for (const char* text : {"%", "A'S"}) {
            type(search, "Text1", text);
            EXPECT_THAT(columnOf(screen, "grdgroup", 0), ElementsAre("3"));
        }
        type(search, "Text1", "x");
    });
    press(screen, Qt::Key_F, Qt::ControlModifier);
    EXPECT_THAT(columnOf(screen, "grdgroup", 0), IsEmpty());
    EXPECT_FALSE(control(screen, "cmdSave").isEnabled());
    clickExpecting(screen, "cmdAddMember", {"Please select group"});

    for (const auto& [list, name] :
         {std::pair{"cmbDist", "Barali"}, {"cmbBlock", "Tarai"}, {"cmbPanchayat", "Jamuna"}, {"cmbVillage", "Imli"}})
        pick(screen, list, name);
    EXPECT_EQ(textOf(screen, "txtContactDet"), "Mohan-");
    pick(screen, "cmbVillage", " All");
    EXPECT_EQ(textOf(screen, "txtContactDet"), "");

    pick(screen, "cmbDist", " All");
    clickCell(screen, "grdgroup", 0);
    screen.zzRefreshGroupGrid();
    EXPECT_THAT(columnOf(screen, "grdgroup", 1), ElementsAre("Durga", "Lakshmi", "100% Ekta's"));
    EXPECT_EQ(textOf(screen, "GrName"), "Lakshmi");
}

TEST_F(GroupList, OnlyAHeadingThatOrdersTheListIsMarked)
{
    // Each of the columns that do not order the list would put Lakshmi first.
    db.run(
        "UPDATE tblMstGp SET MeetingFrequency = 'F', MtgFreqValue = 1, Bank_Acc = 0, MtgFreq = 1 WHERE GroupCode = ?",
        lakshmi);
    db.run(
        "UPDATE tblMstGp SET MeetingFrequency = 'W', MtgFreqValue = 2, Bank_Acc = 1, MtgFreq = 3 WHERE GroupCode = ?",
        durga);
    addMeeting(durga, 4, "O");
    auto& screen = openRegister();
    const auto marked = [&] {
        const QAbstractItemModel& list = *control<Grid>(screen, "grdgroup").model();
        QStringList headings;
        for (int column = 0; column < list.columnCount(); ++column) {
            const QString heading = list.headerData(column, Qt::Horizontal).toString();
            if (heading.startsWith("> ") || heading.startsWith("< "))
                headings += heading;
        }
        return headings;
    };

    clickHeading(screen, "grdgroup", 1);
    for (const int column : {6, 9, 10, 11, 12}) {
        SCOPED_TRACE(column);
        clickHeading(screen, "grdgroup", column);
        EXPECT_THAT(columnOf(screen, "grdgroup", 1), ElementsAre("Durga", "Lakshmi"));
        EXPECT_EQ(marked(), QStringList{"> Group Name"});
    }
    // The next click on the heading that orders it turns the order.
    clickHeading(screen, "grdgroup", 1);
    EXPECT_THAT(columnOf(screen, "grdgroup", 1), ElementsAre("Lakshmi", "Durga"));
    EXPECT_EQ(marked(), QStringList{"< Group Name"});
}

TEST_F(GroupList, TheMeetingColumnsFollowTheBooksAtEachReadingAndOrderTheList)
{
    addMeeting(durga, 0, "C");
    auto& screen = openRegister();
    // The number, date and state of the last meeting, and the state's colour.
    const auto meetingColumns = [&] {
        const QAbstractItemModel& grid = *control<Grid>(screen, "grdgroup").model();
        QStringList shown;
        for (int row = 0; row < grid.rowCount(); ++row) {
            const QColor colour = grid.index(row, 8).data(Qt::BackgroundRole).value<QColor>();
            shown += (rowOf(screen, "grdgroup", row).mid(6, 3) << colour.name()).join(" ");
        }
        return shown;
    };
    EXPECT_THAT(meetingColumns(), ElementsAre("   #0000ff", "0 10/05/2024 C #00ff00"));

    addMeeting(durga, 1, "O", {2024, 6, 10});
    screen.RefreshGroupGrid();
    EXPECT_THAT(meetingColumns(), ElementsAre("   #0000ff", "1 10/06/2024 O #ffff00"));
    for (const char* order : {"St", "Mtg Dt"}) {
        const int column = order == QString("St") ? 8 : 7;
        clickHeading(screen, "grdgroup", column);
        clickHeading(screen, "grdgroup", column);
        EXPECT_THAT(meetingColumns(), ElementsAre("1 10/06/2024 O #ffff00", "   #0000ff")) << order;
    }
}

TEST_F(GroupList, TheNameSearchFindsWhatLikeFinds)
{
    const QStringList names{"Ekta", "ÉKTA Ā", "एकता", "Jyoti_1", "Sa%i\\", ""};
    std::vector<ListedGroup> groups;
    for (const QString& name : names)
        groups.push_back({.name = name});
    for (const QString part : {"ek", "EK", "Ék", "é", "ā", "कता", "_", "%", "A%I", "\\", ""}) {
        QStringList found;
        for (const ListedGroup& group : groupsNamed(groups, part))
            found += group.name;
        QStringList liked;
        for (const QString& name : names) {
            if (db.scalar<bool>(R"(SELECT ? LIKE ? ESCAPE '\')", name, "%" + likeLiteral(part) + "%"))
                liked += name;
        }
        EXPECT_EQ(found, liked) << part;
    }
}

TEST_F(GroupList, TheSearchReadsTheGroupsWhenItOpensAndNotAtEachKey)
{
    auto& screen = openRegister();
    const auto rename = [this](int groupCode, const QString& name) {
        db.run("UPDATE tblMstGp SET Group_Name = ? WHERE GroupCode = ?", name, groupCode);
    };
    rename(durga, "Durgawati");
    desktop.expectScreen("frmFindGroup", [&](Screen& search) {
        rename(lakshmi, "Lakshmibai");
        type(search, "Text1", "A");
        EXPECT_THAT(columnOf(screen, "grdgroup", 1), ElementsAre("Lakshmi", "Durgawati"));
        type(search, "Text1", "wa");
        EXPECT_THAT(columnOf(screen, "grdgroup", 1), ElementsAre("Durgawati"));
        EXPECT_EQ(textOf(screen, "GrName"), "Durgawati");
    });
    press(screen, Qt::Key_F, Qt::ControlModifier);
}

TEST_F(GroupList, TheSearchOpensWhereTheListStaysInSight)
{
    auto& screen = openRegister();
    const QWidget& list = control(screen, "grdgroup");
    desktop.expectScreen("frmFindGroup", [&](Screen& search) {
        const QRect listed(list.mapToGlobal(QPoint(0, 0)), list.size());
        EXPECT_FALSE(search.frameGeometry().intersects(listed));
        EXPECT_TRUE(search.screen()->availableGeometry().contains(search.frameGeometry()));
    });
    press(screen, Qt::Key_F, Qt::ControlModifier);
}

TEST_F(GroupList, AKeyThatLeavesTheShownGroupAtItsRowKeepsThePanesThatTheSearchRead)
{
    auto& screen = openRegister();
    desktop.expectScreen("frmFindGroup", [&](Screen& search) {
        type(search, "Text1", "a");
        EXPECT_THAT(columnOf(screen, "grdgroup", 1), ElementsAre("Lakshmi", "Durga"));
        EXPECT_EQ(textOf(screen, "GrName"), "Lakshmi");
        // The box lets nothing change the books, so that a change behind it shows where the panes are read anew.
        db.run("UPDATE tblMstGp SET Group_Name = 'Lakshmibai' WHERE GroupCode = ?", lakshmi);
        type(search, "Text1", "hmi");
        EXPECT_EQ(control<Grid>(screen, "grdgroup").currentRow(), 0);
        EXPECT_EQ(textOf(screen, "GrName"), "Lakshmi");
        type(search, "Text1", "ur");
        EXPECT_EQ(textOf(screen, "GrName"), "Durga");
        type(search, "Text1", "a");
        EXPECT_EQ(textOf(screen, "GrName"), "Lakshmibai");
        EXPECT_EQ(control<Grid>(screen, "grdgroup").currentRow(), 0);
    });
    press(screen, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(textOf(screen, "GrName"), "Lakshmibai");
}

TEST_F(GroupList, AnAreaLeftWithoutEntryListsAndCountsNoGroup)
{
    db.insert("tblMst2District", {{"StateCode", 20}, {"DistCode", "09"}, {"DistName", "Nirjan"}});
    context.gUserBlockCode = "01";
    auto& screen = openRegister();
    pick(screen, "cmbDist", "Amravan");
    EXPECT_EQ(textOf(screen, "LabelTotalGroup"), "2 / 2");
    pick(screen, "cmbDist", "Nirjan");
    EXPECT_EQ(textOf(screen, "cmbBlock"), "");
    EXPECT_THAT(columnOf(screen, "grdgroup", 1), IsEmpty());
    EXPECT_EQ(textOf(screen, "LabelTotalGroup"), "0 / 2");
}

TEST_F(GroupList, OpensOnTheDefaultGroupInItsOwnState)
{
    const AreaPath abroad = addArea(db, {"21", "05", "01", "02", "301"}, {"Zamora", "Dhar", "Tarai", "Jamuna", "Imli"});
    addGroup(db, abroad, "Jyoti");
    const int kiran = addGroup(db, abroad, "Kiran");
    context.gClientStates = {20, 21};
    auto& first = openRegister();
    pick(first, "CmbState", "Zamora");
    for (const int row : {0, 1}) {
        clickCell(first, "grdgroup", row);
        desktop.expectMenu("Set Default");
        rightClick(first, "grdgroup");
    }
    EXPECT_THAT(db.column<int>("SELECT GroupCode FROM tblControl"), ElementsAre(kiran));

    auto& second = openRegister();
    EXPECT_EQ(textOf(second, "cmbVillage") + textOf(second, "GrName"), "ImliKiran");

    context.gClientStates = {20};
    EXPECT_EQ(textOf(openRegister(), "cmbDist"), " All");
    EXPECT_EQ(context.gGroupCode, lakshmi);
}

TEST_F(GroupList, TheMenuOffersWhatTheMeetingStateAllows)
{
    addMeeting(durga, 0, "O");
    addMeeting(addGroup(db, village, "Ekta"), 0, "C");
    std::optional<int> entered;
    auto& screen =
        openRegister({.mnuMtgEnter_Click = [&](frmMasterGroup&, const ListedGroup& group) { entered = group.code; }});
    const QStringList always{"Set Default", "Find Group (Ctrl+F)"};
    const std::array<QStringList, 3> offered{
        {{"Generate Meeting"}, {"Close Meeting", "Enter Data"}, {"Generate Meeting", "Reopen Meeting"}}};
    for (int row = 0; row < 3; ++row) {
        clickCell(screen, "grdgroup", row);
        desktop.expectMenu(row == 1 ? "Enter Data" : "");
        rightClick(screen, "grdgroup");
        EXPECT_EQ(desktop.menuOffered, offered.at(row) + always);
    }
    EXPECT_EQ(entered, durga);

    context.gViewOnly = true;
    addMember(db, durga, "Asha");
    auto& viewed = openRegister();
    clickCell(viewed, "grdgroup", 1);
    desktop.expectMenu("");
    rightClick(viewed, "grdgroup");
    EXPECT_THAT(desktop.menuOffered, ElementsAre("Enter Data", "Find Group (Ctrl+F)"));
    for (const char* button : {"cmdAdd", "cmdSave", "cmdAddMember", "cmdSaveMember", "cmdPost"})
        EXPECT_FALSE(control(viewed, button).isEnabled()) << button;
}

TEST_F(GroupList, TheMenuActsOnTheRowRightClickedAndFromTheKeyOnTheChosenOne)
{
    addMeeting(lakshmi, 0, "O");
    QList<int> generated;
    auto& screen =
        openRegister({.mnuMtgGen_Click = [&](frmMasterGroup&, const ListedGroup& group) { generated += group.code; }});
    ASSERT_EQ(textOf(screen, "GrName"), "Lakshmi");
    desktop.expectMenu("Generate Meeting");
    // Lakshmi's open meeting would offer no Generate Meeting.
    rightClickCell(screen, "grdgroup", 1);
    EXPECT_EQ(textOf(screen, "GrName"), "Durga");
    desktop.expectMenu("Generate Meeting");
    pressMenuKey(screen, "grdgroup");

    // A right click beside the rows leaves the chosen one.
    desktop.expectMenu("");
    rightClickCell(screen, "grdgroup", -1);
    EXPECT_EQ(textOf(screen, "GrName"), "Durga");
    EXPECT_THAT(generated, ElementsAre(durga, durga));
}

TEST_F(GroupList, AGroupFoundByNameStaysOnViewWhenItIsSaved)
{
    auto& screen = openRegister();
    desktop.expectScreen("frmFindGroup", [](Screen& search) { type(search, "Text1", "Dur"); });
    press(screen, Qt::Key_F, Qt::ControlModifier);
    clickExpecting(screen, "cmdSave", {"Record Modified Successfully"});
    EXPECT_THAT(columnOf(screen, "grdgroup", 1), ElementsAre("Lakshmi", "Durga"));
    EXPECT_EQ(textOf(screen, "GrName"), "Durga");
}

TEST_F(GroupList, ADeletedGroupLeavesNothingForTheNextOwnerOfItsCode)
{
    const auto tables = db.column<QString>(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'tblMstGp' AND sql LIKE '% GroupCode %'");
    for (const QString& table : tables) {
        for (const int group : {lakshmi, durga})
            db.insert(table, {{"GroupCode", group}});
    }
    auto& screen = openRegister();
    clickCell(screen, "grdgroup", 1);
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        EXPECT_EQ(textOf(screen, "LabelTotalGroup"), "2 / 2");
        desktop.expectMessage("Are you sure to delete Group:Durga", answer);
        chooseHiddenItem(screen, "mnuDelGroup");
    }
    EXPECT_THAT(columnOf(screen, "grdgroup", 1), ElementsAre("Lakshmi"));
    for (const QString& table : tables)
        EXPECT_THAT(db.column<int>("SELECT GroupCode FROM " + table), ElementsAre(lakshmi)) << table;
}

TEST_F(GroupList, FieldSettingsHideFieldsOfTheActiveClientOnly)
{
    db.insert("tblSHGForms", {{"ClientId", 2}, {"Forms", "member"}, {"Field", "Gone"}, {"textform", "txtGone"}});
    auto& settings = open<frmListSHG>();
    control<QListWidget>(settings, "ListSHG")
        .findItems("SHG Code", Qt::MatchExactly)
        .front()
        ->setCheckState(Qt::Unchecked);
    click(settings, "btnSubmit");
    EXPECT_THAT(db.column<int>("SELECT ChkValue FROM tblSHGForms WHERE Field = 'SHG Code' ORDER BY ClientId"),
                ElementsAre(1, 0, 1));

    auto& screen = openRegister();
    for (const char* hidden : {"txtSHGCode", "Label(62)", "txtBranchName", "cmbAccountant"})
        EXPECT_FALSE(isShown(&control(screen, hidden))) << hidden;
}

TEST_F(GroupList, TheBookKeepingPopUpOnlyConfirms)
{
    auto& popUp = open<frmPopUpGrpBookKeeping>();
    tick(popUp, "chkMtg");
    pick(popUp, "cmbMtg", "External");
    clickExpecting(popUp, "CmdTransfr", {"Successfully transfered"});
    tick(popUp, "chkMtg", false);
    EXPECT_EQ(textOf(popUp, "cmbMtg"), "");
}

} // namespace vittaram
