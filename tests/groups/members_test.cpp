#include "groups/screens/member_status_screen.h"
#include "register_test.h"

namespace vittaram {

namespace {

const QString saved = QStringLiteral("Record Successfully Saved..");
const QString modified = QStringLiteral("Record Successfully Modified..");

Sql memberRow(int groupCode, int memberCode)
{
    return {"SELECT * FROM tblMstGpMem WHERE GroupCode = ? AND Group_M_Code = ?", groupCode, memberCode};
}

class Members : public RegisterTest
{
protected:
    using Step = std::pair<QString, std::function<void()>>;

    void saveStepByStep(QWidget& screen, std::initializer_list<Step> steps)
    {
        for (const auto& [message, putRight] : steps) {
            clickExpecting(screen, "cmdSaveMember", {message});
            putRight();
        }
        clickExpecting(screen, "cmdSaveMember", {saved});
    }

    void addToMeeting(int memberCode, int number, Money savings = {}, const QString& status = "A")
    {
        db.insert("dtMtgDet", {{"GroupCode", lakshmi},
                               {"MtgNo", number},
                               {"Group_M_Code", memberCode},
                               {"Sav_Vol_CB", savings},
                               {"Status", status}});
    }
};

} // namespace

TEST_P(EveryClient, SavingAnUntouchedMemberChangesNothingAndNothingLeaksIntoTheNext)
{
    addMember(db, lakshmi, "Asha",
              {{"MemberName_H", "आशा"},
               {"Gender", 1},
               {"MobileNo", 9876543210},
               {"Designation_Code", 2},
               {"Status", "C"},
               {"LeavingDate", QDate(2024, 1, 1)},
               {"AGeOption", "1"},
               {"DOB", QDate(1990, 2, 3)},
               {"Occupation", 88},
               {"CastCategory", 2},
               {"PTG", true},
               {"Minority", true},
               {"wellbeingCategory", 1},
               {"BPLYesNo", "1"},
               {"BPLNo", "012"},
               {"HouseHold_Code", 7},
               {"Head_Household", "Ram"},
               {"Description", "5"},
               {"Disability", true},
               {"Disability_Type", 3},
               {"DisabilityPer", 40.5},
               {"AadhaarNo", "000011112222"},
               {"Manrega_No", "N/1"},
               {"Mem_BankAcct", true},
               {"BankCode", "9002"},
               {"Bank_Branch", "55"},
               {"Bank_AccNo", "007"},
               {"Bank_IFSC", "IF1"},
               {"Insurance", true},
               {"HealthInsurance", true},
               {"CropInsurance", true},
               {"livestockInsurance", true},
               {"homeInsurance", true},
               {"LifeInsurance", true},
               {"AutoInsurance", true},
               {"Remittance", true}});
    addMember(db, lakshmi, "Bina",
              {{"CastCategory", 6}, {"BPLYesNo", {}}, {"Bank_AccNo", "closed"}, {"MaritalStatus", {}}});
    const std::array before{snapshot(memberRow(lakshmi, 1)), snapshot(memberRow(lakshmi, 2))};

    auto& screen = openRegister();
    EXPECT_THAT(columnOf(screen, "grdMember", 1), ElementsAre("Bina"));
    tick(screen, "chkMemStatus");
    for (const int row : {0, 1}) {
        clickCell(screen, "grdMember", row);
        clickExpecting(screen, "cmdSaveMember", {modified});
        EXPECT_THAT(differences(memberRow(lakshmi, row + 1), before.at(row)), IsEmpty());
    }
    EXPECT_FALSE(entriesOf(screen, "cmbStatus").contains("Closed"));
    EXPECT_EQ(textOf(screen, "LabelTmember") + textOf(screen, "LabelAPL") + textOf(screen, "LabelGeneral")
                  + textOf(screen, "LabelOthers"),
              "211");

    clickCell(screen, "grdgroup", 1);
    clickCell(screen, "grdMember", -1);
    EXPECT_EQ(textOf(screen, "txtMemberName") + textOf(screen, "lblSeq") + textOf(screen, "LabelTmember"), "");
    EXPECT_FALSE(control(screen, "cmdSaveMember").isEnabled());
}

TEST_P(EveryClient, TheBoxesThatMustBeFilledInCarryTheirStar)
{
    auto& screen = openRegister();
    const auto& tabs = control<QTabWidget>(screen, "SSTab1");
    int activity = 0;
    while (tabs.tabText(activity) != "Activity")
        ++activity;
    const auto* tabStar = qobject_cast<const QLabel*>(tabs.tabBar()->tabButton(activity, QTabBar::RightSide));
    ASSERT_NE(tabStar, nullptr);
    EXPECT_TRUE(tabStar->text().contains(u'*'));

    click(screen, "cmdAddMember");
    const bool asksAll = GetParam() != 3;
    const auto starred = [&](const QString& label) { return textOf(screen, label).contains(u'*'); };
    for (const char* label : {"Label(24)", "Label(37)"})
        EXPECT_EQ(starred(label), asksAll) << label;
    for (const QString answer : {"Yes", "No", "Yes"}) {
        pick(screen, "cmbBPL", answer);
        EXPECT_EQ(starred("lblBPLNo"), asksAll && answer == "Yes") << qPrintable(answer);
    }
}

TEST_F(Members, ANewMemberIsCheckedInOrderAndJoinsTheGroupOnView)
{
    db.update(
        "tblMstGp",
        {{"GroupType_code", 3}, {"Bank_Acc", true}, {"BankCode", "9002"}, {"Bank_Branch", "9002"}, {"IFSCCode", "IF1"}},
        {{"GroupCode", lakshmi}});
    addMember(db, lakshmi, "Gone", {{"Group_M_Code", 5}, {"Status", "R"}, {"Designation_Code", 1}});
    addMember(db, lakshmi, "Asha", {{"Group_M_Code", 2}, {"Designation_Code", 2}});
    addMember(db, durga, "Bina",
              {{"Group_M_Code", 6}, {"BankCode", "9002"}, {"Bank_Branch", "9002"}, {"Bank_AccNo", "42"}});
    addMeeting(lakshmi, 0, "O");
    auto& screen = openRegister();
    clickExpecting(screen, "cmdAddMember", {"Close the meeting to add new member"});
    db.run("UPDATE dtMtg SET Flag_Open = 'C'");
    context.gGroupCode = durga;
    click(screen, "cmdAddMember");

    const auto bornDaysAgo = [&](int days) {
        type(screen, "dtpDOB", context.clock.today().addDays(-days).toString("dd/MM/yyyy"));
    };
    saveStepByStep(screen, {
                               {"Please enter member name ",
                                [&] {
                                    type(screen, "txtMemberName", "Mohan2");
                                    type(screen, "txtmobile", "987654321");
                                }},
                               {"Please enter valid number ", [&] { type(screen, "txtmobile", ""); }},
                               {"Please enter Father/Husband Name ", [&] { type(screen, "txtFatherName", "Ram"); }},
                               {"Please Select Gender ", [&] { pick(screen, "cmbGender", "Male"); }},
                               {"Please select education level Number",
                                [&] {
                                    pick(screen, "cmbEdu", "Middle");
                                    bornDaysAgo(5475);
                                }},
                               {"Please ensure the member is more than 15 years old", [&] { bornDaysAgo(5476); }},
                               {"Please enter BPL Number", [&] { pick(screen, "cmbBPL", "No"); }},
                               {"Please Select Social category ",
                                [&] {
                                    pick(screen, "cmbSocialCat", "ST");
                                    pick(screen, "cmbPTG", "Yes");
                                    pick(screen, "cmbSocialCat", "Others");
                                }},
                               {"Please Select Well being ",
                                [&] {
                                    pick(screen, "cmbWellbeing", "Poor");
                                    tick(screen, "chkMemBankAcc");
                                }},
                               {"Please enter Bank details",
                                [&] {
                                    tick(screen, "chkSameAsGroup");
                                    type(screen, "txtAccMem", "42");
                                }},
                               {"Duplicate Account Number",
                                [&] {
                                    type(screen, "txtAccMem", "421");
                                    pick(screen, "cmbDesignation1", "Secretary");
                                }},
                               {"Secretary Already exist.", [&] { pick(screen, "cmbDesignation1", "President"); }},
                           });

    EXPECT_THAT(differences(memberRow(lakshmi, 6), {{"MemberName", "Mohan"},
                                                    {"Group_M_Code_Online", 6},
                                                    {"VillageCode", "101"},
                                                    {"ClusterCode", "02"},
                                                    {"JoiningDate", QDate(2024, 5, 10)},
                                                    {"Status", "A"},
                                                    {"Gender", 1},
                                                    {"PTG", false},
                                                    {"MobileNo", {}},
                                                    {"Age", 0},
                                                    {"Bank_IFSC", "IF1"},
                                                    {"Designation_Code", 1},
                                                    {"loan_product", 1}}),
                IsEmpty());
    EXPECT_EQ(textOf(screen, "lblSeq") + textOf(screen, "txtPost") + textOf(screen, "LabelOthers"), "6President1");
}

TEST_F(Members, ANamePastedWithWhatANameCannotHoldIsRefusedWithAWord)
{
    auto& screen = openRegister();
    click(screen, "cmdAddMember");
    type(screen, "txtMemberName", "Sita");
    desktop.expectMessage("\"1\", \"2\", \"3\" and \"Ñ\" cannot be entered here.");
    bringIn(screen, Entry::Paste, " Ram 123 Ñ-Devi");
    EXPECT_EQ(textOf(screen, "txtMemberName"), "Sita");
    bringIn(screen, Entry::Paste, " Ram-Devi");
    EXPECT_EQ(textOf(screen, "txtMemberName"), "Sita Ram-Devi");
}

TEST_F(Members, AHouseholdFillsTheFormAndWhatItLacksIsOpenedForInput)
{
    context.gClientID = 3;
    db.runScript(R"(
        INSERT INTO TblMstHousehod (StateCode, DistrictCode, BlockCode, PanchayatCode, VillageCode, HouseholdCd, nameoffarmer, caste)
        VALUES (20, '05', '01', '02', '101', 1, NULL, 1), (20, 5, 1, 2, 101, 2, 'Gita', 4),
               (20, '05', '01', '02', '999', 3, 'Far', 1))");
    auto& screen = openRegister();
    click(screen, "cmdAddMember");
    EXPECT_THAT(entriesOf(screen, "cmbHHMember"), ElementsAre(" ", "", "Gita"));
    saveStepByStep(screen, {
                               {"Please enter member name ",
                                [&] {
                                    pick(screen, "cmbHHMember", "Gita");
                                    EXPECT_FALSE(control(screen, "cmbEdu").isEnabled());
                                }},
                               {"Please select education level Number", [&] { pick(screen, "cmbEdu", "Primary"); }},
                               {"Please enter valid age", [&] { type(screen, "txtAge", "15"); }},
                           });
    EXPECT_THAT(differences(memberRow(lakshmi, 1), {{"MemberName", "Gita"},
                                                    {"Gender", 2},
                                                    {"AGeOption", "0"},
                                                    {"DOB", {}},
                                                    {"wellbeingCategory", {}},
                                                    {"Designation_Code", 4}}),
                IsEmpty());
    EXPECT_EQ(textOf(screen, "LabelGeneral"), "1");
}

TEST_F(Members, AStatusChangedInAMeetingIsNotSavedBack)
{
    addMember(db, lakshmi, "Asha");
    addMeeting(lakshmi, 0, "O");
    auto& screen = openRegister({.mnuMtgEnter_Click = [&](frmMasterGroup&, const ListedGroup&) {
        db.run("UPDATE tblMstGpMem SET Status = 'D'");
    }});
    tick(screen, "chkMemStatus");
    desktop.expectMenu("Enter Data");
    rightClick(screen, "grdgroup");
    EXPECT_EQ(textOf(screen, "cmbStatus"), "Dead");
}

TEST_F(Members, ATypedBranchOfTheGroupGivesTheMemberNone)
{
    context.gClientID = 3;
    db.run("UPDATE tblMstGp SET Bank_Acc = 1, BankCode = '9001', Bank_Branch = 'Far Town', IFSCCode = 'FAR1'");
    auto& screen = openRegister();
    click(screen, "cmdAddMember");
    tick(screen, "chkMemBankAcc");
    tick(screen, "chkSameAsGroup");
    EXPECT_THAT(entriesOf(screen, "ddlBranchMem"), ElementsAre("Main Branch"));
    EXPECT_EQ(textOf(screen, "ddlBranchMem") + textOf(screen, "txtIFSCMem"), "FAR1");
}

TEST_F(Members, AListThatNoLongerChoosesAnythingLeavesWhatDependsOnItAsItWas)
{
    auto& screen = openRegister();
    click(screen, "cmdAddMember");
    auto& bpl = control<PickList>(screen, "cmbBPL");
    const auto& number = control(screen, "txtBPLNo");
    for (const auto& [choice, enabled] : {std::pair{"No", false}, {"", false}, {"Yes", true}, {"", true}}) {
        *choice ? pick(screen, "cmbBPL", choice) : bpl.chooseNothing();
        EXPECT_EQ(number.isEnabled(), enabled) << choice;
    }

    tick(screen, "chkMemBankAcc");
    pick(screen, "cmbBankMem", "Regional Rural Bank");
    control<PickList>(screen, "cmbBankMem").chooseNothing();
    EXPECT_THAT(entriesOf(screen, "ddlBranchMem"), ElementsAre("Main Branch"));
}

/// The member menu offers Add Member alone, which acts on no row, so a right click on another member opens it and
/// leaves the member shown, and what was typed for that member, as they were.
TEST_F(Members, ARightClickOnAnotherMemberOpensTheMenuAndKeepsWhatWasTypedForTheMemberShown)
{
    addMember(db, lakshmi, "Asha");
    addMember(db, lakshmi, "Bina");
    auto& screen = openRegister();
    clickCell(screen, "grdMember", 0);
    type(screen, "txtmobile", "9876543210");
    desktop.expectMenu("");
    rightClickCell(screen, "grdMember", 1);

    EXPECT_EQ(textOf(screen, "txtMemberName"), "Asha");
    EXPECT_EQ(textOf(screen, "txtmobile"), "9876543210");
}

TEST_F(Members, FieldsAreCheckedAsTheyAreLeft)
{
    addMember(db, lakshmi, "Asha", {{"Designation_Code", 1}, {"Status", "I"}});
    auto& screen = openRegister();
    const auto tabExpecting = [&](const QString& message) {
        desktop.expectMessage(message);
        press(screen, Qt::Key_Tab);
    };
    // With nobody in the pane, nobody is left out of the office check.
    EXPECT_EQ(textOf(screen, "lblSeq"), "");
    pick(screen, "cmbDesignation1", "President");
    tabExpecting("President Already exist.");
    EXPECT_EQ(focusName(screen), "cmbDesignation1");
    pick(screen, "cmbDesignation1", "Member");

    click(screen, "cmdAddMember");
    pick(screen, "cmbGender", "Male");
    tabExpecting("Group Composition is Female");
    EXPECT_EQ(textOf(screen, "cmbGender"), "Female");

    type(screen, "txtDtJoinM", "09/01/2023");
    tabExpecting("Member cannot join SHG prior to group formation date");
    EXPECT_EQ(focusName(screen), "txtDtJoinM");
    type(screen, "txtDtJoinM", "16/06/2024");
    tabExpecting("Please verify date of joining - It is beyond todays' date");

    click(screen, "txtAadhaarNo");
    tabExpecting("Please enter 12 digits Aadhaar No");
    EXPECT_EQ(focusName(screen), "txtMnregaNo");
}

TEST_F(Members, OneWhoHasMetIsOnlyMarkedAndOnlyWithoutLoanOrSavings)
{
    const int asha = addMember(db, lakshmi, "Asha");
    addMeeting(lakshmi, 0, "C");
    addMeeting(lakshmi, 1, "O");
    addToMeeting(asha, 0, 100_rs);
    addToMeeting(asha, 1, 0.5_rs);
    db.insert("dtMtgDetLoan", {{"GroupCode", lakshmi}, {"Group_M_Code", asha}});
    auto& screen = openRegister();

    for (const auto& [message, putRight] :
         {std::pair{"Close the meeting to delete the member", "UPDATE dtMtg SET Flag_Open = 'C'"},
          {"Loan Pending", "UPDATE dtMtgDetLoan SET CompletionFlag = 1"},
          {"Balance available in Savings", "UPDATE dtMtgDet SET Sav_Vol_CB = 0 WHERE MtgNo = 1"}}) {
        desktop.expectMessage(message);
        chooseHiddenItem(screen, "mnuDelMem");
        db.run(putRight);
    }
    desktop.expectMessage("Member sequence can't be changed if meeting exists.");
    chooseHiddenItem(screen, "mnuMoveMemUp");
    desktop.expectMessage("Are to sure to delete Asha?", Answer::Yes);
    chooseHiddenItem(screen, "mnuDelMem");
    EXPECT_THAT(db.column<QString>("SELECT Status FROM tblMstGpMem"), ElementsAre("R"));
    EXPECT_FALSE(control(screen, "cmdSaveMember").isEnabled());
}

TEST_F(Members, TermsAndFederationRowsFollowAMoveAndADeletion)
{
    for (const char* name : {"Asha", "Bina", "Chanda"}) {
        const Fields key{{"GroupCode", lakshmi}, {"Group_M_Code", addMember(db, lakshmi, name)}};
        db.updateOrInsert("tblLeadInfo", {{"Name", name}}, key);
        db.updateOrInsert("tblMstFederationMember", {{"BlockCode", name}}, key);
    }
    auto& screen = openRegister();
    chooseHiddenItem(screen, "mnuMoveMemUp");
    chooseHiddenItem(screen, "mnuMoveMemDown");
    clickCell(screen, "grdMember", 2);
    chooseHiddenItem(screen, "mnuMoveMemDown");
    chooseHiddenItem(screen, "mnuMoveMemUp");
    EXPECT_THAT(columnOf(screen, "grdMember", 1), ElementsAre("Bina", "Chanda", "Asha"));

    click(screen, "cmdAddMember");
    type(screen, "txtMemberName", "Deepa");
    chooseHiddenItem(screen, "mnuDelMem");
    clickCell(screen, "grdMember", 0);
    desktop.expectMessage("Are to sure to delete Bina?", Answer::Yes);
    chooseHiddenItem(screen, "mnuDelMem");
    EXPECT_EQ(textOf(screen, "LabelTmember"), "2");
    for (const QString names :
         {"MemberName FROM tblMstGpMem", "Name FROM tblLeadInfo", "BlockCode FROM tblMstFederationMember"})
        EXPECT_THAT(db.column<QString>("SELECT Group_M_Code || " + names + " ORDER BY 1"),
                    ElementsAre("2Chanda", "3Asha"));
}

TEST_F(Members, AStatusChangesOnlyOnceTheMeetingIsPosted)
{
    addToMeeting(addMember(db, lakshmi, "Asha"), 1, {}, "L");
    const int bina = addMember(db, lakshmi, "Bina");
    addToMeeting(bina, 0);
    addToMeeting(bina, 1);
    bool posts = false;
    int reloads = 0;
    MemberStatusRequest request{lakshmi,
                                1,
                                bina,
                                false,
                                [&](const std::function<void()>& alongside) {
                                    if (posts)
                                        alongside();
                                    return posts;
                                },
                                [&] { ++reloads; }};
    auto& dialog = open<frmGpMemInfo>(request);
    clickExpecting(dialog, "CmdUpdate", {"Please select member status"});
    pick(dialog, "cmbStatus", "Closed");
    click(dialog, "CmdUpdate");
    EXPECT_EQ(textOf(dialog, "lblStatus"), "Active");

    posts = true;
    clickExpecting(dialog, "CmdUpdate", {"Member status updated successfully"});
    EXPECT_EQ(textOf(dialog, "lblStatus"), "Closed");
    EXPECT_EQ(reloads, 1);
    EXPECT_THAT(db.column<QString>("SELECT Status FROM dtMtgDet ORDER BY UID"), ElementsAre("L", "A", "C"));
    EXPECT_THAT(db.column<QString>("SELECT Status FROM tblMstGpMem ORDER BY UID"), ElementsAre("A", "C"));
    clickCell(dialog, "fgMemInfo", 0);
    EXPECT_EQ(textOf(dialog, "lblStatus"), "Left");

    request.gViewMode = true;
    EXPECT_FALSE(control(open<frmGpMemInfo>(request), "CmdUpdate").isEnabled());
}

} // namespace vittaram
