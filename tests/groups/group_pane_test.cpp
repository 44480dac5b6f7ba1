#include "groups/group_columns.h"
#include "groups/screens/group_pane.h"
#include "register_test.h"

namespace vittaram {

namespace {

const QString modified = QStringLiteral("Record Modified Successfully");

Sql groupRow(int code)
{
    return {"SELECT * FROM tblMstGp WHERE GroupCode = ?", code};
}

/// Something in every field, with values that not every client's lists offer.
Fields fullGroup()
{
    ColumnValues group{{"Group_Name_H", "लक्ष्मी"},
                       {"SHGCode", "S'1"},
                       {"RegistrationNo", "R1"},
                       {"Status", 0},
                       {"GroupType_code", 3},
                       {"Mode", "Old-Active"},
                       {"Group_RevivalDt", QDate(2023, 5, 1)},
                       {"MnthCompSaving", 12.5},
                       {"InterestRate", 1.125},
                       {"PromotedBy", "777"},
                       {"Bank_Acc", true},
                       {"BankCode", "9002"},
                       {"Bank_Branch", "55"},
                       {"Bank_AccNo", "007"},
                       {"IFSCCode", "IF1"},
                       {"AccOp_Date", QDate(2023, 2, 1)},
                       {"MainActivitySub", 2},
                       {"SubActivity01", 3},
                       {"ResponsiblePerson", "4"},
                       {"Description", "D"},
                       {"Remarks", "R"},
                       {"AccountantName", "7"},
                       {"MeetingFrequency", "F"},
                       {"MtgFreqValue", 30},
                       {"Micro_Investment_plans", true},
                       {"Training_Date", QDate(2023, 3, 1)},
                       {"Group_Activity", true},
                       {"Insurance", true},
                       {"InsuranceScheme", "I"},
                       {"CollectiveSelling", true},
                       {"RWHSites", true},
                       {"MaintaingWaterBodies", true},
                       {"CCLimit", 5000.25},
                       {"CCDate", QDate(2023, 4, 1)},
                       {"bookKeeping_Status", true},
                       {"RevivalBy", "NGO"},
                       {"RevivalScheme", "17"},
                       {"RevivalFundingAgency", "18"}};
    int number = 0;
    for (const ActivityColumns& activity : activityColumns) {
        group.set(activity.flag, true);
        if (activity.code)
            group.set(activity.code, ++number);
        if (activity.name)
            group.set(activity.name, activity.name);
    }
    for (const BookColumns& book : bookColumns)
        group.set({{book.mark, ++number % 2}, {book.keeper, book.keeper}});
    return group.fields();
}

class GroupEntry : public RegisterTest
{
protected:
    void addGroupIn(QWidget& screen)
    {
        desktop.expectScreen("frmMasterGroupSel", [](Screen& picker) { click(picker, "cmdOK"); });
        click(screen, "cmdAdd");
    }

    void leaveExpecting(QWidget& screen, const QString& box, const QString& text, const QString& message, bool holds)
    {
        type(screen, box, text);
        desktop.expectMessage(message);
        press(screen, Qt::Key_Tab);
        EXPECT_EQ(focusName(screen) == box, holds) << box;
    }
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Register, EveryClient, testing::Values(1, 2, 3));

TEST_P(EveryClient, SavingAnUntouchedGroupChangesNothingAndNothingLeaksIntoTheNext)
{
    db.update("tblMstGp", fullGroup(), {{"GroupCode", lakshmi}});
    db.update("tblMstGp", {{"Group_RevivalDt", context.clock.today()}}, {{"GroupCode", durga}});
    db.runScript(
        "INSERT INTO tblGpFundingAgency VALUES (1, 2, 100.5, '2023-06-01', 1), (1, 99, NULL, '2023-07-01', 2)");
    const QStringList stamped{"ModifiedOn", "MachineID"};
    const Fields full = snapshot(groupRow(lakshmi), stamped);
    const Fields plain = snapshot(groupRow(durga), stamped);
    addMeeting(lakshmi, 0, "O");

    auto& screen = openRegister();
    for (const int row : {0, 1}) {
        clickCell(screen, "grdgroup", row);
        clickExpecting(screen, "cmdSave", {modified});
    }
    EXPECT_THAT(differences(groupRow(lakshmi), full), IsEmpty());
    EXPECT_THAT(differences(groupRow(durga), plain), IsEmpty());
    EXPECT_THAT(
        db.column<QString>(
            "SELECT GroupCode || ' ' || FundingAgency || ' ' || ifnull(Amount, '') || ' ' || Date FROM tblGpFundingAgency"),
        ElementsAre("1 2 100.5 2023-06-01", "1 99  2023-07-01"));
    EXPECT_FALSE(db.exists("SELECT 1 FROM tblTimeSeries"));
    EXPECT_EQ(entriesOf(screen, "cmbComposition").contains("Mixed"), GetParam() == 1);
    EXPECT_EQ(control(screen, "GrName").isEnabled(), GetParam() != 1);
}

/// The online system sends a group with a mode of its own and no key activity, and an account without its IFSC code.
/// The client that keeps its groups online cannot change those boxes, so they stop no save of what it can change, and
/// stay as sent.
TEST_P(EveryClient, BoxesThatTheClientCannotChangeStopNoSave)
{
    db.update("tblMstGp",
              {{"Mode", "Active"},
               {"MainActivity", {}},
               {"Bank_Acc", true},
               {"BankCode", "9002"},
               {"Bank_AccNo", "007"},
               {"IFSCCode", {}},
               {"AccOp_Date", QDate(2023, 2, 1)},
               {"Group_RevivalDt", context.clock.today()}},
              {{"GroupCode", lakshmi}});
    const Fields sent = snapshot(groupRow(lakshmi), {"ModifiedOn", "MachineID", "CollectiveSelling"});
    auto& screen = openRegister();
    clickCell(screen, "grdgroup", 0);
    ASSERT_EQ(textOf(screen, "GrName"), "Lakshmi");
    tick(screen, "chkCollectiveselling");
    clickExpecting(screen, "cmdSave", {GetParam() == 1 ? modified : "Please Select Mode "});

    EXPECT_THAT(differences(groupRow(lakshmi), sent), IsEmpty());
    EXPECT_EQ(db.scalar<int>("SELECT CollectiveSelling FROM tblMstGp WHERE GroupCode = ?", lakshmi),
              GetParam() == 1 ? 1 : 0);
}

/// The online system sends a group with no revival date and an account with no opening date. The client that keeps its
/// groups online cannot change either box, which shows today for none, so a save of what it can change writes neither.
TEST_F(GroupEntry, DatesThatTheOnlineClientCannotChangeAreNotWrittenAsTodayBySaving)
{
    context.gClientID = 1;
    db.update("tblMstGp",
              {{"Mode", {}},
               {"Group_RevivalDt", {}},
               {"Bank_Acc", true},
               {"BankCode", "9002"},
               {"Bank_AccNo", "007"},
               {"AccOp_Date", {}}},
              {{"GroupCode", lakshmi}});
    const Fields sent = snapshot(groupRow(lakshmi), {"ModifiedOn", "MachineID", "CollectiveSelling"});
    auto& screen = openRegister();
    clickCell(screen, "grdgroup", 0);
    ASSERT_FALSE(control(screen, "dtAccountOpening").isEnabled());
    tick(screen, "chkCollectiveselling");
    clickExpecting(screen, "cmdSave", {modified});

    EXPECT_THAT(differences(groupRow(lakshmi), sent), IsEmpty());
}

/// A picker whose column holds no date shows today, which a save writes for the clients that can change it.
TEST_P(EveryClient, OnlyAClientThatCanChangeADateWritesTheTodayItsPickerShows)
{
    db.update("tblMstGp", fullGroup(), {{"GroupCode", lakshmi}});
    db.update("tblMstGp", {{"Group_RevivalDt", {}}, {"AccOp_Date", {}}}, {{"GroupCode", lakshmi}});
    const Fields before = snapshot(groupRow(lakshmi), {"ModifiedOn", "MachineID"});
    auto& screen = openRegister();
    clickCell(screen, "grdgroup", 0);
    clickExpecting(screen, "cmdSave", {modified});

    const QString today = context.clock.today().toString(Qt::ISODate);
    QStringList written;
    if (GetParam() != 1)
        written = {"Group_RevivalDt is '" + today + "', not ''", "AccOp_Date is '" + today + "', not ''"};
    EXPECT_EQ(differences(groupRow(lakshmi), before), written);
}

TEST_F(GroupEntry, ANewGroupIsCheckedInOrderAndTakesNothingFromTheOneShownBefore)
{
    db.update("tblMstGp", fullGroup(), {{"GroupCode", lakshmi}});
    addMeeting(lakshmi, 0, "O");
    auto& screen = openRegister();
    addGroupIn(screen);

    const std::pair<QString, std::function<void()>> steps[]{
        {"Please Select Group Name ", [&] { type(screen, "GrName", "dur#ga"); }},
        {"Please enter Compulsary Savings for the group ", [&] { type(screen, "TextCompSaving", "20"); }},
        {"Please Select Mode ", [&] { pick(screen, "cmbMode", "New"); }},
        {"Please Select Bank  ", [&] { pick(screen, "cmbBank", "Commercial Bank"); }},
        {"Please Select bank account number ", [&] { type(screen, "txtAcno", "42"); }},
        {"Please enter IFSC Code ",
         [&] {
             type(screen, "txtIFSCCode", "IF2");
             tick(screen, "chkMicroenterprise");
         }},
        {" Pls select category", [&] { pick(screen, "cmbMicroEnterprise", "Farm"); }},
        {" Pls enter micro enterprise name", [&] { tick(screen, "chkMicroenterprise", false); }},
        {"Please Select key activity ",
         [&] {
             pick(screen, "cmbActivity", "Dairy");
             tick(screen, "chkAttend");
         }},
        {"Select Record keeping type", [&] { pick(screen, "cmbAttend", "External"); }},
        {"Please enter  name",
         [&] {
             type(screen, "txtAttNm", "Mohan");
             tick(screen, "chkMtg");
         }},
        {"Please select meeting day",
         [&] {
             pick(screen, "cmbW", "Friday");
             type(screen, "txtIntrstRate", "1..5");
         }},
        {"The Group with same name already exists.", [&] { type(screen, "GrName", "Ekta"); }},
        {"Record Saved Successfully", [] {}},
    };
    for (const auto& [message, putRight] : steps) {
        clickExpecting(screen, "cmdSave", {message});
        putRight();
    }

    EXPECT_EQ(context.gGroupName, "Ekta");
    EXPECT_THAT(differences(groupRow(3), {{"DistrictCode", "05"},
                                          {"VillageCode", "101"},
                                          {"ClusterCode", "02"},
                                          {"Status", 1},
                                          {"GroupType_code", 2},
                                          {"MeetingFrequency", "W"},
                                          {"MtgFreq", 0},
                                          {"MtgFreqValue", 5},
                                          {"Bank_Branch", "9003"},
                                          {"bookKeeping_Status", 1},
                                          {"bokKeep_MetingRecord", "1"},
                                          {"bk_MetingRec_Personal", "Mohan"},
                                          {"MicroEntCategory", {}},
                                          {"InsuranceScheme", ""},
                                          {"RevivalScheme", {}},
                                          {"ResponsiblePerson", ""}}),
                IsEmpty());
    EXPECT_THAT(
        differences("SELECT * FROM tblTimeSeries",
                    {{"groupcode", 3}, {"MtgNo", 1}, {"compsaving", 20}, {"activity2", 0}, {"InterloaningRate", 1.5}}),
        IsEmpty());
}

TEST_F(GroupEntry, ANewGroupNeedsAVillage)
{
    db.insert("tblMst2District", {{"StateCode", 20}, {"DistCode", "09"}, {"DistName", "Empty"}});
    auto& screen = openRegister();
    desktop.expectScreen("frmMasterGroupSel", [&](Screen& picker) {
        pick(picker, "cmbDist", "Empty");
        clickExpecting(picker, "cmdOK", {"Please Select Village "});
        picker.close();
    });
    click(screen, "cmdAdd");
    EXPECT_EQ(textOf(screen, "GrName"), "Lakshmi");

    context.gUserBlockCode = "99";
    clickExpecting(openRegister(), "cmdSave", {"Please Select Village "});
}

TEST_F(GroupEntry, ChangedSettingsAreToldAndKeptOncePerDay)
{
    addMeeting(durga, 4, "C");
    auto& screen = openRegister();
    clickCell(screen, "grdgroup", 1);
    pick(screen, "cmbSubAct", "Poultry");
    tick(screen, "ChkComRegister");
    pick(screen, "cmbCombinedRegister", "Internal");
    type(screen, "txtCombinedRegister", "Bina");
    clickExpecting(screen, "cmdSave", {"Changes made in Activity 2,BookKeeping", modified});

    type(screen, "TextCompSaving", "60");
    pick(screen, "cmbGpType", "PWD");
    tick(screen, "chkLedger");
    EXPECT_FALSE(control(screen, "cmbM").isEnabled());
    pick(screen, "cmbDow", "Monthly");
    clickExpecting(screen, "cmdSave", {"Please select meeting day"});
    pick(screen, "cmbFreqMN", "Last");
    pick(screen, "cmbW", "Sunday");
    clickExpecting(screen, "cmdSave", {"Changes made in Compulsary Saving", modified});

    EXPECT_THAT(differences(groupRow(durga),
                            {{"RevivalBy", "P"}, {"RevivalFundingAgency", "1"}, {"MtgFreq", 4}, {"MtgFreqValue", 7}}),
                IsEmpty());
    EXPECT_THAT(
        db.column<QString>(
            "SELECT MtgNo || ' ' || compsaving || ' ' || bk_Combined_Register || BK_Combined_Register_Personal FROM tblTimeSeries"),
        ElementsAre("5 60.0 0Bina"));

    db.run("DELETE FROM tblMstGp");
    clickExpecting(screen, "cmdSave", {"Record not found"});
}

TEST_F(GroupEntry, AFailingSaveWritesNothing)
{
    db.runScript("CREATE TEMP TRIGGER full BEFORE INSERT ON tblTimeSeries BEGIN SELECT raise(ABORT, 'full'); END");
    auto& screen = openRegister();
    type(screen, "TextCompSaving", "60");
    clickExpecting(screen, "cmdSave", {"…"});
    EXPECT_THAT(differences(groupRow(lakshmi), {{"MnthCompSaving", 50}}), IsEmpty());
}

TEST_F(GroupEntry, ASavingStoredBeyondWhatIsReadCanBeMended)
{
    // As an earlier version imported it.
    db.update("tblMstGp", {{"MnthCompSaving", 900000000000000.0}}, {{"GroupCode", lakshmi}});
    auto& screen = openRegister();
    type(screen, "TextCompSaving", "60");
    clickExpecting(screen, "cmdSave", {"…", "Record Modified Successfully"});
    EXPECT_THAT(differences(groupRow(lakshmi), {{"MnthCompSaving", 60}}), IsEmpty());
}

TEST_F(GroupEntry, AFundingStoredBeyondWhatIsReadIsShownAndNamedAtSave)
{
    // As an earlier version imported it.
    db.runScript("INSERT INTO tblGpFundingAgency VALUES (1, 2, 1e12, '2023-06-01', 1)");
    auto& screen = openRegister();
    EXPECT_THAT(rowOf(screen, "grdFundingAgency", 0), ElementsAre("Bank", "1000000000000", "01/06/2023"));
    clickExpecting(screen, "cmdSave",
                   {Money::limitMessage()
                    + " Please correct the amount given by Bank on 01/06/2023: "
                      "1000000000000"});
    EXPECT_EQ(db.scalar<double>("SELECT Amount FROM tblGpFundingAgency"), 1e12);

    clickCell(screen, "grdFundingAgency", 0, 1);
    for (int key = 0; key < 13; ++key)
        press(screen, Qt::Key_Backspace);
    typeKeys(screen, "250");
    clickExpecting(screen, "cmdSave", {modified});
    EXPECT_EQ(db.scalar<double>("SELECT Amount FROM tblGpFundingAgency"), 250);
}

TEST_F(GroupEntry, FieldsAreCheckedAsTheyAreLeft)
{
    context.gClientID = 3;
    addMeeting(lakshmi, 0, "O");
    db.update("tblMstGp", {{"BankCode", "9001"}, {"Bank_Branch", "Dhar"}, {"Bank_AccNo", "42"}},
              {{"GroupCode", durga}});
    auto& screen = openRegister();
    leaveExpecting(screen, "TextCompSaving", "60", "Close the meeting to change Compulsary Saving", false);
    EXPECT_EQ(textOf(screen, "TextCompSaving"), "50");

    leaveExpecting(screen, "formDTPicker", "16/06/2024", "Date of Formation is entered as beyond current date.…",
                   false);
    type(screen, "formDTPicker", "01/04/2020");
    pick(screen, "cmbMode", "Old-Revived");
    leaveExpecting(screen, "GrRevDTPicker", "01/04/2020",
                   "Please ensure that the date of Revival is after the date of Formation", true);
    leaveExpecting(screen, "GrRevDTPicker", "16/06/2024",
                   "Date of revivial is entered as beyond current date. Please verify & correct, if required", true);
    type(screen, "GrRevDTPicker", "02/04/2020");
    leaveExpecting(screen, "formDTPicker", "02/04/2020",
                   "Please ensure that the date of Formation is prior to the date of Revival", true);
    type(screen, "formDTPicker", "01/04/2020");

    tick(screen, "CheckBacc");
    leaveExpecting(screen, "dtAccountOpening", "31/03/2020",
                   "Please ensure that the date of Account Opening is after the date of Formation", true);
    type(screen, "dtAccountOpening", "01/04/2020");
    pick(screen, "cmbBank", "Regional Rural Bank");
    type(screen, "txtBranchName", "Dhar");
    leaveExpecting(screen, "txtAcno", "42", "Duplicate Account Number", true);
    EXPECT_EQ(textOf(screen, "txtAcno"), "");

    for (const auto& [typed, message] :
         {std::pair{"31022024", "Invalid Date"},
          {"31032020", "Please ensure that the date of Cash Credit is after the date of Formation"},
          {"16122024", "Date of Cash Credit is entered as beyond next date."},
          {"15122024", "Please Select bank account number "}}) {
        type(screen, "txtCCDate", typed);
        clickExpecting(screen, "cmdSave", {message});
    }
}

TEST_F(GroupEntry, FundingsAreTypedIntoTheGrid)
{
    auto& screen = openRegister();
    const auto& grid = control<Grid>(screen, "grdFundingAgency");
    clickCell(screen, "grdFundingAgency", 0, 0);
    pick(screen, "cmbFundingAgncy", "NGO");
    EXPECT_EQ(grid.rowCount(), 1);
    doubleClickCell(screen, "grdFundingAgency", 0, 0);
    clickCell(screen, "grdFundingAgency", 1, 0);
    pick(screen, "cmbFundingAgncy", "Bank");
    clickCell(screen, "grdFundingAgency", 0, 1);
    desktop.expectMessage("Enter a valid numeric value");
    desktop.expectMessage("Enter a valid numeric value");
    typeKeys(screen, "12x.5.");
    // A paste goes through the amount boxes' own check, and a refused one leaves the cell as it was.
    for (const auto& [pasted, message] : {std::pair{QString("922337203685478"), Money::limitMessage()},
                                          {QString(QChar(0)), QString("U+0000 cannot be entered here.")}}) {
        desktop.expectMessage(message);
        bringIn(screen, Entry::Paste, pasted);
        EXPECT_EQ(grid.model()->index(0, 1).data().toString(), "12.5");
    }

    // A month above 12 that reads as a date the other way round is put right in the box; any other date that cannot
    // be is taken out of the cell.
    for (const auto& [typed, title, kept] : {std::tuple{"32132024", "VR", ""},
                                             {"09012023", "VR", ""},
                                             {"05132024", "Financial Transactions", "05/13/2024"}}) {
        clickCell(screen, "grdFundingAgency", 0, 2);
        type(screen, "txtDate", typed);
        desktop.expectMessage("Invalid Date");
        press(screen, Qt::Key_Left);
        EXPECT_EQ(desktop.lastMessage().title, title) << typed;
        EXPECT_EQ(isShown(&control(screen, "txtDate")) ? textOf(screen, "txtDate") : QString(), kept) << typed;
        EXPECT_EQ(grid.model()->index(0, 2).data().toString(), "") << typed;
    }
    type(screen, "txtDate", "10012023");
    clickExpecting(screen, "cmdSave", {modified});
    EXPECT_THAT(rowOf(screen, "grdFundingAgency", 0), ElementsAre("NGO", "12.5", "10/01/2023"));
    EXPECT_EQ(db.scalar<int>("SELECT count(*) FROM tblGpFundingAgency"), 1);
}

TEST_F(GroupEntry, LeavingAChosenAgencyAddsARowAndAGroupWithoutAgenciesKeepsTheRows)
{
    auto& screen = openRegister();
    const auto& grid = control<Grid>(screen, "grdFundingAgency");
    clickCell(screen, "grdFundingAgency", 0, 0);
    clickCell(screen, "grdFundingAgency", 0, 1);
    EXPECT_EQ(grid.rowCount(), 1);
    clickCell(screen, "grdFundingAgency", 0, 0);
    pick(screen, "cmbFundingAgncy", "NGO");
    clickCell(screen, "grdFundingAgency", 0, 1);
    EXPECT_EQ(grid.rowCount(), 2);

    clickCell(screen, "grdgroup", 1);
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_THAT(rowOf(screen, "grdFundingAgency", 0), ElementsAre("", "", ""));
}

TEST_F(GroupEntry, ARefreshOfTheListEmptiesTheAgencyGridToOneRowBeforeTheGroupIsShown)
{
    auto& screen = openRegister();
    const auto& grid = control<Grid>(screen, "grdFundingAgency");
    doubleClickCell(screen, "grdFundingAgency", 0, 0);
    doubleClickCell(screen, "grdFundingAgency", 0, 0);
    clickExpecting(screen, "cmdSave", {modified});
    EXPECT_EQ(grid.rowCount(), 1);

    clickCell(screen, "grdFundingAgency", 0, 0);
    pick(screen, "cmbFundingAgncy", "NGO");
    clickCell(screen, "grdFundingAgency", 0, 2);
    type(screen, "txtDate", "10012023");
    press(screen, Qt::Key_Left);
    EXPECT_EQ(grid.rowCount(), 2);
    clickExpecting(screen, "cmdSave", {modified});
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_THAT(rowOf(screen, "grdFundingAgency", 0), ElementsAre("NGO", "", "10/01/2023"));
}

TEST_F(GroupEntry, TheAccountantsBeginWithNobodyOnlyWhereThereAreAccountants)
{
    context.gClientID = 3;
    const auto accountant = [&](const QString& village, int code, const QString& name) {
        db.insert("tblMstAccountent", {{"StateCode", 20},
                                       {"DistrictCode", "05"},
                                       {"BlockCode", "01"},
                                       {"PanchayatCode", "02"},
                                       {"VillageCode", village},
                                       {"AccountantCode", code},
                                       {"AccountantName", name}});
    };
    EXPECT_THAT(entriesOf(openRegister(), "cmbAccountant"), IsEmpty());
    accountant("999", 1, "Gita");
    EXPECT_THAT(entriesOf(openRegister(), "cmbAccountant"), ElementsAre(" "));
    accountant("101", 1, "Mohan");
    EXPECT_THAT(entriesOf(openRegister(), "cmbAccountant"), ElementsAre(" ", "Mohan"));
}

TEST_F(GroupEntry, TheCompositionCheckGoesByTheMembers)
{
    context.gClientID = 1;
    addMember(db, lakshmi, "Asha");
    auto& screen = openRegister();
    control<PickList>(screen, "cmbComposition").setText("Male");
    desktop.expectMessage("Sorry : You cannot choose Male for this group - based on member gender profile");
    control<GroupPane>(screen, "groupPane").cmbComposition_Change();
    EXPECT_EQ(textOf(screen, "cmbComposition"), "Female");
}

} // namespace vittaram
