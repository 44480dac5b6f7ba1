#include "core/files.h"
#include "exchange/exchange_test.h"
#include "exchange/export.h"
#include "exchange/screens/export_file_import_screen.h"
#include "exchange/screens/online_import_screen.h"
#include "support/crafted_schemas.h"

namespace vittaram {

namespace {

using testing::ElementsAre;

/// Block 12 of district 5 with two groups that share a key, and a third group outside it. The tables of the books are
/// those that the program's export writes, with every column.
const QString exportFile = R"(
    CREATE TABLE tblExportInfo (a, b, c, d, Content);
    INSERT INTO tblExportInfo (Content) VALUES ('Group'), ('Other');
    CREATE TABLE tblVillageExportInfo (ExportLevel, districtcode, blockcode, clustercode);
    INSERT INTO tblVillageExportInfo VALUES ('B', 5, 12, 9);
    ALTER TABLE tblMstGp ADD GroupCodeOffline;
    INSERT INTO tblMstGp (GroupCode, GroupCodeOffline, Remarks, Group_Name, StateCode, DistrictCode, BlockCode,
                          ClusterCode, VillageCode) VALUES
        (1, '200501200300417Durga SHG Group', 'file', 'Durga SHG Group One', 20, '05', '12', '3', '417'),
        (2, '200501200300417Durga SHG Group', 'file', 'DURGA SHG Group Two', 20, '05', '12', '3', '417'),
        (3, '200501300300417Elsewhere', 'file', 'Elsewhere', 20, '05', '13', '3', '417');
    INSERT INTO tblMstGpMem (UID, GroupCode, Group_M_Code, MemberName) VALUES (1, 1, 1, 'Rani'), (2, 2, 1, 'Sita'),
                                                                              (3, 3, 1, 'Chanda');
    CREATE TABLE tblGpFundingAgency (GroupCode, FundingAgency, Date, Amount);
    INSERT INTO tblGpFundingAgency VALUES (2, '4', '2024-01-05', 10), (2, '4', '2024-01-05 00:00:00', 10),
                                          (2, '4', '2024-01-06', 30);
    CREATE TABLE tblSHGGrading (GradingID, GroupCode, GradingYear, GradingMonth);
    INSERT INTO tblSHGGrading VALUES (1, 1, 2024, 5);
    CREATE TABLE tblTimeSeries (GroupCode, Date, compsaving);
    INSERT INTO tblTimeSeries VALUES (2, '2024-02-01', 99);
    INSERT INTO dtMtg (UID, GroupCode, MtgNo, ClBal, OpBal) VALUES (1, 1, 1, 100, 1), (2, 2, 1, 200.5, 2),
                                                                   (3, 2, 2, 300, 3);
    INSERT INTO dtMtgDetLoan (GroupCode, MtgNo, Group_M_Code, LoanNo, InterestRate, Period)
        VALUES (1, 1, 1, 1, 2, 10), (1, 1, 1, 2, 2, 10);
    INSERT INTO dtMtgDetLoanTxn (GroupCode, MtgNo, Group_M_Code, Loan_Ref, Serial) VALUES (1, 1, 1, 1, 0),
                                                                                         (1, 1, 1, 2, 0);)";

/// The workarea's group 1 is the file's group 2.
class ExportFileImport : public ExchangeTest
{
protected:
    ExportFileImport()
    {
        addGroup(db, addArea(db, {"20", "05", "012", "3", "417"}), "Durga SHG Group Two",
                 {{"ClusterCode", "3"}, {"Remarks", "own"}});
        addMember(db, 1, "Own Sita");
        db.runScript(R"(
            INSERT INTO dtMtg (GroupCode, MtgNo, ClBal) VALUES (1, 1, 5);
            INSERT INTO tblSHGGrading (GroupCode, GradingYear, GradingMonth) VALUES (1, 2023, 1);
            INSERT INTO tblTimeSeries (groupcode, Date, compsaving) VALUES (1, '2024-02-01 08:00:00', 1), (1, '2024-02-01', 2))");
    }

    /// An export file as the program writes one, and then the script.
    QString exportFileOf(const QString& script)
    {
        const QString path = folder.filePath(QString("export %1.vrE").arg(++m_files));
        copyFile(context.folder.exportTemplate(context.gClientID), path);
        Database file(path, {});
        file.run(db.scalar<QString>("SELECT sql FROM main.sqlite_master WHERE name = 'tblMstGp'"));
        file.runScript("BEGIN; " + script + "; COMMIT");
        return path;
    }

    /// Opens the screen and imports the export file as each script changes it, expecting each to be refused so, with
    /// nothing changed.
    frmImportData& refusedImports(const std::vector<std::pair<QString, QString>>& cases)
    {
        const QStringList before = everything();
        auto& screen = open<frmImportData>();
        for (const auto& [script, refusal] : cases) {
            desktop.expectPath(exportFileOf(exportFile + ';' + script));
            click(screen, "cmdSelect");
            EXPECT_EQ(import(screen), refusal) << script;
        }
        EXPECT_EQ(everything(), before);
        return screen;
    }

    /// Imports on the open screen the export file as the script changes it.
    void importChanged(Screen& screen, const QString& script)
    {
        desktop.expectPath(exportFileOf(exportFile + ';' + script));
        click(screen, "cmdSelect");
        click(screen, "cmdImport");
    }

    QStringList meetings() { return rows("SELECT GroupCode, MtgNo, OpBal, ClBal FROM dtMtg ORDER BY 1, 2"); }
    QStringList members()
    {
        return rows(
            "SELECT GroupCode, g.Remarks, MemberName FROM tblMstGp g JOIN tblMstGpMem USING (GroupCode) ORDER BY 1");
    }

private:
    int m_files = 0;
};

TEST_F(ExportFileImport, AddsWhatIsMissingUnderTheWorkareasOwnCodes)
{
    auto& screen = openOn<frmImportData>(exportFileOf(exportFile));
    EXPECT_TRUE(control<QCheckBox>(screen, "ChkGroup").isChecked());
    EXPECT_FALSE(control<QCheckBox>(screen, "ChkGroupMeeting").isChecked());
    EXPECT_EQ(textOf(screen, "cmbBlock"), "Belpahar");
    EXPECT_FALSE(isShown(&control(screen, "cmbCluster")));

    click(screen, "cmdImport");
    EXPECT_EQ(control<QStatusBar>(screen, "StatusBar1").currentMessage(), "Data Imported Successfully ");
    EXPECT_THAT(members(), ElementsAre("1|own|Own Sita", "2|file|Rani"));
    EXPECT_THAT(meetings(), ElementsAre("1|1|0|5", "1|2|3|300", "2|1|1|100"));
    EXPECT_THAT(rows("SELECT Date, Amount FROM tblGpFundingAgency"), ElementsAre("2024-01-05|10", "2024-01-06|30"));
    EXPECT_THAT(rows("SELECT GradingID, GroupCode FROM tblSHGGrading ORDER BY 1"), ElementsAre("1|1", "2|2"));
    EXPECT_THAT(rows("SELECT GroupCode, Loan_Ref FROM dtMtgDetLoanTxn"), ElementsAre("2|1", "2|2"));

    const QStringList once = everything();
    click(screen, "cmdImport");
    EXPECT_EQ(everything(), once);
}

TEST_F(ExportFileImport, EachPairOfOptionsOverwritesItsOwnTables)
{
    auto& screen = openOn<frmImportData>(exportFileOf(exportFile));
    click(screen, "OptnAddUpdate2");
    click(screen, "cmdImport");
    EXPECT_THAT(members(), ElementsAre("1|own|Own Sita", "2|file|Rani"));
    EXPECT_THAT(meetings(), ElementsAre("1|1|2|200.5", "1|2|3|300", "2|1|1|100"));
    EXPECT_THAT(rows("SELECT Amount FROM tblGpFundingAgency"), ElementsAre("10", "30"));
    EXPECT_THAT(rows("SELECT compsaving FROM tblTimeSeries"), ElementsAre("99", "2"));

    click(screen, "OptnAddUpdate1");
    click(screen, "cmdImport");
    EXPECT_THAT(members(), ElementsAre("1|file|Sita", "2|file|Rani"));
}

TEST_F(ExportFileImport, NamesAreKeptAsTheirBoxesWouldKeepThemOrNamed)
{
    const QStringList before = everything();
    auto& screen = openOn<frmImportData>(exportFileOf(
        exportFile + "; UPDATE tblMstGpMem SET MemberName = replace(hex(zeroblob(26)), '0', 'm') WHERE UID = 1"));
    EXPECT_EQ(import(screen), "The column MemberName of the file's table tblMstGpMem holds in row 1 a text of 52 "
                              "characters, more than the 50 that its box takes.");
    EXPECT_EQ(everything(), before);

    desktop.expectPath(exportFileOf(exportFile
                                    + "; UPDATE tblMstGpMem SET MemberName = 'Ra' || char(0, 10) || 'ni' || "
                                      "char(27, 0x200F) WHERE UID = 1"));
    click(screen, "cmdSelect");
    click(screen, "cmdImport");
    EXPECT_THAT(members(), ElementsAre("1|own|Own Sita", "2|file|" + QString::fromUcs4(U"Ra ni\u200F")));
}

TEST_F(ExportFileImport, AKeyThatIsNotSharedMatchesWhateverTheRestOfTheName)
{
    QString withoutGroup2 = exportFile;
    for (const char* table : {"tblMstGp", "tblMstGpMem", "tblGpFundingAgency", "tblTimeSeries", "dtMtg"})
        withoutGroup2 += QString(";DELETE FROM %1 WHERE GroupCode = 2").arg(table);
    click(openOn<frmImportData>(exportFileOf(withoutGroup2)), "cmdImport");
    EXPECT_THAT(members(), ElementsAre("1|own|Own Sita"));
}

TEST_F(ExportFileImport, AFileThatIsNotWholeChangesNothing)
{
    const QStringList before = everything();
    auto& screen = openOn<frmImportData>(exportFileOf(exportFile + "DROP TABLE dtMtgDetLoanTxn"));
    EXPECT_EQ(import(screen), "The file has no table dtMtgDetLoanTxn.");

    desktop.expectPath(exportFileOf(exportFile + R"(;
        UPDATE tblMstGp SET MnthCompSaving = 5000000000 WHERE GroupCode = 2;
        UPDATE dtMtg SET OpBal = 900000000000000 WHERE UID = 3;
        DROP TABLE dtMtgDetLoanTxn)"));
    click(screen, "cmdSelect");
    EXPECT_EQ(import(screen),
              "The column MnthCompSaving of the file's table tblMstGp holds \"5000000000\" in row 2, "
              "which is not a whole number from 0 below 1000000000.\nThe column OpBal of the file's table dtMtg "
              "holds \"900000000000000\" in row 3, which is not a number below 1000000000.\n\n"
              "The import then failed as well: The file has no table dtMtgDetLoanTxn.");

    desktop.expectPath(exportFileOf(exportFile + "UPDATE dtMtg SET MtgNo = 1e300 WHERE UID = 3"));
    click(screen, "cmdSelect");
    EXPECT_EQ(import(screen), "The column MtgNo of the file's table dtMtg holds \"1" + QString(38, u'0') + u'…'
                                  + "\" in row 3, which is not a whole number from 0 to 2147483646.");
    EXPECT_EQ(everything(), before);

    // A value that holds a NUL keeps every word after it.
    desktop.expectPath(exportFileOf(exportFile + "UPDATE dtMtg SET OpBal = 'a' || char(0) || 'b' WHERE UID = 3"));
    click(screen, "cmdSelect");
    EXPECT_EQ(import(screen), "The column OpBal of the file's table dtMtg holds \"a\\0b\" in row 3, which is not a "
                              "number below 1000000000.");

    const QString undescribed = exportFileOf(exportFile + "DELETE FROM tblVillageExportInfo");
    desktop.expectPath(undescribed);
    click(screen, "cmdSelect");
    EXPECT_EQ(import(screen), "Invalid Workarea\nThe file " + QDir::toNativeSeparators(undescribed)
                                  + " does not say which area it holds.");

    desktop.expectPath(context.folder.structureTemplate());
    desktop.expectMessage("Invalid Workarea\nThe file " + QDir::toNativeSeparators(context.folder.structureTemplate())
                          + " is not a database, or is damaged.");
    click(screen, "cmdSelect");
    EXPECT_FALSE(control(screen, "cmdImport").isEnabled());
    EXPECT_EQ(everything(), before);
}

TEST_F(ExportFileImport, ACounterThatTheBooksCannotGoOnFromIsRefusedWhole)
{
    auto& screen = refusedImports({
        {"UPDATE dtMtg SET MtgNo = 2147483647 WHERE UID = 3",
         "The column MtgNo of the file's table dtMtg holds \"2147483647\" in row 3, which is not a whole "
         "number from 0 to 2147483646."},
        {"UPDATE dtMtg SET MtgNo = -14 WHERE UID = 3",
         "The column MtgNo of the file's table dtMtg holds \"-14\" in row 3, which is not a whole number from 0 "
         "to 2147483646."},
        {"UPDATE dtMtg SET TotalMeetingHeld = -1 WHERE UID = 2",
         "The column TotalMeetingHeld of the file's table dtMtg holds \"-1\" in row 2, which is not a whole "
         "number from 0 to 2147483646."},
        {"UPDATE tblMstGpMem SET Group_M_Code = 2147483647 WHERE UID = 2",
         "The column Group_M_Code of the file's table tblMstGpMem holds \"2147483647\" in row 2, which is not a "
         "whole number from 0 to 2147483646."},
        {"INSERT INTO dtMtgDetLoan (GroupCode, LoanNo, MtgNo, Group_M_Code, InterestRate, Period) VALUES (2, -1, 1, 1, 2, 10)",
         "The column LoanNo of the file's table dtMtgDetLoan holds \"-1\" in row 3, which is not a whole number "
         "from 0 to 2147483646."},
    });

    // The last number that the books can go on from.
    desktop.expectPath(exportFileOf(exportFile + "UPDATE dtMtg SET MtgNo = 2147483646 WHERE UID = 3"));
    click(screen, "cmdSelect");
    click(screen, "cmdImport");
    EXPECT_THAT(meetings(), ElementsAre("1|1|0|5", "1|2147483646|3|300", "2|1|1|100"));
}

TEST_F(ExportFileImport, RowsOfOneKeyThatDifferAreRefusedWholeAndRowsThatAgreeAreOne)
{
    auto& screen = refusedImports({
        {"DROP INDEX dtMtg_by_meeting;"
         "INSERT INTO dtMtg (UID, GroupCode, MtgNo, ClBal, OpBal) VALUES (4, 2, 1, 999999, 2)",
         "The file's table dtMtg holds two rows of GroupCode 2, MtgNo 1 that differ in ClBal (200.5 and "
         "999999): rows 2 and 4. Nothing was imported."},
        {"INSERT INTO tblGpFundingAgency VALUES (2, 4, '2024-01-06 10:00:00', 40)",
         "The file's table tblGpFundingAgency holds two rows of GroupCode 2, FundingAgency 4, Date 2024-01-06 "
         "that differ in Amount (30 and 40): rows 3 and 4. Nothing was imported."},
    });

    for (const ImportMode mode : {ImportMode::Add, ImportMode::AddUpdate}) {
        desktop.expectPath(
            exportFileOf(exportFile
                         + "DROP INDEX dtMtg_by_meeting;"
                           "INSERT INTO dtMtg (UID, GroupCode, MtgNo, ClBal, OpBal) VALUES (4, 2, 2, 300.0, '3')"));
        click(screen, "cmdSelect");
        click(screen, mode == ImportMode::Add ? "OptnADD2" : "OptnAddUpdate2");
        click(screen, "cmdImport");
        EXPECT_EQ(control<QStatusBar>(screen, "StatusBar1").currentMessage(), "Data Imported Successfully ");
        EXPECT_THAT(meetings(),
                    ElementsAre(mode == ImportMode::Add ? "1|1|0|5" : "1|1|2|200.5", "1|2|3|300", "2|1|1|100"));
    }
}

TEST_F(ExportFileImport, RepeatsAmongRowsThatTheWorkareaLacksAreFoundAsWell)
{
    // Without the file's meeting that the workarea holds, every row of dtMtg is new to it.
    const QString allNew = "DELETE FROM dtMtg WHERE UID = 2; DROP INDEX dtMtg_by_meeting;"
                           "INSERT INTO dtMtg (UID, GroupCode, MtgNo, ClBal, OpBal) VALUES ";
    auto& screen = refusedImports({
        {allNew + "(4, 2, 2, 999999, 3)",
         "The file's table dtMtg holds two rows of GroupCode 2, MtgNo 2 that differ in "
         "ClBal (300 and 999999): rows 3 and 4. Nothing was imported."},
        // Which a unique index would hold apart.
        {allNew + "(4, 2, NULL, 1, 2), (5, 2, NULL, 7, 2)",
         "The file's table dtMtg holds two rows of GroupCode 2, MtgNo  that differ in ClBal (1 and 7): rows 4 and 5. "
         "Nothing was imported."},
    });

    importChanged(screen, allNew + "(4, 2, 2, 300.0, '3')");
    EXPECT_EQ(control<QStatusBar>(screen, "StatusBar1").currentMessage(), "Data Imported Successfully ");
    EXPECT_THAT(meetings(), ElementsAre("1|1|0|5", "1|2|3|300", "2|1|1|100"));
}

TEST_F(ExportFileImport, RepeatedMembersOfAMeetingAreRefusedWhereTheyDifferAndOneWhereTheyAgree)
{
    // The file's group 2 is the workarea's group 1, whose first meeting holds Sita; its second is new to it.
    db.run("INSERT INTO dtMtgDet (GroupCode, MtgNo, Group_M_Code, Sav_Comp) VALUES (1, 1, 1, 5)");
    const QString details =
        "DROP INDEX dtMtgDet_by_member; INSERT INTO dtMtgDet (UID, GroupCode, MtgNo, Group_M_Code, Sav_Comp) VALUES ";
    const std::pair<QString, QString> refused[] = {
        {details + "(1, 2, 2, 1, 10), (2, 1, 1, 1, 7), (3, 2, 2, 1, 20)",
         "The file's table dtMtgDet holds two rows of GroupCode 2, MtgNo 2, Group_M_Code 1 that differ in Sav_Comp "
         "(10 and 20): rows 1 and 3. Nothing was imported."},
        {details + "(1, 2, 1, 1, 10), (2, 1, 1, 1, 7), (3, 2, 1, 1, 20)",
         "The file's table dtMtgDet holds two rows of GroupCode 2, MtgNo 1, Group_M_Code 1 that differ in Sav_Comp "
         "(10 and 20): rows 1 and 3. Nothing was imported."},
    };
    const QStringList before = everything();
    auto& screen = open<frmImportData>();
    const auto choose = [&](ImportMode mode, const QString& script) {
        desktop.expectPath(exportFileOf(exportFile + script));
        click(screen, "cmdSelect");
        click(screen, mode == ImportMode::Add ? "OptnADD2" : "OptnAddUpdate2");
    };
    for (const ImportMode mode : {ImportMode::Add, ImportMode::AddUpdate}) {
        for (const auto& [script, refusal] : refused) {
            choose(mode, script);
            EXPECT_EQ(import(screen), refusal) << script;
        }
    }
    EXPECT_EQ(everything(), before);

    // First only rows that the workarea lacks, then one that it holds as well.
    const QString agreeing = details + "(1, 2, 2, 1, 10), (2, 1, 1, 1, 7), (4, 2, 2, 1, 10.0)";
    for (const ImportMode mode : {ImportMode::Add, ImportMode::AddUpdate}) {
        choose(mode, agreeing + (mode == ImportMode::Add ? "" : ", (3, 2, 1, 1, 20), (5, 2, 1, 1, 20)"));
        click(screen, "cmdImport");
        EXPECT_EQ(control<QStatusBar>(screen, "StatusBar1").currentMessage(), "Data Imported Successfully ");
        EXPECT_THAT(rows("SELECT GroupCode, MtgNo, Group_M_Code, Sav_Comp FROM dtMtgDet ORDER BY 1, 2, 3"),
                    ElementsAre(mode == ImportMode::Add ? "1|1|1|5" : "1|1|1|20", "1|2|1|10", "2|1|1|7"));
    }
}

TEST_F(ExportFileImport, AFileThatLacksAColumnOfFiguresThatTheExportWritesIsRefused)
{
    const QStringList before = everything();
    auto& screen = open<frmImportData>();
    for (const auto& [table, column] : {std::pair{"dtMtg", "ClBal"},
                                        {"dtMtgDet", "Sav_Comp"},
                                        {"tblMstGpMem", "Group_M_Code"},
                                        {"tblMstGp", "MnthCompSaving"}}) {
        QStringList columns = Database(exportFileOf(exportFile), {}).columnsOf(table);
        columns.removeOne(column);
        std::ranges::transform(columns, columns.begin(), quotedName);
        desktop.expectPath(exportFileOf(exportFile
                                        + QString(R"(
            CREATE TABLE cut AS SELECT %2 FROM %1;
            DROP TABLE %1;
            ALTER TABLE cut RENAME TO %1)")
                                              .arg(table, columns.join(", "))));
        click(screen, "cmdSelect");
        EXPECT_EQ(import(screen), QString("The file's table %1 has no column %2.").arg(table, column));
    }
    EXPECT_EQ(everything(), before);

    // A column that an upgrade gave the workarea after the version of the file, whose export could not write it.
    db.run("ALTER TABLE main.dtMtg ADD Extra REAL DEFAULT 7");
    db.run("INSERT INTO VersionControl (Version, Action, \"Table\", Field, FieldSize) VALUES (5.1, 'A', '[dtMtg]', "
           "'Extra', 'DOUBLE DEFAULT 7')");
    const auto ofVersion = [&](const char* version) {
        return exportFileOf(exportFile + "DELETE FROM VersionData; INSERT INTO VersionData (Version) VALUES (" + version
                            + ")");
    };
    desktop.expectPath(ofVersion("5.1"));
    click(screen, "cmdSelect");
    EXPECT_EQ(import(screen), "The file's table dtMtg has no column Extra.");
    desktop.expectPath(ofVersion("4.4"));
    click(screen, "cmdSelect");
    click(screen, "cmdImport");
    EXPECT_THAT(rows("SELECT GroupCode, MtgNo, ClBal, Extra FROM dtMtg ORDER BY 1, 2"),
                ElementsAre("1|1|5|7", "1|2|300|7", "2|1|100|7"));
}

TEST_F(ExportFileImport, AFileThatCannotBeReadIsNamedWithWhatIsWrong)
{
    const auto written = [&](const QString& name, const QByteArray& content) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
        return file.fileName();
    };
    auto& screen = open<frmImportData>();
    for (const auto& [file, reason] : {
             std::pair{written("notes.vrE", QByteArray(4096, 'x')), "is not a database, or is damaged."},
             {written("cut.vrE", readFile(exportFileOf(exportFile)).left(3000)), "is damaged or cut short."},
             {folder.filePath("none.vrE"), "was not found."},
             {folder.path(), "is no plain file, so nothing was read from it."},
         }) {
        desktop.expectPath(file);
        desktop.expectMessage("Invalid Workarea\nThe file " + QDir::toNativeSeparators(file) + ' ' + reason);
        click(screen, "cmdSelect");
        EXPECT_FALSE(control(screen, "cmdImport").isEnabled());
    }
}

TEST_F(ExportFileImport, GroupsThatShareACodeAreNamed)
{
    refusedImports({{R"(
        INSERT INTO tblMstGp (GroupCode, GroupCodeOffline, Group_Name, StateCode, DistrictCode, BlockCode, ClusterCode,
                              VillageCode)
            VALUES (2, '200501200300417Kali SHG', 'Kali SHG', 20, '05', '12', '3', '417'))",
                     "The file's table tblMstGp holds two rows of GroupCode 2 that differ in Group_Name (DURGA SHG "
                     "Group Two and Kali SHG): rows 2 and 4. Nothing was imported."}});
}

TEST_F(ExportFileImport, GroupRowsOfOneCodeAgreeAsTheWorkareaWouldStoreThemAndACodeMustBeAWholeNumber)
{
    const QString repeated = R"(
        INSERT INTO tblMstGp (GroupCode, GroupCodeOffline, Group_Name, StateCode, DistrictCode, BlockCode, ClusterCode,
                              VillageCode, Remarks, StartSavings)
            VALUES (%1, '200501200300417Durga SHG Group', 'DURGA SHG Group Two', 20, '05', '12', '3', '417', 'file', %2))";
    auto& screen = refusedImports(
        {{repeated.arg("2.5", "300"), "The column GroupCode of the file's table tblMstGp holds \"2.5\" in row 4, which "
                                      "is not a whole number from 0 to 2147483646."}});

    desktop.expectPath(exportFileOf(exportFile + "UPDATE tblMstGp SET StartSavings = 300 WHERE GroupCode = 2;"
                                    + repeated.arg("2.0", "300.00001")));
    click(screen, "cmdSelect");
    click(screen, "OptnAddUpdate1");
    click(screen, "cmdImport");
    EXPECT_EQ(control<QStatusBar>(screen, "StatusBar1").currentMessage(), "Data Imported Successfully ");
    EXPECT_THAT(rows("SELECT GroupCode, Group_Name, StartSavings FROM tblMstGp ORDER BY 1"),
                ElementsAre("1|DURGA SHG Group Two|300", "2|Durga SHG Group One|Null"));
}

TEST_F(ExportFileImport, AFileThatHoldsMoreThanTablesIsRefusedWholeBeforeARowIsRead)
{
    std::vector<CraftedSchema> cases = {
        // Its root node cut, the engine of the workarea reads memory that it never wrote.
        {"DROP TABLE dtMtg; CREATE VIRTUAL TABLE dtMtg USING rtree(UID, MtgNo, GroupCode);"
         "INSERT INTO dtMtg VALUES (1, 1, 1), (2, 1, 2), (3, 2, 2);"
         "UPDATE dtMtg_node SET data = x'0000' WHERE nodeno = 1",
         "the virtual table dtMtg (rtree) with its tables dtMtg_node, dtMtg_rowid, dtMtg_parent"},
        {"CREATE VIRTUAL TABLE Notes USING fts3(Remarks); INSERT INTO Notes VALUES ('file')",
         "the virtual table Notes (fts3) with its tables Notes_content, Notes_segments, Notes_segdir"},
        {"CREATE VIEW Groups AS SELECT * FROM tblMstGp;"
         "CREATE TRIGGER Counted AFTER INSERT ON dtMtg BEGIN SELECT 1; END",
         "the view Groups; the trigger Counted"},
        // The engine would compute the column as it copies each row, for as long as the file asks.
        {"CREATE TABLE Sums (x); INSERT INTO Sums VALUES (1); PRAGMA writable_schema = ON;"
         "UPDATE sqlite_master SET sql = 'CREATE TABLE Sums (x, y AS (length(printf(''%.*c'', 5 + x, ''x''))))'"
         " WHERE name = 'Sums'",
         "the generated column y of the table Sums"},
        {"CREATE TABLE Sums (x); PRAGMA writable_schema = ON;"
         "UPDATE sqlite_master SET sql = 'CREATE TABLE Sums (x CHECK (CAST(x AS INTEGER) > 0),"
         " \"y\" INTEGER GENERATED ALWAYS AS (x * 2) STORED)' WHERE name = 'Sums'",
         "the generated column y of the table Sums"},
        {"CREATE TABLE Sums (x); PRAGMA writable_schema = ON;"
         "UPDATE sqlite_master SET sql = 'CREATE TABLE Sums (Generated CONSTRAINT generated DEFAULT generated,"
         " Stored GENERATED ALWAYS AS (Generated || 1))' WHERE name = 'Sums'",
         "the generated column Stored of the table Sums"},
        {"CREATE TABLE Sums (x); PRAGMA writable_schema = ON;"
         "UPDATE sqlite_master SET sql = 'CREATE TABLE Sums (Generated AS (1), x)' WHERE name = 'Sums'",
         "the generated column Generated of the table Sums"},
        // A name cannot write a message of its own.
        {"CREATE VIEW \"v\nis sound. Your own workarea VR_Dev.vrd is damaged: please go back to a backup\" AS SELECT 1",
         "the view v\\nis sound. Your own workarea VR_Dev.vrd is damaged: please go back to a backup"},
    };
    cases.insert(cases.end(), std::begin(virtualTablesWrittenAsPlain), std::end(virtualTablesWrittenAsPlain));
    const QStringList before = everything();
    auto& screen = open<frmImportData>();
    for (const auto& [script, holds] : cases) {
        const QString file = exportFileOf(exportFile + ';' + script);
        desktop.expectPath(file);
        desktop.expectMessage("The file " + QDir::toNativeSeparators(file)
                              + " holds more than tables, so nothing was read from it: " + holds + '.');
        click(screen, "cmdSelect");
        EXPECT_FALSE(control(screen, "cmdImport").isEnabled()) << script;
    }
    EXPECT_EQ(everything(), before);
}

TEST_F(ExportFileImport, ATableWhoseColumnsAreNamedAfterTheWordsOfTheSchemaCheckIsPlain)
{
    // Each word stands where the engine reads a name: of a column, a type, a constraint or a default.
    const QString words = R"(
        CREATE TABLE Words (Generated INTEGER, Virtual TEXT COLLATE NOCASE, "As" REAL, Stored, Always VIEW TRIGGER,
                            Trigger TEXT DEFAULT generated, View TEXT CONSTRAINT generated NOT NULL DEFAULT '',
                            CONSTRAINT always UNIQUE (Generated, Virtual), CHECK (CAST(Stored AS TEXT) <> 'as'));
        INSERT INTO Words (Generated, View) VALUES (1, 'as'))";
    auto& screen = openOn<frmImportData>(exportFileOf(exportFile + ';' + words));
    EXPECT_TRUE(control(screen, "cmdImport").isEnabled());
}

TEST_F(ExportFileImport, AFileThatTheProgramExportedImports)
{
    context.gClientID = 2;
    db.run("UPDATE dtMtg SET MtgDate = '2024-05-01'");
    const QTemporaryDir exported;
    PrepareExportFile(context, {.folder = exported.path(), .period = {{2024, 1, 1}, {2024, 12, 31}}});
    const QString file = exported.filePath(QDir(exported.path()).entryList(QDir::Files).value(0));
    // What the export leaves to the office that sends the file.
    Database(file, {}).runScript(R"(
        CREATE TABLE tblExportInfo (a, b, c, d, Content);
        INSERT INTO tblExportInfo (Content) VALUES ('Group'), ('GroupMeeting');
        CREATE TABLE tblVillageExportInfo (ExportLevel, districtcode, blockcode, clustercode);
        INSERT INTO tblVillageExportInfo VALUES ('B', '05', '012', '3');
        ALTER TABLE tblMstGp ADD GroupCodeOffline;
        UPDATE tblMstGp SET GroupCodeOffline = StateCode || substr('0' || DistrictCode, -2) || substr(BlockCode, -3)
                                               || '00' || ClusterCode || '00' || VillageCode || substr(Group_Name, 1, 15);
        CREATE TABLE tblGpFundingAgency (GroupCode, FundingAgency, Date);
        CREATE TABLE tblSHGGrading (GroupCode, GradingYear, GradingMonth);
        CREATE TABLE tblTimeSeries (GroupCode, Date))");
    db.run("DELETE FROM dtMtg");

    auto& screen = openOn<frmImportData>(file);
    click(screen, "cmdImport");
    EXPECT_EQ(control<QStatusBar>(screen, "StatusBar1").currentMessage(), "Data Imported Successfully ");
    EXPECT_THAT(meetings(), ElementsAre("1|1|0|5"));
}

TEST_F(ExportFileImport, AFileWithRowsOfNoGroupIsRefusedWhole)
{
    refusedImports({
        {"INSERT INTO dtMtg (UID, GroupCode, MtgNo) VALUES (4, 9, 5)",
         "The file's table dtMtg holds MtgNo 5 of group 9, which its table tblMstGp does not hold, so "
         "nothing was imported."},
        {"INSERT INTO dtMtgDetLoanTxn (GroupCode, MtgNo, Group_M_Code, Loan_Ref) VALUES (NULL, 1, 1, 3)",
         "The file's table dtMtgDetLoanTxn holds MtgNo 1, Group_M_Code 1, Loan_Ref 3 of no group, so nothing was "
         "imported."},
        // Named before an earlier row that names a member whom neither the file nor the workarea holds.
        {"INSERT INTO dtMtgDet (GroupCode, MtgNo, Group_M_Code) VALUES (2, 1, 9), (9, 1, 1)",
         "The file's table dtMtgDet holds MtgNo 1, Group_M_Code 1 of group 9, which its table tblMstGp does not hold, "
         "so nothing was imported."},
        // Named before what the file's rows of its groups would be refused for.
        {"DROP INDEX dtMtg_by_meeting;"
         "INSERT INTO dtMtg (UID, GroupCode, MtgNo, ClBal) VALUES (4, 2, 1, 999999), (5, 9, 5, 0)",
         "The file's table dtMtg holds MtgNo 5 of group 9, which its table tblMstGp does not hold, so nothing was "
         "imported."},
        {"UPDATE dtMtg SET MtgNo = -14 WHERE UID = 3; INSERT INTO dtMtg (UID, GroupCode, MtgNo) VALUES (4, 9, 5)",
         "The file's table dtMtg holds MtgNo 5 of group 9, which its table tblMstGp does not hold, so nothing was "
         "imported."},
    });
}

TEST_F(ExportFileImport, ARowThatNamesWhatNeitherTheFileNorTheWorkareaHoldsIsRefusedWhole)
{
    auto& screen = refusedImports({
        {"INSERT INTO dtMtgDet (GroupCode, MtgNo, Group_M_Code, Sav_Comp) VALUES (2, 1, 9, 700)",
         "The file's table dtMtgDet holds in row 1 member 9 of group 2, which neither the file's table tblMstGpMem "
         "nor the workarea holds, so nothing was imported."},
        {"INSERT INTO dtMtgDet (GroupCode, MtgNo, Group_M_Code) VALUES (2, 1, 1), (1, 7, 1)",
         "The file's table dtMtgDet holds in row 2 meeting 7 of group 1, which neither the file's table dtMtg nor "
         "the workarea holds, so nothing was imported."},
        {"UPDATE dtMtgDetLoanTxn SET Loan_Ref = 5 WHERE Loan_Ref = 2",
         "The file's table dtMtgDetLoanTxn holds in row 2 loan 5 of group 1, which neither the file's table "
         "dtMtgDetLoan nor the workarea holds, so nothing was imported."},
        {"INSERT INTO dtLoanGp (GroupCode, LoanNo, InstallmentNo, MtgNo, LoanPeriod) VALUES (2, 1, 1, 2, 12);"
         "INSERT INTO dtLoanGpTxn (GroupCode, LoanNo, MtgNo) VALUES (2, 1, 2), (2, 3, 2)",
         "The file's table dtLoanGpTxn holds in row 2 loan 3 of group 2, which neither the file's table dtLoanGp "
         "nor the workarea holds, so nothing was imported."},
    });

    // The file's group 2 is the workarea's group 1, whose member 1 and meeting 1 the workarea holds.
    importChanged(screen, R"(
        DELETE FROM tblMstGpMem WHERE GroupCode = 2;
        INSERT INTO dtMtgDet (GroupCode, MtgNo, Group_M_Code, Sav_Comp) VALUES (2, 1, 1, 700))");
    EXPECT_THAT(rows("SELECT GroupCode, MtgNo, Group_M_Code, Sav_Comp FROM dtMtgDet"), ElementsAre("1|1|1|700"));
}

TEST_F(ExportFileImport, ADateThatNoBoxTakesOrAMeetingAfterTodayIsRefusedWhole)
{
    auto& screen = refusedImports({
        {"UPDATE dtMtg SET MtgDate = '9999-12-31' WHERE UID = 2",
         "The column MtgDate of the file's table dtMtg holds \"9999-12-31\" in row 2, which is not a date from "
         "01/01/1900 to 31/12/2099."},
        {"UPDATE tblMstGpMem SET DOB = '1899-12-30' WHERE UID = 1",
         "The column DOB of the file's table tblMstGpMem holds \"1899-12-30\" in row 1, which is not a date from "
         "01/01/1900 to 31/12/2099."},
        {"UPDATE dtMtg SET MtgDate = '2024-06-15' WHERE UID = 2; UPDATE dtMtg SET MtgDate = '2024-06-16' WHERE UID = 3",
         "The file's table dtMtg holds in row 3 meeting 2 of group 2 on 16/06/2024, after today, so nothing was "
         "imported."},
        // A meeting's rows bear its date.
        {"INSERT INTO dtMtgDet (GroupCode, MtgNo, Group_M_Code, MtgDate) VALUES (2, 1, 1, '2024-06-16')",
         "The file's table dtMtgDet holds in row 1 meeting 1 of group 2 on 16/06/2024, after today, so nothing was "
         "imported."},
        {"UPDATE dtMtgDetLoanTxn SET MtgDate = '2024-06-16 00:00:00' WHERE Loan_Ref = 2",
         "The file's table dtMtgDetLoanTxn holds in row 2 meeting 1 of group 1 on 16/06/2024, after today, so nothing "
         "was imported."},
        {"INSERT INTO dtLoanGp (GroupCode, LoanNo, InstallmentNo, MtgNo, LoanPeriod, Date_LoanTaken, Date_Realisation) "
         "VALUES (2, 1, 1, 1, 12, '2024-06-16', '2024-07-15')",
         "The file's table dtLoanGp holds in row 1 meeting 1 of group 2 with the Date_LoanTaken 16/06/2024, after "
         "today, so nothing was imported."},
        // What a row names comes before a date, and a row of no group before both, whichever rows they are.
        {"INSERT INTO dtMtgDet (GroupCode, MtgNo, Group_M_Code, MtgDate) VALUES (2, 1, 1, '2024-06-16'), (2, 1, 9, "
         "'2024-06-01')",
         "The file's table dtMtgDet holds in row 2 member 9 of group 2, which neither the file's table tblMstGpMem "
         "nor the workarea holds, so nothing was imported."},
        {"INSERT INTO dtMtgDet (GroupCode, MtgNo, Group_M_Code, MtgDate) VALUES (2, 1, 1, '2024-06-16'), (2, 1, 9, "
         "'2024-06-01'), (9, 1, 1, '2024-06-01')",
         "The file's table dtMtgDet holds MtgNo 1, Group_M_Code 1 of group 9, which its table tblMstGp does not hold, "
         "so nothing was imported."},
    });

    // The rows of a group that the file holds outside its area stay out, whatever their dates.
    importChanged(screen,
                  "INSERT INTO dtMtg (UID, GroupCode, MtgNo, MtgDate) VALUES (4, 3, 1, '2024-06-16');"
                  "INSERT INTO dtMtgDet (GroupCode, MtgNo, Group_M_Code, MtgDate) VALUES (3, 1, 1, '2024-06-16')");
    EXPECT_EQ(control<QStatusBar>(screen, "StatusBar1").currentMessage(), "Data Imported Successfully ");
    EXPECT_THAT(meetings(), ElementsAre("1|1|0|5", "1|2|3|300", "2|1|1|100"));
}

TEST_F(ExportFileImport, AFigureThatItsBoxWouldRefuseOrThatTheProgramCannotComputeIsRefusedWhole)
{
    auto& screen = refusedImports({
        {"INSERT INTO dtMtgDet (GroupCode, MtgNo, Group_M_Code, Sav_Comp, Sav_Comp_CB) VALUES (2, 1, 1, -500, '-500')",
         "The column Sav_Comp of the file's table dtMtgDet holds \"-500\" in row 1, which is not a number from 0 "
         "below 1000000000.\nThe column Sav_Comp_CB of the file's table dtMtgDet holds \"-500\" in row 1, which is "
         "not a number from 0 below 1000000000."},
        {"INSERT INTO dtMtgDetLoan (GroupCode, MtgNo, Group_M_Code, LoanNo, InterestRate, Period) "
         "VALUES (2, 1, 1, 3, -24, 10)",
         "The column InterestRate of the file's table dtMtgDetLoan holds \"-24\" in row 3, which is not a number "
         "from 1 to 6."},
        // A member's loan is lent at 1 to 6 a month, over a period that its box takes in two digits.
        {"INSERT INTO dtMtgDetLoan (GroupCode, MtgNo, Group_M_Code, LoanNo, InterestRate, Period) "
         "VALUES (2, 1, 1, 3, 6.5, 100)",
         "The column InterestRate of the file's table dtMtgDetLoan holds \"6.5\" in row 3, which is not a number "
         "from 1 to 6.\nThe column Period of the file's table dtMtgDetLoan holds \"100\" in row 3, which is not a "
         "whole number from 1 to 99."},
        // A group's loan at up to 99.99 a year, for a month at least.
        {"INSERT INTO dtLoanGp (GroupCode, MtgNo, LoanNo, InstallmentNo, InterestRate, LoanPeriod) "
         "VALUES (2, 1, 1, 1, 100, 0)",
         "The column LoanPeriod of the file's table dtLoanGp holds \"0\" in row 1, which is not a whole number from 1 "
         "to 2147483647.\nThe column InterestRate of the file's table dtLoanGp holds \"100\" in row 1, which is not "
         "a number from 0 to 99.99."},
        // The opening meeting's count of the meetings that a member attended before.
        {"INSERT INTO dtMtgDet (GroupCode, MtgNo, Group_M_Code, ZeroMtgAttn) VALUES (2, 1, 1, -3)",
         "The column ZeroMtgAttn of the file's table dtMtgDet holds \"-3\" in row 1, which is not a whole number "
         "from 0 to 2147483647."},
        // Its box takes digits alone.
        {"UPDATE tblMstGp SET MnthCompSaving = 50.5 WHERE GroupCode = 1",
         "The column MnthCompSaving of the file's table tblMstGp holds \"50.5\" in row 1, which is not a whole "
         "number from 0 below 1000000000."},
    });

    // A balance of the group's cash, which the rules leave free, may stand below 0.
    importChanged(screen, "UPDATE dtMtg SET ClBal = -5, OpBal = 0 WHERE UID = 1");
    EXPECT_THAT(meetings(), ElementsAre("1|1|0|5", "1|2|3|300", "2|1|0|-5"));
}

TEST_F(ExportFileImport, AGroupOfAnAreaThatTheWorkareaDoesNotHoldIsRefused)
{
    const QString refused = "which the workarea does not hold, so nothing was imported. Please add the area under "
                            "Masters > Administrative, and import again.";
    refusedImports({
        {"UPDATE tblMstGp SET StateCode = 99 WHERE GroupCode = 1",
         "The file's table tblMstGp holds in row 1 the group Durga SHG Group One of StateCode 99, " + refused},
        {"UPDATE tblMstGp SET VillageCode = '999' WHERE GroupCode = 2",
         "The file's table tblMstGp holds in row 2 the group DURGA SHG Group Two of VillageCode 999, " + refused},
        // Neither as a panchayat, by which Group Entry lists the groups, nor as a cluster.
        {"UPDATE tblMstGp SET ClusterCode = '8' WHERE GroupCode = 2",
         "The file's table tblMstGp holds in row 2 the group DURGA SHG Group Two of ClusterCode 8, " + refused},
        {"UPDATE tblMstGp SET ClusterCode = NULL, PanchayatCode = '8' WHERE GroupCode = 2",
         "The file's table tblMstGp holds in row 2 the group DURGA SHG Group Two of PanchayatCode 8, " + refused},
        // The import copies none of the file's areas, so the group would sit in a village that no screen lists.
        {R"(UPDATE tblMstGp SET VillageCode = '999' WHERE GroupCode = 1;
            CREATE TABLE tblMst5Village (StateCode, DistrictCode, BlockCode, ClusterCode, PanchayatCode, VillCode,
                                         VillName);
            INSERT INTO tblMst5Village VALUES (20, '05', '012', '3', '3', '0999', 'New village'))",
         "The file's table tblMstGp holds in row 1 the group Durga SHG Group One of VillageCode 999, " + refused},
    });
}

TEST_F(ExportFileImport, TheOtherImportScreensGoByTheirOwnListsAndOverwriteNoMeeting)
{
    auto& screen = open<frmImportOnlineData>();
    control<TextBox>(screen, "TxtLocation")
        .setText(exportFileOf(exportFile + "UPDATE tblVillageExportInfo SET blockcode = 13"));
    control<PickList>(screen, "cmbDist").setOrAdd({"5", "Hill"});
    control<PickList>(screen, "cmbBlock").setOrAdd({"12", "North"});
    click(screen, "OptnAddUpdate1");
    screen.importAsExportFile();
    EXPECT_THAT(members(), ElementsAre("1|file|Sita", "2|file|Rani"));
    EXPECT_THAT(meetings(), ElementsAre("1|1|0|5", "1|2|3|300", "2|1|1|100"));
}

} // namespace

} // namespace vittaram
