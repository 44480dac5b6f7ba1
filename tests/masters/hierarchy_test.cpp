#include "masters/screens/area_prompts.h"
#include "masters/screens/area_record_screen.h"
#include "masters/screens/village_move_screen.h"
#include "support/screen_test.h"

#include <QClipboard>

namespace vittaram {

using testing::ElementsAre;
using enum AreaLevel;

namespace {

class Hierarchy : public ScreenTest
{
protected:
    using Entries = std::vector<std::pair<QString, QString>>;

    /// Double-clicks a list of the browser and adds a record in the pop-up.
    void addThroughPopUp(frmMastAdmDiv& browser, const QString& grid, const Entries& entries, const QString& message)
    {
        desktop.expectScreen("frmAdminPopUp", [&](Screen& popUp) {
            click(popUp, "cmdAdd");
            for (const auto& [box, text] : entries)
                type(popUp, box, text);
            desktop.expectMessage(message);
            click(popUp, "cmdSave");
        });
        doubleClickCell(browser, grid, -1);
    }

    void addHome() { addArea(db, home, names); }
    frmAdminPopUp& openRecord(AreaLevel level) { return open<frmAdminPopUp>(AreaRecord{level, home, names}); }
    int count(const QString& table) { return db.scalar<int>("SELECT count(*) FROM " + table); }

    const AreaPath home{"20", "05", "003", "02", "007"};
    const AreaPath names{"Vendura", "Sonapur", "Amarpur", "Haripur", "Mahua"};
};

} // namespace

TEST_F(Hierarchy, ANewUserCanEnterEveryLevelAndFindsItInTheAreaLists)
{
    auto& browser = open<frmMastAdmDiv>();
    desktop.expectMessage("Please Select District");
    doubleClickCell(browser, "DataGrid3", -1);

    addThroughPopUp(browser, "DataGrid2", {{"txtDistrictCd", "05"}, {"txtDistrictNm", "D'Souza"}},
                    "District added successfully");
    addThroughPopUp(browser, "DataGrid3", {{"txtBlockCd", "0x03"}, {"txtBlockNm", "Amarpur"}},
                    "Block added successfully");
    addThroughPopUp(browser, "DataGrid4", {{"txtPanchayatCd", "02"}, {"txtPanchayatNm", "हरिपुर"}},
                    "Cluster added successfully");
    addThroughPopUp(browser, "DataGrid5",
                    {{"txtVillCd", "007"},
                     {"txtVillNm", "Mahua"},
                     {"txtCensus", "1"},
                     {"txtContactPerson", "Ravi"},
                     {"txtSCHH", "12abc"}},
                    "Village added successfully");
    // The "x" of the block code and the three letters of the count.
    EXPECT_EQ(desktop.beeps, 4);
    EXPECT_THAT(rowOf(browser, "DataGrid5", 0), ElementsAre("Mahua", "1", "Ravi", "", "0", "0", "0", "02"));

    for (const FourthLevel fourth : {FourthLevel::Panchayat, FourthLevel::Cluster}) {
        EXPECT_EQ(HierarchyTables(db, std::nullopt, fourth).names(home),
                  (AreaPath{"Vendura", "D'Souza", "Amarpur", "हरिपुर", "Mahua"}));
    }
    const Row village = findVillage(db, home).value();
    EXPECT_EQ(village.integer("HH_SC"), 12);
    EXPECT_TRUE(village.isNull("HH_ST"));
    EXPECT_FALSE(db.exists("SELECT 1 FROM tblMst5Village WHERE ContactNumber IS NOT NULL"));
}

TEST_F(Hierarchy, ANameIsStoredWithoutTheControlCharactersPastedIntoIt)
{
    auto& popUp = openRecord(District);
    click(popUp, "cmdAdd");
    type(popUp, "txtDistrictCd", "06");
    type(popUp, "txtDistrictNm", "");
    QGuiApplication::clipboard()->setText(QString("Nor") + QChar(0) + "th\tPur");
    press(popUp, Qt::Key_V, Qt::ControlModifier);
    desktop.expectMessage("District added successfully");
    click(popUp, "cmdSave");
    EXPECT_EQ(db.scalar<QString>("SELECT DistName FROM tblMst2District WHERE DistCode = '06'"), "North Pur");
}

TEST_F(Hierarchy, ACodeIsTakenByItsNumber)
{
    addHome();
    db.run("DELETE FROM tblMst4Panchayat");
    const std::tuple<AreaLevel, QString, QString, QString> cases[] = {
        {District, "txtDistrict", "5", "District Already Exists"},
        {Block, "txtBlock", "03", "Block already exits"},
        {Panchayat, "txtPanchayat", "2", "Cluster already exits"},
    };
    for (const auto& [level, boxes, code, message] : cases) {
        auto& popUp = openRecord(level);
        click(popUp, "cmdAdd");
        type(popUp, boxes + "Cd", code);
        type(popUp, boxes + "Nm", "Other");
        desktop.expectMessage(message);
        click(popUp, "cmdSave");
        EXPECT_FALSE(popUp.isClosed());
    }
    EXPECT_TRUE(isAreaCodeTaken(db, {Village, {"21", "9", "9", "9", "7"}}));
    EXPECT_FALSE(isAreaCodeTaken(db, {Block, {"20", "06", "003"}}));
}

TEST_F(Hierarchy, AnImportedVillageIsCorrectedAndAVanishedOneIsReported)
{
    addHome();
    db.run("UPDATE tblMst5Village SET ClusterCode = '9', ContactNumber = 'NULL', Cencus = NULL, HH_Number = 40");
    auto& popUp = openRecord(Village);
    EXPECT_EQ(textOf(popUp, "txtContactNumber"), "");
    desktop.expectMessage("Please enter Census Code");
    click(popUp, "cmdSave");
    type(popUp, "txtCensus", "77");
    type(popUp, "txtContactPerson", "Ravi");
    type(popUp, "txtHousehold", "");
    desktop.expectMessage("Modified successfully");
    click(popUp, "cmdSave");
    EXPECT_TRUE(
        db.exists("SELECT 1 FROM tblMst5Village WHERE Cencus = '77' AND ClusterCode = '9' AND HH_Number IS NULL"));

    db.run("DELETE FROM tblMst3Block");
    desktop.expectMessage("Record not found");
    click(openRecord(Block), "cmdSave");
}

TEST_F(Hierarchy, OnlyAnAreaWithNothingInItCanBeDeleted)
{
    addHome();
    addGroup(db, home, "Lakshmi");
    db.run("UPDATE tblMst5Village SET ClusterCode = NULL");
    desktop.expectMessage("Village data exists for this cluster");
    click(openRecord(Panchayat), "cmddelete");
    desktop.expectMessage("Group data exists for this village");
    click(openRecord(Village), "cmddelete");

    db.run("DELETE FROM tblMstGp");
    desktop.expectMessage("Are to sure to delete Mahua?", Answer::Yes);
    click(openRecord(Village), "cmddelete");
    desktop.expectMessage("Are to sure to delete Haripur?", Answer::Yes);
    click(openRecord(Panchayat), "cmddelete");
    EXPECT_EQ(count("tblMst5Village") + count("tblMst4Panchayat") + count("tblMst4Cluster"), 0);
}

TEST_F(Hierarchy, TheBrowserKeepsToTheUsersScope)
{
    addHome();
    addArea(db, {"20", "06", "01", "01", "201"}, {"", "Tarai", "Belgaon", "Jamuna", "Bargad"});
    auto& browser = open<frmMastAdmDiv>();
    clickCell(browser, "DataGrid2", 1);
    EXPECT_THAT(columnOf(browser, "DataGrid5", 1), ElementsAre("Bargad"));

    context.gUserDistCode = "05";
    EXPECT_THAT(columnOf(open<frmMastAdmDiv>(), "DataGrid2", 1), ElementsAre("Sonapur"));
}

TEST_F(Hierarchy, PromptsAddRenameAndDelete)
{
    auto& browser = open<frmMastAdmDiv>();
    AreaPrompts prompts(browser);
    const auto answering = [&](const QStringList& answers, void (AreaPrompts::*action)(), const QString& message = {}) {
        for (const QString& answer : answers)
            desktop.expectInput(answer);
        if (!message.isEmpty())
            desktop.expectMessage(message, Answer::Yes);
        (prompts.*action)();
    };

    answering({"5x"}, &AreaPrompts::AddDistrict);
    answering({"05", "Sonapur"}, &AreaPrompts::AddDistrict);
    answering({"5", "Other"}, &AreaPrompts::AddDistrict, "District already exists..");
    answering({"003", "Amarpur"}, &AreaPrompts::AddBlock);
    answering({"02", "Haripur"}, &AreaPrompts::AddPanchayat);
    answering({"007", "Mahua"}, &AreaPrompts::AddVillage);
    answering({"Tola"}, &AreaPrompts::AddHamlet);
    answering({"Tola"}, &AreaPrompts::AddHamlet, "Hamlet/Habitation already exists..");
    answering({""}, &AreaPrompts::RenameBlock);
    answering({"Neem"}, &AreaPrompts::RenameVillage);
    answering({}, &AreaPrompts::RenameHamlet);
    answering({}, &AreaPrompts::DeleteHamlet);
    EXPECT_EQ(browser.currentArea(Village).codes, home);
    EXPECT_EQ(browser.currentArea(Village).names, (AreaPath{"Vendura", "Sonapur", "Amarpur", "Haripur", "Neem"}));

    db.run("INSERT INTO tblMst6Hamlet VALUES (20, '05', '003', '02', '007', '1', 'Upper')");
    EXPECT_THAT(browser.LoadHamletGrid(), ElementsAre(Choice{"1", "Upper"}));

    db.run("INSERT INTO t_Master_District VALUES ('20', '05')");
    answering({}, &AreaPrompts::DeleteDistrict, "Are you sure to Delete '05'");
    EXPECT_EQ(count("t_Master_District"), 0);
    EXPECT_EQ(count("tblMst2District"), 1);
    answering({}, &AreaPrompts::DeletePanchayat, "Village data exists for this cluster");
    answering({}, &AreaPrompts::DeleteVillage, "Are you sure to Delete 'Neem'");
    EXPECT_EQ(count("tblMst5Village"), 0);

    desktop.expectInput("Uttara");
    desktop.expectInput("20");
    desktop.expectMessage("State Code already exists..");
    answering({"21"}, &AreaPrompts::AddState);
    answering({"Uttara"}, &AreaPrompts::RenameState);
    EXPECT_THAT(db.column<QString>("SELECT StateName FROM tblMst1State"), ElementsAre("Uttara", "Uttara"));
}

TEST_F(Hierarchy, AMovedVillageTakesItsGroupsAlong)
{
    addHome();
    addArea(db, {"20", "05", "003", "08", "301"}, {"", "", "", "Jamuna", "Imli"});
    addArea(db, {"20", "05", "04", "09", "007"}, {"", "", "Belgaon", "Palasi", "Namesake"});
    addMember(db, addGroup(db, home, "Lakshmi"), "Asha");
    addGroup(db, {"20", "05", "04", "09", "007"}, "Durga");
    db.run("INSERT INTO tblMstAccountent (DistrictCode, BlockCode, PanchayatCode, VillageCode) "
           "VALUES ('05', '003', '02', '007')");
    const auto places = [this](const QString& table) {
        return db.column<QString>("SELECT BlockCode || '/' || PanchayatCode FROM " + table + " ORDER BY rowid");
    };

    auto& screen = open<frmVillageClusterisation>();
    pick(screen, "cmbCluster1", "Jamuna");
    click(screen, "cmdMove");
    EXPECT_THAT(places("tblMstGp"), ElementsAre("003/02", "04/09"));
    EXPECT_THAT(db.column<QString>("SELECT ClusterCode FROM tblMstGp ORDER BY rowid"),
                ElementsAre("08", testing::Ne("08")));

    pick(screen, "cmbCluster", "Jamuna");
    pick(screen, "cmbVillage", "Mahua");
    pick(screen, "cmbBlock1", "Belgaon");
    click(screen, "cmdMove");
    EXPECT_THAT(places("tblMstGpMem"), ElementsAre("04/09"));
    EXPECT_THAT(places("tblMstAccountent"), ElementsAre("04/09"));
}

} // namespace vittaram
