#include "app/main_window.h"
#include "exchange/export.h"
#include "exchange/screens/export_file_import_screen.h"
#include "exchange/screens/online_import_screen.h"
#include "exchange/tables.h"
#include "groups/group_record.h"
#include "sample/sample.h"
#include "support/screen_test.h"

namespace vittaram {

namespace {

/// The tables that an export file brings, with the columns that stay in their workarea or are its own numbering.
const std::pair<const char*, QStringList> broughtTables[] = {
    {"tblMstGp", {}},          {"tblMstGpMem", localMemberColumns() + QStringList("UID")},
    {"dtMtg", {"UID"}},        {"dtMtgDet", {"UID"}},
    {"dtMtgDetLoan", {"UID"}}, {"dtMtgDetLoanTxn", {"UID"}},
    {"dtLoanGp", {"UID"}},     {"dtLoanGpTxn", {"UID"}},
};

class ExchangeRoundTrip : public ScreenTest
{
protected:
    /// Every row of the tables that an export file brings, its group named, as the workarea that imports the file
    /// numbers its groups afresh.
    QStringList broughtRows()
    {
        QStringList all;
        for (const auto& [table, leftOut] : broughtTables) {
            QStringList columns = without(db.columnsOf(table), leftOut);
            std::ranges::transform(columns, columns.begin(), [](const QString& column) {
                return column == "GroupCode"
                           ? QString("(SELECT Group_Name FROM main.tblMstGp g WHERE g.GroupCode = x.GroupCode)")
                           : "x." + quotedName(column);
            });
            for (const Row& row : db.query("SELECT " + columns.join(", ") + " FROM main." + table + " x")) {
                QStringList values;
                for (const Value& value : row.values())
                    values += value.isNull() ? "Null" : value.toText();
                all += QString(table) + ": " + values.join('|');
            }
        }
        all.sort();
        return all;
    }

    /// Adds to an export file what the export leaves to the office that sends it: what it holds, for which district,
    /// the groups' keys between installations and, as the program writes none for this client, the members.
    void completeAsTheOfficeWould(const QString& path)
    {
        const Attachment file(db, path, "office");
        QStringList members = db.columnsOf("tblMstGpMem", "office");
        std::ranges::transform(members, members.begin(), quotedName);
        db.run("INSERT INTO office.tblMstGpMem (" + members.join(", ") + ") SELECT " + members.join(", ")
               + " FROM main.tblMstGpMem");
        db.runScript(R"(
            CREATE TABLE office.tblExportInfo (a, b, c, d, Content);
            INSERT INTO office.tblExportInfo (Content) VALUES ('Group'), ('GroupMeeting');
            CREATE TABLE office.tblVillageExportInfo (ExportLevel, districtcode, blockcode, clustercode);
            ALTER TABLE office.tblMstGp ADD GroupCodeOffline;
            UPDATE office.tblMstGp SET GroupCodeOffline = GroupCode;
            CREATE TABLE office.tblGpFundingAgency (GroupCode, FundingAgency, Date);
            CREATE TABLE office.tblSHGGrading (GroupCode, GradingYear, GradingMonth);
            CREATE TABLE office.tblTimeSeries (GroupCode, Date))");
        db.run("INSERT INTO office.tblVillageExportInfo VALUES ('D', ?, NULL, NULL)",
               db.scalar<QString>("SELECT DistrictCode FROM main.tblMstGp ORDER BY GroupCode LIMIT 1"));
    }

    /// Leaves the workarea as a new one is, its areas aside, which the control database holds.
    void emptyTheBooks()
    {
        for (const QString& table : db.column<QString>("SELECT name FROM main.sqlite_master WHERE type = 'table' "
                                                       "AND name NOT LIKE 'sqlite%'")) {
            if (hasName(db.columnsOf(table, "main"), "GroupCode"))
                db.run("DELETE FROM main." + quotedName(table));
        }
    }

    /// Exports all that the books hold, and imports the file, as the office completes it, into a new workarea.
    void expectTheBooksBackAsTheyWere()
    {
        const QStringList books = broughtRows();
        const QTemporaryDir exported;
        const QString path =
            PrepareExportFile(context, {.folder = exported.path(), .period = {{1960, 1, 1}, {2099, 12, 31}}}).path;
        completeAsTheOfficeWould(path);
        emptyTheBooks();
        ASSERT_TRUE(broughtRows().isEmpty());

        auto& screen = open<frmImportData>();
        desktop.expectPath(path);
        click(screen, "cmdSelect");
        click(screen, "cmdImport");
        EXPECT_EQ(control<QStatusBar>(screen, "StatusBar1").currentMessage(), "Data Imported Successfully ");
        EXPECT_EQ(broughtRows(), books);
    }
};

TEST_F(ExchangeRoundTrip, EverythingTheSampleBooksHoldIsExportedAndImportedIntoANewWorkareaAsItWas)
{
    fillSample(context, {3, 6, 14});
    const QStringList books = broughtRows();
    for (const auto& [table, leftOut] : broughtTables)
        EXPECT_FALSE(books.filter(QRegularExpression(QString("^") + table + ": ")).isEmpty()) << table << books.size();
    expectTheBooksBackAsTheyWere();
}

TEST_F(ExchangeRoundTrip, BooksWhoseAreasCameFromTheOnlineSystemAreExportedAndImportedAsTheyWere)
{
    const QString source = SAMPLES_FOLDER "/online.mdb";
    if (!QFile::exists(source))
        GTEST_SKIP() << "The sample sources are not in " SAMPLES_FOLDER;
    context.clock = Clock::fixedAt(QDate(2024, 8, 1).startOfDay());
    auto& importer = open<frmImportOnlineData>();
    desktop.expectPath(source);
    click(importer, "cmdSelect");
    desktop.expectMessage("…");
    click(importer, "cmdImport");
    // The online system's clusters are the workarea's panchayats; its villages belong to no cluster.
    ASSERT_EQ(db.scalar<int>("SELECT count(*) FROM tblMst4Cluster"), 0);
    // An export file holds one district.
    ASSERT_GT(db.scalar<int>("SELECT count(*) FROM tblMstGp WHERE DistrictCode = '05'"), 0);
    for (const int group : db.column<int>("SELECT GroupCode FROM tblMstGp WHERE DistrictCode <> '05'"))
        deleteGroup(db, group);

    // A group that Group Entry saves in one of those villages.
    const Row village = db.first("SELECT * FROM tblMst5Village ORDER BY rowid").value();
    const AreaPath area{village.text("StateCode"), village.text("DistrictCode"), village.text("BlockCode"),
                        village.text("PanchayatCode"), village.text("VillCode")};
    ASSERT_TRUE(std::holds_alternative<SavedGroup>(saveGroupRecord(
        context, {.area = area, .columns = {{"Group_Name", "Lakshmi"}, {"Group_FormationDt", QDate(2024, 1, 1)}}})));
    expectTheBooksBackAsTheyWere();
}

TEST_F(ExchangeRoundTrip, AMeetingThatTheExportRefusesAndNoBoxCorrectsIsDeletedAsItsRefusalSays)
{
    fillSample(context, {1, 3, 4});
    const Row latest = db.first("SELECT * FROM dtMtg ORDER BY MtgNo DESC LIMIT 1").value();
    ASSERT_EQ(latest.text("Flag_Open"), "C");
    const QString later = context.clock.today().addDays(3).toString(Qt::ISODate);
    db.run("UPDATE dtMtg SET MtgDate = ? WHERE MtgNo = ?", later, latest["MtgNo"]);
    const QTemporaryDir exported;
    const ExportRequest request{.folder = exported.path(), .period = {{1960, 1, 1}, {2099, 12, 31}}};
    try {
        PrepareExportFile(context, request);
        ADD_FAILURE() << "exported";
    } catch (const Error& error) {
        EXPECT_THAT(error.message().toStdString(),
                    testing::EndsWith("after today. No box of the program corrects that, but Delete Meeting in Group "
                                      "Meeting Entry (Meeting > Reopen Meeting, then Enter Data, in Group Entry) "
                                      "removes that meeting, the group's latest, with all its rows, so that it can be "
                                      "generated and entered again; then export again."));
    }

    frmMain window{host()};
    window.showOpenWorkarea();
    present(window);
    desktop.expectScreen("frmMasterGroup", [&](Screen& groups) {
        clickCell(groups, "grdgroup", 0);
        desktop.expectMenu("Reopen Meeting");
        desktop.expectMessage("Confirm Reopening of meeting#…", Answer::Yes);
        desktop.expectMessage("Meeting reopened successfully");
        rightClick(groups, "grdgroup");
        desktop.expectMenu("Enter Data");
        desktop.expectScreen("frmGpMeeting", [&](Screen& meeting) {
            desktop.expectMessage("Are you sure to delete Meeting No:" + latest.text("MtgNo"), Answer::Yes);
            desktop.expectMessage("Meeting No:" + latest.text("MtgNo") + " deleted Successfully");
            click(meeting, "Del_meeting");
        });
        rightClick(groups, "grdgroup");
    });
    click(window, "mnuGp");
    EXPECT_FALSE(db.exists("SELECT 1 FROM dtMtg WHERE MtgNo = ?", latest["MtgNo"]));
    EXPECT_NO_THROW(PrepareExportFile(context, request));
}

} // namespace

} // namespace vittaram
