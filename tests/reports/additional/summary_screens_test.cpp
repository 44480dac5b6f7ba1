#include "reports/additional/form_test.h"
#include "reports/additional/screens/summary_screens.h"

namespace vittaram {

using testing::ElementsAre;
using testing::IsEmpty;

/// Uma with two members in Devgaon; in district 7, Tara with one member and Jyoti with none, in two blocks.
class SummaryScreens : public FormTest
{
protected:
    SummaryScreens()
    {
        db.runScript("INSERT INTO tblLuBank (BankCode, BankName, ClientId) VALUES (900, 'Our Bank', 2);"
                     "INSERT INTO tblMstfunding (FundCode, FundingName) VALUES (900, 'Our Fund');"
                     "UPDATE tblMstGp SET Bank_Name = 900, Bank_Acc = 1, BANK_grading = 'A'");
        addClusterMember(group, "Sita", {{"wellbeingCategory", 4}, {"CastCategory", 4}});
        addClusterMember(group, "Mohan", {{"Gender", 1}, {"Status", "L"}});
        const int tara = addClusterGroup(addArea(db, {"20", "7", "1", "1", "201"}, {"", "Barh", "East", "Kos", "Pali"}),
                                         "Tara", {{"Bank_Name", "900"}, {"Group_RenewalDt", QDate(2024, 3, 2)}});
        addClusterMember(tara, "Gita");
        addClusterGroup(addArea(db, {"20", "7", "2", "1", "202"}, {"", "Barh", "West", "Mau", "Sirsa"}), "Jyoti",
                        {{"PromotedBy", "900"}, {"Group_FormationDt", QDate(2020, 5, 4)}});
    }

    static QStringList summary(const QWidget& screen) { return gridRows(screen, "grdgroup"); }
};

TEST_F(SummaryScreens, EveryChosenAreaNarrowsTheGroupSummary)
{
    db.insert("tblMst2District", {{"StateCode", 3}, {"DistCode", "7"}, {"DistName", "Of another state"}});
    auto& screen = open<shgsum>();
    EXPECT_THAT(entriesOf(screen, "cmbDist"), ElementsAre("Amravan", "Barh"));
    EXPECT_THAT(summary(screen), ElementsAre("Amravan|1|2|1|1|0", "Barh|2|1|0|0|0"));

    pick(screen, "cmblevel", "Block");
    pick(screen, "cmbDist", "Barh");
    EXPECT_THAT(summary(screen), ElementsAre("East|Barh|7|1|1|0|0|0", "West|Barh|7|1|0|0|0|0"));

    pick(screen, "cmbBlock", "East");
    pick(screen, "cmbCluster", "Kos");
    pick(screen, "cmbVillage", "Pali");
    EXPECT_THAT(summary(screen), ElementsAre("Pali|Kos|East|Barh|7|1|1|0|0|0"));

    pick(screen, "cmbBlock", "West");
    click(screen, "CommandButton1");
    EXPECT_THAT(shownRows(lastSheet(), 1, 3),
                ElementsAre("|||SHG SUMMARY ", "|||Filtered On :|District =  'Barh' AND Block =  'West'", "",
                            "Block|District|DistrictCode|No of Groups|No of Members|No Of Groups With Bank_A/c|"
                            "Grade A|Grade B",
                            "West|Barh|7|1|0|0|0|0"));

    pick(screen, "cmblevel", "District");
    EXPECT_THAT(summary(screen), ElementsAre("Barh|2|1|0|0|0"));
}

TEST_F(SummaryScreens, AChoiceClearsItsRivalsAndTakesEffectAtOnce)
{
    auto& screen = open<shgsum>();
    pick(screen, "cmbDist", "Barh");
    pick(screen, "cmbBank", "Our Bank");
    EXPECT_EQ(textOf(screen, "cmbDist"), "");
    EXPECT_THAT(summary(screen), ElementsAre("2|3|1|1|0"));

    pick(screen, "cmbpromo", "Our Fund");
    EXPECT_EQ(textOf(screen, "cmbBank"), "");
    EXPECT_EQ(context.gFilteredOn, "Promoted by  = Our Fund");

    type(screen, "DTPicker1renew", "02/03/2024");
    type(screen, "DTPicker2renew", "02/03/2024");
    EXPECT_THAT(summary(screen), ElementsAre("1|1|0|0|0"));

    // With no list to clear, a range waits for the next refresh.
    type(screen, "fromDTPicker", "01/01/2020");
    type(screen, "toDTPicker1", "31/12/2020");
    EXPECT_THAT(summary(screen), ElementsAre("1|1|0|0|0"));
    click(screen, "CommandButton1");
    EXPECT_THAT(summary(screen), ElementsAre("1|0|0|0|0"));
    EXPECT_EQ(shownCell(lastSheet(), "G2"), "Group formation Date between01/01/2020 AND 31/12/2020");
}

TEST_F(SummaryScreens, TheUsersScopeNarrowsEverySummary)
{
    context.gUserDistCode = "7";
    context.gUserBlockCode = "1";
    // Without a cluster, a group and its members still belong together.
    db.runScript("UPDATE tblMstGp SET ClusterCode = NULL; UPDATE tblMstGpMem SET ClusterCode = NULL");
    auto& groups = open<shgsum>();
    pick(groups, "cmblevel", "Block");
    EXPECT_THAT(summary(groups), ElementsAre("East|Barh|7|1|1|0|0|0"));
    pick(groups, "cmbBank", "Our Bank");
    EXPECT_THAT(summary(groups), ElementsAre("1|1|0|0|0"));

    auto& members = open<shgmemsumm>();
    EXPECT_THAT(entriesOf(members, "cmbgrp"), ElementsAre("Tara"));
    pick(members, "cmbpromo", "Our Fund");
    EXPECT_THAT(summary(members), ElementsAre("0|0||||||||||"));
}

TEST_F(SummaryScreens, TheMemberSummaryBelongsToTheFilterShown)
{
    addArea(db, {"20", "05", "01", "02", "102"}, {.village = "Empty"});
    auto& screen = open<shgmemsumm>();
    EXPECT_EQ(textOf(screen, "cmbVillage") + textOf(screen, "cmbpromo"), "Devgaon");
    EXPECT_THAT(summary(screen), ElementsAre("1|2|1|1|0|1|0|0|0|1|1|0"));
    pick(screen, "cmbVillage", "Empty");
    EXPECT_THAT(columnOf(screen, "grdgroup", 0), ElementsAre("0"));

    pick(screen, "cmbgrp", "Jyoti");
    pick(screen, "cmbBank", "Our Bank");
    EXPECT_THAT(summary(screen), ElementsAre("1|0|0|0|0|0|0|0|0|0|0|0"));

    type(screen, "DTPicker1renew", "01/03/2024");
    type(screen, "DTPicker2renew", "31/03/2024");
    click(screen, "CommandButton1");
    EXPECT_THAT(shownRows(lastSheet()),
                ElementsAre("NOG|totalmem|totmale|totfemale|Very poor|poor|Manageable|SC|ST|OBC|GEN|OTHERS",
                            "1|1|0|1|0|1|0|0|0|1|0|0"));
    press(screen, Qt::Key_Tab);
    EXPECT_EQ(focusName(screen), "cmbpromo");

    screen.ClearFiltersExceptPromoter();
    EXPECT_THAT(summary(screen), IsEmpty());
}

} // namespace vittaram
