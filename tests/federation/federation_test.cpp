#include "federation/screens/federation_screen.h"
#include "support/screen_test.h"

namespace vittaram {

using testing::ElementsAre;

namespace {

class Federations : public ScreenTest
{
protected:
    Federations()
    {
        const AreaPath near = addArea(db);
        addMember(db, addGroup(db, near, "Lakshmi's"), "Asha", {{"Designation_Code", 1}});
        addMember(db, addGroup(db, near, "Durga"), "Bina");
        addGroup(db, addArea(db, {"20", "05", "02", "03", "201"}, {"", "", "Tarai", "Jamuna", "Imli"}), "Far away");
    }

    frmFederation& openWithBlockFederation()
    {
        addFederation(db, {{}, FederationLevel::PG, "F1", "Ekta", AreaLevel::Block, {"20", "05", "01"}});
        return open<frmFederation>(FederationLevel::PG);
    }

    void save(Screen& screen, const QString& message)
    {
        desktop.expectMessage(message);
        click(screen, "btnSave");
    }
};

} // namespace

TEST_F(Federations, ASaveKeepsTheAreaDownToItsLevelAndNeverChangesTheCode)
{
    auto& screen = open<frmFederation>(FederationLevel::BMC);
    EXPECT_EQ(textOf(screen, "LabelBMC"), "BMC");
    click(screen, "btnDelete");
    save(screen, "Pls enter federation code");
    type(screen, "txtfederationCd", "F1");
    type(screen, "txtFederation", "Ekta");
    save(screen, "Pls select federation level");
    pick(screen, "cmblevel", "Block");
    save(screen, "Pls click on Add New first");

    click(screen, "btnAddNew");
    type(screen, "txtfederationCd", "F1");
    type(screen, "txtFederation", "Ekta");
    pick(screen, "cmblevel", "Block");
    pick(screen, "cmbDist", "Amravan");
    screen.stepArea(AreaLevel::Block, 1);
    save(screen, "Record saved successfully ");
    EXPECT_THAT(columnOf(screen, "gridSHG", 1), ElementsAre("Far away"));

    for (const char* changed : {"F2", "f1"}) {
        type(screen, "txtfederationCd", changed);
        save(screen, "Federation code cannot be changed");
    }
    type(screen, "txtFederation", "Sangam");
    save(screen, "Record modified successfully ");
    EXPECT_THAT(db.column<QString>("SELECT GroupLevel || FederationCode || FederationNm || Federationlevel || "
                                   "DistrictCode || BlockCode || PanchayatCode FROM tblMstFederation"),
                ElementsAre("3F1SangamB0502"));
    EXPECT_THAT(columnOf(open<frmFederation>(FederationLevel::VDC), "gridfederation", 1), ElementsAre());
}

TEST_F(Federations, GroupsAndMembersAreFoundByTheirCodesAlone)
{
    auto& screen = openWithBlockFederation();
    click(screen, "cmdMoveRight");
    doubleClickCell(screen, "gridSHG", 0);
    for (const int group : {0, 1}) {
        clickCell(screen, "GridFedSHG", group);
        click(screen, "MoveMemright");
    }
    db.runScript(
        "UPDATE tblMstFederationGroups SET BlockCode = '9'; UPDATE tblMstFederationMember SET BlockCode = '9'");
    clickCell(screen, "gridfederation", 0);
    clickCell(screen, "GridFedSHG", 1);
    EXPECT_THAT(columnOf(screen, "gridSHG", 1), ElementsAre());
    EXPECT_THAT(columnOf(screen, "GridMember", 2), ElementsAre("P", ""));

    // Both are member 1, and it is Bina's group that is selected.
    doubleClickCell(screen, "GridMember", 0);
    click(screen, "cmdMoveLeft");
    EXPECT_THAT(columnOf(screen, "GridFedSHG", 1), ElementsAre("Lakshmi's"));
    EXPECT_THAT(columnOf(screen, "GridMember", 1), ElementsAre("Bina"));

    screen.copyMemberRow();
    EXPECT_THAT(columnOf(screen, "GridMember", 1), ElementsAre("Bina", "Asha"));
}

TEST_F(Federations, DeleteNamesTheListedFederationAndTakesItsRowsAlong)
{
    auto& screen = openWithBlockFederation();
    click(screen, "cmdMoveRight");
    click(screen, "btnAddNew");
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        EXPECT_TRUE(db.exists("SELECT 1 FROM tblMstFederationGroups"));
        desktop.expectMessage("Are you sure to delete Ekta ?", answer);
        click(screen, "btnDelete");
    }
    EXPECT_FALSE(db.exists("SELECT 1 FROM tblMstFederation UNION SELECT 1 FROM tblMstFederationGroups"));
}

TEST_F(Federations, AViewOnlyUserAttachesNothingByDoubleClick)
{
    context.gViewOnly = true;
    doubleClickCell(openWithBlockFederation(), "gridSHG", 0);
    EXPECT_FALSE(db.exists("SELECT 1 FROM tblMstFederationGroups"));
}

} // namespace vittaram
