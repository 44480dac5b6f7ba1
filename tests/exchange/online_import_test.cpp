#include "core/files.h"
#include "exchange/exchange_test.h"
#include "exchange/export.h"
#include "exchange/screens/online_import_screen.h"
#include "exchange/table_merge.h"
#include "reports/standard/standard_reports.h"
#include "support/sheet_checks.h"

namespace vittaram {

namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;

/// Groups 101 and 102 lie in districts 23 and 06 of state 1, which users know as 20, and group 201 in state 2.
const QString online = R"(
    CREATE TABLE tblMstState (StateCode TEXT, StateName, StateCd);
    INSERT INTO tblMstState VALUES ('1', 'Vendura', 20), ('2', 'Other', 21);
    CREATE TABLE tblMstDistrict (StateCode TEXT, DistrictCode TEXT, DistrictName);
    INSERT INTO tblMstDistrict VALUES ('1', '23', 'Hill'), ('1', '06', 'Vale'), ('2', '01', 'Far');
    CREATE TABLE tblMstBlock AS SELECT StateCode, DistrictCode, '012' BlockCode, 'North' BlockName FROM tblMstDistrict;
    CREATE TABLE tblMstCluster AS SELECT *, '003' ClusterCode, 'Lake' ClusterName FROM tblMstBlock;
    CREATE TABLE tblMstVillage AS SELECT *, '0417' VillageCode, 'Amba' VillageName FROM tblMstCluster;
    CREATE TABLE tblMstBank AS SELECT '11' BankCode, 'Rural' BankName, 'B' BankType, NULL IFSCCode;
    CREATE TABLE tblMstBank_Branch AS SELECT '11' BankCode, '111' BranchCode, 'North' BranchName, NULL IFSCCode;
    CREATE TABLE tblmstgp (StateCode TEXT, DistrictCode, BlockCode, ClusterCode, VillageCode, GroupCode, Group_Name, Bank_Acc);
    INSERT INTO tblmstgp VALUES ('1', '23', '012', '003', '0417', 101, 'Asha', -1),
        ('01', '06', '012', '003', '0417', 102, 'Union', NULL), ('2', '01', '012', '003', '0417', 201, 'Jyoti', 'False');
    CREATE TABLE tblMstGpMem AS
        SELECT StateCode, DistrictCode, BlockCode, ClusterCode PanchayatCode, VillageCode, GroupCode, 1 Group_M_Code,
               1 UID, 'Rani' MemberName, 'Ram' "Father/Husband/MothNm", 111 MobileNo, ' ' Age FROM tblmstgp;
    CREATE TABLE tbldtMtg AS
        SELECT 'x' OnlineId, GroupCode, 1 MtgNo, '05/04/2024' MtgDate, '100.50' ClBal, 45448.75 CreatedOn FROM tblmstgp;
    CREATE TABLE tbldtMtgDet AS
        SELECT 1 UID, 9 MUID, GroupCode, 1 MtgNo, 1 Group_M_Code, DistrictCode, 1 Loan1_No, 900 Loan_Availed FROM tblmstgp;
    CREATE TABLE tbldtMtgDetLoan AS SELECT 1 UID, 101 GroupCode, 1 MtgNo, 1 Group_M_Code, 1 LoanNo, 200 Amount;
    CREATE TABLE tbldtMtgDetLoanTxn AS
        SELECT 1 UID, 9 MUID, 8 MMUID, GroupCode, 1 MtgNo, 1 Group_M_Code, 1 Loan_Ref, 5 Serial, 0 Loan_Org FROM tblmstgp;
    CREATE TABLE tbldtLoanGp AS SELECT 77 UID, 1 LoanNo, 101 GroupCode, 1 InstallmentNo, 12000 Amount;
    CREATE TABLE tbldtLoanGpTxn AS SELECT 1 UID, '1' LoanNo, '101' GroupCode, '1' MtgNo, 45448 MtgDate;
    CREATE TABLE tblFinancial_Transactions AS SELECT 1 UID, 101 GroupCode, 1 MtgNo, 40 ClosingBalance;
    CREATE TABLE tblFinancial_Transactions_Oth (UID, GroupCode, MtgNo, Deposit_Receipt);
    INSERT INTO tblFinancial_Transactions_Oth VALUES (1, 101, 1, 20.5), (2, 101, 1, 20.5), (3, 102, 1, 3);)";

class OnlineImport : public ExchangeTest
{
protected:
    OnlineImport()
        : ExchangeTest(1)
    {
    }

    QStringList groupsIn(const QString& table)
    {
        return rows("SELECT DISTINCT GroupCode FROM " + table + " ORDER BY 1");
    }
};

TEST_F(OnlineImport, AddsEverythingOnceInTheWorkareasOwnForms)
{
    db.run("INSERT INTO tblMst2District VALUES (12, '3', 'Not district 23 of state 1')");
    const QString path = sourceOf(online);
    const QByteArray untouched = readFile(path);
    auto& screen = openOn<frmImportOnlineData>(path);
    EXPECT_THAT(entriesOf(screen, "CmbState"), ElementsAre("Vendura"));
    EXPECT_THAT(entriesOf(screen, "cmbDist"), ElementsAre(" All", "Hill", "Vale"));
    EXPECT_THAT(entriesOf(screen, "cmbVillage"), ElementsAre(" All"));

    EXPECT_EQ(import(screen), "Districts Added : 3\nBlocks Added : 3\nPanchayats Added : 3\nVillages Added : 3\n\n"
                              "Bank Added : 1\nBranch Added : 1\nGroups Added: 3\nMember Added: 3\nMeeting Added: 3\n"
                              "Other Transactions Added: 3\nOther Transactions Replaced: 0\n");
    EXPECT_THAT(rows("SELECT StateCode, Bank_Acc FROM tblMstGp"), ElementsAre("1|1", "1|0", "2|0"));
    EXPECT_THAT(rows("SELECT PanchayatName, VillName FROM qMstGp WHERE GroupCode = 101"), ElementsAre("Lake|Amba"));
    EXPECT_THAT(rows("SELECT UID, Age FROM tblMstGpMem"), ElementsAre("1|Null", "2|Null", "3|Null"));
    EXPECT_THAT(rows("SELECT DISTINCT MtgDate, ClBal, CreatedOn FROM dtMtg"),
                ElementsAre("2024-04-05|100.5|2024-06-05 18:00:00"));
    EXPECT_THAT(rows("SELECT UID, LoanNo FROM dtLoanGp"), ElementsAre("1|1"));
    EXPECT_THAT(rows("SELECT typeof(GroupCode), MtgDate FROM dtLoanGpTxn"), ElementsAre("integer|2024-06-05"));
    EXPECT_THAT(rows("SELECT MUID, MMUID, Loan_Org FROM dtMtgDetLoanTxn"),
                ElementsAre("0|8|200", "0|8|900", "0|8|900"));
    EXPECT_THAT(rows("SELECT ClientId, BankName_Lang FROM tblLuBank WHERE BankCode = '11'"), ElementsAre("1|"));

    EXPECT_EQ(import(screen), "Districts Added : 0\nBlocks Added : 0\nPanchayats Added : 0\nVillages Added : 0\n\n"
                              "Bank Added : 0\nBranch Added : 0\nGroups Added: 0\nMember Added: 0\nMeeting Added: 0\n"
                              "Other Transactions Added: 0\nOther Transactions Replaced: 0\n\nThe workarea already "
                              "holds all the areas, banks, branches, groups, members and meetings that the file holds "
                              "for the chosen area, so nothing was added. Add + Update would update its groups, "
                              "members and meetings from the file.\n");
    EXPECT_THAT(rows("SELECT Deposit_Receipt FROM Financial_Transactions_Oth"), ElementsAre("20.5", "20.5", "3"));
    EXPECT_EQ(readFile(path), untouched);
}

TEST_F(OnlineImport, AFileThatHoldsNothingForTheAreaIsSaidToHoldNothing)
{
    QString emptied = online;
    for (const char* table :
         {"tblMstDistrict", "tblMstBlock", "tblMstCluster", "tblMstVillage", "tblMstBank", "tblMstBank_Branch",
          "tblmstgp", "tblMstGpMem", "tbldtMtg", "tbldtMtgDet", "tbldtMtgDetLoan", "tbldtMtgDetLoanTxn", "tbldtLoanGp",
          "tbldtLoanGpTxn", "tblFinancial_Transactions", "tblFinancial_Transactions_Oth"})
        emptied += QString("; DELETE FROM ") + table;
    auto& screen = openOn<frmImportOnlineData>(sourceOf(emptied));
    EXPECT_THAT(
        import(screen).toStdString(),
        EndsWith("Meeting Added: 0\nOther Transactions Added: 0\nOther Transactions Replaced: 0\n\n"
                 "The file holds no areas, banks, branches, groups, members or meetings for the chosen area.\n"));
}

TEST_F(OnlineImport, ASecondImportSaysWhatItReplacedAndWhatTheOtherModeWouldDo)
{
    const QString withoutOthers = online + "; DELETE FROM tblFinancial_Transactions_Oth";
    const QString masters = "Districts Added : 0\nBlocks Added : 0\nPanchayats Added : 0\nVillages Added : 0\n\n"
                            "Bank Added : 0\nBranch Added : 0\n";
    const QString nothingAdded = "Groups Added: 0\nMember Added: 0\nMeeting Added: 0\nOther Transactions Added: 0\n";
    struct Case {
        QString file;
        std::vector<const char*> unticked;
        QString said;
    };
    const Case cases[] = {
        {withoutOthers,
         {},
         masters + nothingAdded
             + "Other Transactions Replaced: 0\n\nThe workarea already holds all the areas, banks, branches, groups, "
               "members and meetings that the file holds for the chosen area, so nothing was added. Add + Update "
               "would update its groups, members and meetings from the file.\n"},
        {withoutOthers,
         {"ChkMeeting"},
         masters
             + "Groups Added: 0\nMember Added: 0\n\nThe workarea already holds all the areas, banks, branches, "
               "groups and members that the file holds for the chosen area, so nothing was added. Add + Update "
               "would update its groups and members from the file.\n"},
        // Add + Update takes no master from the file.
        {online,
         {"ChkGroup", "chkMember", "ChkMeeting"},
         masters
             + "\nThe workarea already holds all the areas, banks and branches that the file holds for the "
               "chosen area, so nothing was added.\n"},
        {online,
         {},
         masters
             + "Groups Added: 0\nMember Added: 0\nMeeting Added: 0\nOther Transactions Added: 3\n"
               "Other Transactions Replaced: 0\n"},
        {online + "; UPDATE tblFinancial_Transactions_Oth SET Deposit_Receipt = 50 WHERE UID = 1",
         {},
         masters + nothingAdded + "Other Transactions Replaced: 1\n"},
    };
    import(openOn<frmImportOnlineData>(sourceOf(withoutOthers)));
    for (const auto& [file, unticked, said] : cases) {
        auto& screen = openOn<frmImportOnlineData>(sourceOf(file));
        for (const char* box : unticked)
            click(screen, box);
        EXPECT_EQ(import(screen), said) << unticked.size() << file.right(60);
    }
    EXPECT_THAT(rows("SELECT Deposit_Receipt FROM Financial_Transactions_Oth ORDER BY rowid"),
                ElementsAre("50", "20.5", "3"));
}

TEST_F(OnlineImport, UpdatingOverwritesWhatTheSourceBringsAndNothingElse)
{
    addMember(db, addGroup(db, addArea(db), "Old name", {{"GroupCode", 101}}), "Old Rani", {{"MobileNo", 222}});
    db.runScript(R"(
        INSERT INTO dtMtg (GroupCode, MtgNo, ClBal) VALUES (101, 1, 1), (101, 2, 2);
        INSERT INTO dtMtgDetLoanTxn (GroupCode, MtgNo, Group_M_Code, Loan_Ref, Serial, MMUID) VALUES (101, 1, 1, 1, 1, 4);
        INSERT INTO Financial_Transactions (GroupCode, MtgNo, VDate) VALUES (101, 1, NULL), (101, 1, '2024-04-05');
        INSERT INTO Financial_Transactions_Oth (GroupCode, MtgNo, Deposit_Receipt) VALUES (101, 1, 6), (101, 2, 7))");
    auto& screen = openOn<frmImportOnlineData>(sourceOf(online));
    click(screen, "OptnAddUpdate1");

    EXPECT_THAT(import(screen).toStdString(),
                EndsWith("Groups Added: 2\nGroups Updated: 3\nMember Added: 2\nMember Updated: 3\nMeeting updated: 1\n"
                         "Other Transactions Added: 1\nOther Transactions Replaced: 1\n"));
    const auto ofGroup = [&](const QString& query) { return rows(query + " WHERE GroupCode = 101 ORDER BY rowid"); };
    EXPECT_THAT(ofGroup("SELECT Group_Name, DistrictCode, MnthCompSaving FROM tblMstGp"), ElementsAre("Asha|23|50"));
    EXPECT_THAT(ofGroup("SELECT MemberName, DistrictCode, MobileNo FROM tblMstGpMem"), ElementsAre("Rani|23|222"));
    EXPECT_THAT(ofGroup("SELECT ClBal FROM dtMtg"), ElementsAre("100.5", "2"));
    EXPECT_THAT(ofGroup("SELECT Serial, MMUID FROM dtMtgDetLoanTxn"), ElementsAre("5|4"));
    EXPECT_THAT(ofGroup("SELECT ClosingBalance FROM Financial_Transactions"), ElementsAre("40", "0"));
    EXPECT_THAT(ofGroup("SELECT Deposit_Receipt FROM Financial_Transactions_Oth"), ElementsAre("7", "20.5", "20.5"));
}

TEST_F(OnlineImport, TheChosenAreaNarrowsEveryTable)
{
    auto& screen = openOn<frmImportOnlineData>(sourceOf(online));
    pick(screen, "cmbDist", "Vale");
    pick(screen, "cmbBlock", "North");
    pick(screen, "cmbPanchayat", "Lake");
    pick(screen, "cmbVillage", "Amba");
    EXPECT_THAT(import(screen).toStdString(), HasSubstr("Villages Added : 1"));
    for (const QString table : {"tblMstGp", "tblMstGpMem", "dtMtg", "dtMtgDet", "Financial_Transactions_Oth"})
        EXPECT_THAT(groupsIn(table), ElementsAre("102")) << table;
}

TEST_F(OnlineImport, AUserHeldToAStateImportsOnlyThatState)
{
    const QString path = sourceOf(online);
    context.gUserStateCode = "99";
    EXPECT_EQ(import(openOn<frmImportOnlineData>(path)), "Sorry - No options available");

    context.gUserStateCode = "20";
    EXPECT_THAT(import(openOn<frmImportOnlineData>(path)).toStdString(), HasSubstr("Districts Added : 2"));
    for (const QString table : {"tblMstGp", "tblMstGpMem", "dtMtg", "dtMtgDet"})
        EXPECT_THAT(groupsIn(table), ElementsAre("101", "102")) << table;

    context.gViewOnly = true;
    EXPECT_FALSE(control(openOn<frmImportOnlineData>(path), "cmdImport").isEnabled());
}

TEST_F(OnlineImport, ABadSourceIsNamedAndChangesNothing)
{
    const std::pair<const char*, const char*> cases[] = {
        {"DROP TABLE tblFinancial_Transactions_Oth", "no table tblFinancial_Transactions_Oth"},
        {"DROP TABLE tbldtLoanGp; CREATE TABLE tbldtLoanGp (GroupCode, LoanNo)", "has no column InstallmentNo"},
        {"ALTER TABLE tbldtLoanGp ADD Colour", "a column Colour that the workarea does not have"},
        {R"(ALTER TABLE tblmstgp ADD "x""); DROP TABLE dtMtg; --")", "DROP TABLE dtMtg; -- that the workarea"},
        {"UPDATE tbldtLoanGp SET Amount = '12,000'",
         "Amount of the file's table tbldtLoanGp holds \"12,000\" in row 1"},
        {"UPDATE tbldtMtg SET MtgDate = '2024-02-30'", "which is not a date"},
        {"INSERT INTO tbldtMtg SELECT * FROM tbldtMtg", "cannot be saved"},
    };
    const QStringList before = everything();
    for (const auto& [damage, message] : cases) {
        EXPECT_THAT(import(openOn<frmImportOnlineData>(sourceOf(online + damage))).toStdString(), HasSubstr(message));
        EXPECT_EQ(everything(), before) << damage;
    }
}

TEST_F(OnlineImport, AMeetingOrAMeetingsRowDatedAfterTodayIsRefusedWhole)
{
    const QStringList before = everything();
    const QString refused = "The file's table %1 holds in row %2 meeting %3 of group %4 on 16/06/2024, after today, so "
                            "nothing was imported.";
    const std::pair<const char*, QString> cases[] = {
        {"UPDATE tbldtMtg SET MtgDate = '16/06/2024' WHERE GroupCode = 102", refused.arg("tbldtMtg", "2", "1", "102")},
        {"ALTER TABLE tbldtMtgDet ADD MtgDate; UPDATE tbldtMtgDet SET MtgDate = '2024-06-16' WHERE GroupCode = 201",
         refused.arg("tbldtMtgDet", "3", "1", "201")},
        // The day number of 16 June 2024.
        {"UPDATE tbldtLoanGpTxn SET MtgDate = 45459", refused.arg("tbldtLoanGpTxn", "1", "1", "101")},
        {"ALTER TABLE tbldtMtgDetLoanTxn ADD MtgDate; UPDATE tbldtMtgDetLoanTxn SET MtgDate = '2024-06-16 00:00:00' "
         "WHERE GroupCode = 101",
         refused.arg("tbldtMtgDetLoanTxn", "1", "1", "101")},
        {"ALTER TABLE tblFinancial_Transactions ADD Deposited_Date; ALTER TABLE tblFinancial_Transactions ADD "
         "Interest_Date; UPDATE tblFinancial_Transactions SET Deposited_Date = '2024-06-14', Interest_Date = "
         "'2024-06-16'",
         "The file's table tblFinancial_Transactions holds in row 1 meeting 1 of group 101 with the Interest_Date "
         "16/06/2024, after today, so nothing was imported."},
    };
    for (const auto& [damage, said] : cases) {
        auto& screen = openOn<frmImportOnlineData>(sourceOf(online + ";" + damage));
        click(screen, "OptnAddUpdate1");
        EXPECT_EQ(import(screen), said) << damage;
        EXPECT_EQ(everything(), before) << damage;
    }

    // A meeting of today is no meeting after today, and an instalment falls due after it.
    const QString path = sourceOf(online + R"(;
        UPDATE tbldtMtg SET MtgDate = '15/06/2024' WHERE GroupCode = 101;
        ALTER TABLE tbldtLoanGp ADD Date_Realisation;
        UPDATE tbldtLoanGp SET Date_Realisation = '2025-06-15')");
    EXPECT_THAT(import(openOn<frmImportOnlineData>(path)).toStdString(), HasSubstr("Meeting Added: 3"));
    EXPECT_THAT(rows("SELECT MtgDate FROM dtMtg WHERE GroupCode = 101"), ElementsAre("2024-06-15"));
    EXPECT_THAT(rows("SELECT Date_Realisation FROM dtLoanGp"), ElementsAre("2025-06-15"));
}

TEST_F(OnlineImport, AFileOfAnotherKindIsNamedForWhatItIsNotWithWhatToChoose)
{
    const QString exported = PrepareExportFile(context, {.folder = folder.path()}).path;
    const std::pair<QString, QString> cases[] = {
        {exported, "The file is an export file of this program, not a database of the online system. Please choose the "
                   "database file (.mdb) that the online system gave."},
        {sourceOf("CREATE TABLE tblMstDistrict (StateCode)"),
         "The file is not a database of the online system: it has no table tblMstState. Please choose the database "
         "file (.mdb) that the online system gave."},
    };
    auto& screen = open<frmImportOnlineData>();
    for (const auto& [file, message] : cases) {
        desktop.expectPath(file);
        desktop.expectMessage(message);
        click(screen, "cmdSelect");
        EXPECT_FALSE(control(screen, "cmdImport").isEnabled());
    }
}

TEST_F(OnlineImport, EveryAmountAtOrBeyondTheLimitIsNamedAndChangesNothing)
{
    const QStringList before = everything();
    const QString refusals = online + R"(;
        ALTER TABLE tblmstgp ADD MnthCompSaving;
        UPDATE tblmstgp SET MnthCompSaving = 5000000000 WHERE GroupCode = 102;
        ALTER TABLE tbldtMtgDet ADD Sav_Comp;
        ALTER TABLE tbldtMtgDet ADD Sav_Comp_OB;
        UPDATE tbldtMtgDet SET Sav_Comp = 5000000000, Sav_Comp_OB = 900000000000000 WHERE GroupCode = 101;
        UPDATE tbldtMtgDet SET Sav_Comp = '-1000000000' WHERE GroupCode = 102;
        UPDATE tbldtMtgDet SET Sav_Comp = 999999999.9999, Sav_Comp_OB = ' 999999999.99995' WHERE GroupCode = 201)";
    const QString refused = "The column %1 of the file's table %2 holds \"%3\" in row %4, which is not a number from 0 "
                            "below 1000000000.";
    const QString named = QStringList({QString(refused)
                                           .replace("a number", "a whole number")
                                           .arg("MnthCompSaving", "tblmstgp", "5000000000", "2"),
                                       refused.arg("Sav_Comp", "tbldtMtgDet", "5000000000", "1"),
                                       refused.arg("Sav_Comp_OB", "tbldtMtgDet", "900000000000000", "1"),
                                       refused.arg("Sav_Comp", "tbldtMtgDet", "-1000000000", "2"),
                                       refused.arg("Sav_Comp_OB", "tbldtMtgDet", " 999999999.99995", "3")})
                              .join('\n');
    // A fault that follows them does not hide them, nor they it.
    const std::pair<const char*, QString> faults[] = {
        {"", ""},
        {"; DROP TABLE tblFinancial_Transactions_Oth", "The file has no table tblFinancial_Transactions_Oth."},
        {"; INSERT INTO tbldtMtgDet (GroupCode, MtgNo, Group_M_Code) VALUES (201, 1, 1)",
         "The record cannot be saved (UNIQUE constraint failed: dtMtgDet.GroupCode, dtMtgDet.MtgNo, "
         "dtMtgDet.Group_M_Code)."},
    };
    for (const auto& [after, fault] : faults) {
        EXPECT_EQ(import(openOn<frmImportOnlineData>(sourceOf(refusals + after))),
                  fault.isEmpty() ? named : named + "\n\nThe import then failed as well: " + fault)
            << after;
        EXPECT_EQ(everything(), before) << after;
    }
}

TEST_F(OnlineImport, AFaultOfAnyKindAfterRefusedValuesIsSaidWithThem)
{
    const QStringList before = everything();
    SourceFile file(sourceOf(online));
    const std::pair<std::function<void()>, QString> faults[] = {
        {[] { throw std::length_error("vector::reserve"); }, "an unexpected fault (vector::reserve)."},
        {[] { throw 7; }, "an unexpected fault."},
    };
    for (const auto& [fault, said] : faults) {
        try {
            importInOneTransaction(db, file, [&](SourceRefusals& refusals) {
                db.run("DELETE FROM dtMtg");
                refusals.add("The column Sav_Comp of the file's table tbldtMtgDet holds \"lots\" in row 1.");
                fault();
            });
            ADD_FAILURE() << "The import went on";
        } catch (const Error& failure) {
            EXPECT_EQ(failure.message(), "The column Sav_Comp of the file's table tbldtMtgDet holds \"lots\" in row 1."
                                         "\n\nThe import then failed as well: "
                                             + said);
        }
        EXPECT_EQ(everything(), before);
    }
}

TEST_F(OnlineImport, AWholeNumberColumnTakesOnlyWholeNumbersWithinItsRange)
{
    const QStringList before = everything();
    const QString refused = "The column %1 of the file's table %2 holds \"%3\" in row 3, which is not a whole number "
                            "from 0 to 2147483646.";
    struct Case {
        const char* table;
        const char* column;
        const char* value;
        QString shown;
    };
    const Case cases[] = {
        {"tbldtMtg", "MtgNo", "1e300", "1" + QString(38, u'0') + u'…'},
        {"tbldtMtg", "MtgNo", "9223372036854775807", "9223372036854775807"},
        {"tbldtMtg", "MtgNo", "2147483647", "2147483647"},
        {"tbldtMtg", "MtgNo", "-1", "-1"},
        {"tbldtMtg", "MtgNo", "2.5", "2.5"},
        {"tbldtMtg", "MtgNo", "'3 and a half'", "3 and a half"},
        {"tbldtMtgDet", "Group_M_Code", "1.5", "1.5"},
        {"tblmstgp", "GroupCode", "2147483647", "2147483647"},
    };
    for (const auto& [table, column, value, shown] : cases) {
        const QString path =
            sourceOf(online + QString("; UPDATE %1 SET %2 = %3 WHERE GroupCode = 201").arg(table, column, value));
        EXPECT_EQ(import(openOn<frmImportOnlineData>(path)), refused.arg(column, table, shown)) << value;
        EXPECT_EQ(everything(), before) << value;
    }

    // A whole number stored as a decimal or a text is one; an amount is stored as the program reads it.
    const QString path = sourceOf(online + R"(;
        UPDATE tbldtMtg SET MtgNo = 1.0, ClBal = '1.23455' WHERE GroupCode = 101;
        UPDATE tbldtMtg SET MtgNo = ' 2147483646', ClBal = 1.23456 WHERE GroupCode = 201)");
    EXPECT_THAT(import(openOn<frmImportOnlineData>(path)).toStdString(), HasSubstr("Meeting Added: 3"));
    EXPECT_THAT(rows("SELECT GroupCode, typeof(MtgNo), MtgNo, ClBal FROM dtMtg ORDER BY GroupCode"),
                ElementsAre("101|integer|1|1.2346", "102|integer|1|100.5", "201|integer|2147483646|1.2346"));
}

TEST_F(OnlineImport, TextIsKeptAsItsBoxWouldKeepItAndReportsOverItStayReadable)
{
    const QString path = sourceOf(online + R"(;
        UPDATE tblmstgp SET Group_Name = 'Asha' || char(13, 10) || 'Mahila' || char(10) WHERE GroupCode = 101;
        UPDATE tblmstgp SET Group_Name = 'Jy' || char(0) || 'oti' || char(27) || char(9) || 'SHG' WHERE GroupCode = 201;
        UPDATE tblMstGpMem SET MemberName = char(0x202E) || 'Rani' || char(0x200F) || ' रानी' WHERE GroupCode = 101;
        UPDATE tblMstGpMem SET MemberName = replace(hex(zeroblob(25)), '0', 'm') WHERE GroupCode = 102)");
    EXPECT_THAT(import(openOn<frmImportOnlineData>(path)).toStdString(), HasSubstr("Groups Added: 3"));
    EXPECT_THAT(rows("SELECT Group_Name FROM tblMstGp ORDER BY GroupCode"),
                ElementsAre("Asha Mahila", "Union", "Jyoti SHG"));
    EXPECT_THAT(rows("SELECT MemberName FROM tblMstGpMem ORDER BY GroupCode"),
                ElementsAre(QString::fromUcs4(U"\u202ERani\u200F रानी"), QString(50, u'm'), "Rani"));

    db.run("INSERT INTO tblMst1State (StateCode, StateName) VALUES (1, 'Vendura')");
    ReportRequest request(context);
    request.area = {"1", allCode, allCode, allCode, allCode};
    const Workbook directory = RptSHGDirectory(db, request);
    EXPECT_TRUE(shownRows(directory.sheet()).join('\n').contains("Asha Mahila"));
    EXPECT_THAT(recalculationDifferences(directory), IsEmpty());
}

TEST_F(OnlineImport, TextThatNoBoxWouldTakeIsNamedAndChangesNothing)
{
    const QStringList before = everything();
    const std::pair<const char*, const char*> cases[] = {
        {"UPDATE tblMstGpMem SET MemberName = x'00ff52' WHERE GroupCode = 102",
         "The column MemberName of the file's table tblMstGpMem holds in row 2 bytes that are no text."},
        {"UPDATE tblmstgp SET Group_Name = CAST(x'52ff61' AS TEXT) WHERE GroupCode = 201",
         "The column Group_Name of the file's table tblmstgp holds in row 3 bytes that are no text."},
        {"UPDATE tblMstGpMem SET MemberName = replace(hex(zeroblob(25)), '0', 'm') || 'm' WHERE GroupCode = 101",
         "The column MemberName of the file's table tblMstGpMem holds in row 1 a text of 51 characters, more than "
         "the 50 that its box takes."},
        // Cleaned, it would still be too long.
        {"UPDATE tblmstgp SET Group_Name = replace(hex(zeroblob(50)), '0', 'g') || char(10) || 'x' WHERE GroupCode = 101",
         "The column Group_Name of the file's table tblmstgp holds in row 1 a text of 102 characters, more than "
         "the 100 that its box takes."},
        {"ALTER TABLE tblmstgp ADD Group_Name_H; UPDATE tblmstgp SET Group_Name_H = hex(zeroblob(10485760)) "
         "WHERE GroupCode = 102",
         "The column Group_Name_H of the file's table tblmstgp holds in row 2 a text of 20971520 characters, more "
         "than the 32767 that its box takes."},
    };
    for (const auto& [damage, said] : cases) {
        EXPECT_EQ(import(openOn<frmImportOnlineData>(sourceOf(online + ";" + damage))), said) << damage;
        EXPECT_EQ(everything(), before) << damage;
    }
}

TEST_F(OnlineImport, ABoxsWorthOfRefusedValuesIsNamedAndTheRestCounted)
{
    const QString path = sourceOf(online + R"(;
        ALTER TABLE tblmstgp ADD MnthCompSaving;
        UPDATE tblmstgp SET MnthCompSaving = 'much';
        ALTER TABLE tbldtMtgDet ADD Sav_Comp;
        WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 20)
            INSERT INTO tbldtMtgDet (GroupCode, MtgNo, Group_M_Code) SELECT 101, 1, i FROM n;
        UPDATE tbldtMtgDet SET Sav_Comp = 10000000000)");
    const QStringList lines = import(openOn<frmImportOnlineData>(path)).split('\n');
    ASSERT_EQ(lines.size(), 21);
    EXPECT_THAT(lines[2].toStdString(),
                HasSubstr("MnthCompSaving of the file's table tblmstgp holds \"much\" in row 3"));
    EXPECT_THAT(lines[19].toStdString(),
                HasSubstr("Sav_Comp of the file's table tbldtMtgDet holds \"10000000000\" in row 17"));
    EXPECT_EQ(lines[20], "5 further values of the file are not of their columns' kinds.");
}

} // namespace

} // namespace vittaram
