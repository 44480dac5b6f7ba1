#include "exchange/exchange_test.h"
#include "exchange/farmer_import.h"
#include "exchange/screens/farmer_import_screen.h"

namespace vittaram {

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Client 7 has districts 1 and 12 of state 20, and client 8 district 1 of state 21.
const QString survey = R"(
    CREATE TABLE tblMstState (StateCd TEXT, StateNm);
    INSERT INTO tblMstState VALUES ('20', 'Vendura'), ('21', 'Other');
    CREATE TABLE tblmstClient (ClientId, Client);
    INSERT INTO tblmstClient VALUES (7, 'Seven'), (8, 'Eight');
    CREATE TABLE tblMstVillage (StateCd TEXT, ClientID, DistrictCd, DistrictNm, BlockCd, BlockNm, ClusterCd, ClusterNm,
                                ClusterCode, ClusterName, VillageCd, VillageNm);
    INSERT INTO tblMstVillage VALUES ('20', 7, 1, 'Hill', 23, 'North', 3, 'Lake', 4, 'Pond', 417, 'Amba'),
        ('20', 7, 12, 'Vale', 3, 'East', 3, 'Lake', 4, 'Pond', 417, 'Neem'),
        ('21', 8, 1, 'Far', 23, 'West', 3, 'Lake', 4, 'Pond', 417, 'Sal');
    CREATE TABLE tblMstStateDist AS SELECT * FROM tblMstVillage;
    CREATE TABLE tblMstStateDistBlock AS SELECT * FROM tblMstVillage;
    CREATE TABLE tblMstCluster AS SELECT * FROM tblMstVillage;
    CREATE TABLE tblMasterFarmer AS SELECT ClientID, DistrictCd, BlockCd, ClusterCd, VillageCd, 'F' || rowid Farmerid,
                                           VillageNm "Father's name?" FROM tblMstVillage;
    CREATE TABLE tblMEDetail AS SELECT ClientID, DistrictCd, BlockCd, ClusterCd, VillageCd, 'M1' MEID FROM tblMstVillage;
    CREATE TABLE tblDataFarmerFamily (ClientID, Farmerid, Personid, PersonName);
    INSERT INTO tblDataFarmerFamily VALUES (7, 'F1', 3, 'Anu'), (7, 'F1', 1, 'Ram'), (7, 'F2', 1, 'Mohan'), (8, 'F3', 1, 'Gita');
    CREATE TABLE TblMstHousehod AS SELECT *, 1 HouseholdCd, VillageNm nameoffarmer FROM tblMstVillage;)";

class FarmerImport : public ExchangeTest
{
protected:
    QString surveyWith(const QString& change = {})
    {
        QString script = survey;
        for (const QString& column : db.columnsOf("TblMstHousehod")) {
            if (!column.endsWith("Code") && column != "HouseholdCd" && column != "nameoffarmer")
                script += "ALTER TABLE TblMstHousehod ADD " + column + ';';
        }
        return sourceOf(script + change);
    }

    QStringList households()
    {
        return rows("SELECT StateCode, DistrictCode, PanchayatCode, nameoffarmer FROM TblMstHousehod");
    }
};

TEST_F(FarmerImport, FarmersAreAddedOnceWithAllTheirColumnsAndKeepTheirState)
{
    auto& screen = openOn<frmImportOData>(surveyWith());
    EXPECT_THAT(entriesOf(screen, "CmbState"), ElementsAre(" All", "Other", "Vendura"));
    pick(screen, "CmbState", "Vendura");
    pick(screen, "cmbDist", "Hill");
    EXPECT_EQ(import(screen),
              "Household Added : 1\nColumns added to tblMstFarmer: Father's name?\n"
              "Micro Enterprise Added : 1\nMember Added: 3\nColumns added to tblmstFarmerFamily: PersonName\n");
    EXPECT_EQ(import(screen), "Household Added : 0\nMicro Enterprise Added : 0\nMember Added: 0\n");
    EXPECT_THAT(rows("SELECT Personid, PersonName FROM tblmstFarmerFamily"), ElementsAre("3|Anu", "1|Ram", "1|Mohan"));
    pick(screen, "CmbClient", "Eight");
    EXPECT_THAT(entriesOf(screen, "cmbDist"), ElementsAre(" All", "Far"));

    auto& again = openOn<frmImportOData>(
        surveyWith(R"(UPDATE tblMasterFarmer SET "Father's name?" = 'New', Farmerid = lower(Farmerid))"));
    click(again, "OptnAddUpdate1");
    EXPECT_EQ(import(again), "Household Added: 1\nHousehold Updated: 1\nMicro Enterprise Added: 1\n"
                             "Micro Enterprise Updated: 1\nHHMember Added: 0\nHHMember Updated: 3\n");
    EXPECT_THAT(rows(R"(SELECT Farmerid, StateCode, DistrictCode, "Father's name?" FROM tblMstFarmer)"),
                ElementsAre("F1|20|1|New", "f2|0|12|New"));
}

TEST_F(FarmerImport, NamesAreKeptAsTheirBoxesWouldKeepThemOrNamed)
{
    const QStringList before = everything();
    EXPECT_EQ(import(openOn<frmImportOData>(
                  surveyWith("UPDATE tblMasterFarmer SET Farmerid = hex(zeroblob(16384)) WHERE rowid = 2"))),
              "The column Farmerid of the file's table tblMasterFarmer holds in row 2 a text of 32768 characters, "
              "more than the 32767 that its box takes.");
    EXPECT_EQ(everything(), before);

    import(openOn<frmImportOData>(surveyWith("UPDATE tblMasterFarmer SET Farmerid = char(9) || 'F' || char(13, 10) "
                                             "|| rowid || char(0, 10) WHERE rowid = 1")));
    EXPECT_THAT(rows("SELECT Farmerid FROM tblMstFarmer ORDER BY rowid"), ElementsAre(" F 1", "F2"));
}

TEST_F(FarmerImport, HouseholdsAreToldApartByAllSixCodes)
{
    context.gClientID = 3;
    db.run("INSERT INTO tblSHGForms (ClientId, Forms, Field, ChkValue, textform, labelform) "
           "VALUES (3, 'import', 'Client', 0, 'CmbClient', 'Client'), (3, 'import', NULL, 0, 'cmbDist', 'Label26')");
    auto& screen = openOn<frmImportOData>(surveyWith());
    for (const char* name : {"CmbClient", "Client", "chkMI", "chkMember"})
        EXPECT_FALSE(isShown(&control(screen, name))) << name;
    pick(screen, "CmbState", "Vendura");
    pick(screen, "cmbDist", "Hill");
    pick(screen, "cmbBlock", "North");
    pick(screen, "cmbPanchayat", "Pond");
    EXPECT_THAT(entriesOf(screen, "cmbVillage"), ElementsAre(" All", "Amba"));
    EXPECT_EQ(import(screen), "Household Added : 3\n");

    db.run("UPDATE TblMstHousehod SET nameoffarmer = 'Changed'");
    click(screen, "OptnAddUpdate1");
    EXPECT_EQ(import(screen), "Household Added: 0\nHousehold Updated: 3\n");
    EXPECT_THAT(households(), ElementsAre("20|1|4|Amba", "20|12|4|Neem", "21|1|4|Sal"));
}

TEST_F(FarmerImport, AUserHeldToADistrictImportsOnlyThatDistrict)
{
    const QString path = surveyWith();
    context.gUserStateCode = "20";
    context.gUserDistCode = "77";
    EXPECT_EQ(import(openOn<frmImportOData>(path)), "Sorry - No options available");

    context.gUserDistCode = "01";
    EXPECT_EQ(import(openOn<frmImportOData>(path)),
              "Household Added : 1\nColumns added to tblMstFarmer: Father's name?\nMicro Enterprise Added : 1\n"
              "Member Added: 2\nColumns added to tblmstFarmerFamily: PersonName\n");
    context.gClientID = 3;
    import(openOn<frmImportOData>(path));
    EXPECT_THAT(households(), ElementsAre("20|1|4|Amba"));
}

TEST_F(FarmerImport, AHostileColumnNameLeavesRowsAndTablesAsTheyWere)
{
    const QStringList before = everything();
    const QString path = surveyWith(R"(ALTER TABLE tblDataFarmerFamily ADD "x""; DROP TABLE dtMtg")");
    EXPECT_THAT(import(openOn<frmImportOData>(path)).toStdString(), HasSubstr("cannot be the name of a column"));
    EXPECT_EQ(everything(), before);
}

TEST_F(FarmerImport, ADecimalAtOrBeyondTheLimitIsNamedAndChangesNothing)
{
    context.gClientID = 3;
    const QStringList before = everything();
    const QString path = surveyWith("UPDATE TblMstHousehod SET totalland = 5000000000 WHERE DistrictCd = 12");
    EXPECT_EQ(import(openOn<frmImportOData>(path)), "The column totalland of the file's table TblMstHousehod holds "
                                                    "\"5000000000\" in row 2, which is not a number below 1000000000.");
    EXPECT_EQ(everything(), before);

    context.gClientID = farmersClient;
    auto& screen = openOn<frmImportOData>(surveyWith(R"(;
        UPDATE tblMasterFarmer SET BlockCd = 'North' WHERE Farmerid = 'F1';
        UPDATE tblDataFarmerFamily SET Personid = 'first' WHERE PersonName = 'Ram')"));
    pick(screen, "CmbState", "Vendura");
    EXPECT_EQ(import(screen), "The column BlockCd of the file's table tblMasterFarmer holds \"North\" in row 1, which "
                              "is not a whole number from -2147483648 to 2147483647.\nThe column Personid of the "
                              "file's table tblDataFarmerFamily holds \"first\" in row 2, which is not a whole number "
                              "from -2147483648 to 2147483647.");
    EXPECT_EQ(everything(), before);
}

} // namespace

} // namespace vittaram
