#include "masters/screens/accountant_screen.h"
#include "masters/screens/incharge_screen.h"
#include "support/screen_test.h"

namespace vittaram {

using testing::ElementsAre;

namespace {

class FieldStaff : public ScreenTest
{
protected:
    void saveAccountant(Screen& screen, const QString& name, const QString& age, const QString& message)
    {
        type(screen, "txtAccountantNm", name);
        type(screen, "txtAccountantAge", age);
        desktop.expectMessage(message);
        click(screen, "btnSave");
    }

    const AreaPath village =
        addArea(db, {"20", "05", "01", "02", "101"}, {"", "Sonapur", "Amarpur", "Haripur", "Mahua"});
};

} // namespace

TEST_F(FieldStaff, AnAccountantIsAddedChangedAndDeletedByCode)
{
    auto& screen = open<frmAccountant>();
    saveAccountant(screen, "", "30", "Pls Enter Accountant Name");
    saveAccountant(screen, "Ravi", "61", "Please enter valid age");
    saveAccountant(screen, "Ravi", "60", "Pls click on Add New first");
    for (const char* age : {"16", "60"}) {
        click(screen, "btnAddNew");
        saveAccountant(screen, "Ravi", age, "Record saved successfully ");
    }
    clickCell(screen, "GridAccountant", 1);
    saveAccountant(screen, "Mohan", "40", "Record modified successfully ");
    EXPECT_THAT(db.column<QString>("SELECT AccountantCode || AccountantName || Age FROM tblMstAccountent"),
                ElementsAre("1Ravi16", "2Mohan40"));

    type(screen, "txtAccountantNm", "Somebody else");
    desktop.expectMessage("Are you sure to delete Ravi ?", Answer::Yes);
    desktop.expectMessage("Record Delete Succesfully ");
    click(screen, "btnDelete");
    addGroup(db, village, "Lakshmi");
    desktop.expectMessage("Record existing in group information ");
    click(screen, "btnDelete");
    EXPECT_THAT(columnOf(screen, "GridAccountant", 1), ElementsAre("Mohan"));
}

TEST_F(FieldStaff, AnAccountantNeedsAVillage)
{
    db.run("DELETE FROM tblMst5Village");
    auto& screen = open<frmAccountant>();
    screen.FillDistrictCombo();
    EXPECT_EQ(textOf(screen, "cmbBlock"), "Amarpur");
    click(screen, "btnAddNew");
    saveAccountant(screen, "Ravi", "30", "Please Select Village ");
}

TEST_F(FieldStaff, AnInchargeBelongsToOneCluster)
{
    addArea(db, {"20", "05", "01", "03", "102"}, {"", "", "", "Jamuna", "Imli"});
    auto& screen = open<frmMasterIncharge>();
    const auto add = [&](const QString& cluster, const QString& code, const QString& message) {
        click(screen, "cmdAdd");
        pick(screen, "CmbState", "Vendura");
        pick(screen, "cmbDst", "Sonapur");
        pick(screen, "cmbBlock", "Amarpur");
        pick(screen, "cmbCluster", cluster);
        type(screen, "txtID", code);
        type(screen, "txtName", "Of " + cluster);
        desktop.expectMessage(message);
        click(screen, "cmdSave");
    };
    EXPECT_FALSE(control(screen, "cmdSave").isEnabled());
    add("Haripur", "7", "Record Successfully Saved..");
    add("Jamuna", "7", "Record Successfully Saved..");
    add("Jamuna", "07", "This  Incharge Already Exists");

    clickCell(screen, "fgIncharge", 1);
    EXPECT_EQ(textOf(screen, "cmbCluster"), "Jamuna");
    EXPECT_FALSE(control(screen, "cmbCluster").isEnabled());

    pick(screen, "cmbsrcState", "Vendura");
    desktop.expectMessage("Please select District ");
    click(screen, "btnSearch");
    pick(screen, "cmbsrcDistrict", "Sonapur");
    pick(screen, "cmbsrcBlock", "Amarpur");
    pick(screen, "cmbsrcCluster", "Haripur");
    click(screen, "btnSearch");
    EXPECT_THAT(columnOf(screen, "fgIncharge", 1), ElementsAre("Of Haripur"));
}

} // namespace vittaram
