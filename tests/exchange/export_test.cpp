#include "core/files.h"
#include "exchange/exchange_test.h"
#include "exchange/screens/export_screen.h"

namespace vittaram {

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The screen opens on 15 May to 15 June. Group 1 lies in district 05 and group 2 in district 06. Meeting 3 of group 1
/// was closed on the meeting screen alone, and stays open.
class Export : public ExchangeTest
{
protected:
    Export()
    {
        addMember(db, addGroup(db, addArea(db), "Asha"), "Rani", {{"loan_product", 1}, {"MobileNo", 98765}});
        addMember(db, 1, "Sita", {{"loan_product", 0}});
        const AreaPath other = addArea(db, {"20", "06", "01", "01", "201"}, {"Vendura", "Up/Down", "B", "P", "V"});
        addMember(db, addGroup(db, other, "Jyoti"), "Chanda", {{"loan_product", 1}});
        db.runScript(R"(
            INSERT INTO dtMtg (GroupCode, MtgNo, MtgDate, CreatedOn, Flag_Open, CloseFlag) VALUES
                (1, 1, '2024-04-10', '2024-06-15 09:30:00', 'C', 0), (1, 2, '2024-05-15', '2024-05-14 23:59:59', 'C', 0),
                (1, 3, '2024-06-15', '2024-06-15', 'O', 1), (2, 1, '2024-06-01', '2024-06-01', 'C', 0);
            INSERT INTO dtMtgDet (GroupCode, MtgNo, MtgDate, Group_M_Code, Sav_Comp)
                SELECT GroupCode, MtgNo, MtgDate, 1, 50.25 FROM dtMtg;
            INSERT INTO dtMtgDetLoan (GroupCode, MtgNo, MtgDate, Group_M_Code, InterestRate, Period)
                SELECT GroupCode, MtgNo, MtgDate, 1, 2, 10 FROM dtMtg;
            INSERT INTO dtLoanGpTxn (GroupCode, MtgNo, MtgDate) SELECT GroupCode, MtgNo, MtgDate FROM dtMtg;
            INSERT INTO Financial_Transactions (GroupCode, MtgNo, ClosingBalance) SELECT GroupCode, MtgNo, 7 FROM dtMtg)");
    }

    frmExportData& openWithFolder()
    {
        auto& screen = open<frmExportData>();
        desktop.expectPath(folder.path());
        click(screen, "cmdSelect");
        return screen;
    }

    /// The summary's last line names the file that was written.
    QString writtenTo(const QString& name) const
    {
        return "Saved in the file " + QDir::toNativeSeparators(folder.filePath(name));
    }

    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files); }
    QStringList inFile(const Sql& query)
    {
        Database file(folder.filePath(files().value(0)), {});
        return rowsOf(file, query);
    }
    QStringList marked() { return rows("SELECT GroupCode, MtgNo FROM dtMtg WHERE Export_Flag ORDER BY 1, 2"); }

    struct Refusal {
        int client;
        /// What changes in the books before the export.
        QString books;
        QString said;
    };

    /// Each export is refused, and writes and marks nothing.
    void expectRefusals(std::span<const Refusal> cases)
    {
        for (const auto& [client, books, said] : cases) {
            context.gClientID = client;
            db.runScript(books);
            auto& screen = openWithFolder();
            desktop.expectMessage(said);
            click(screen, "cmdExport");
            EXPECT_THAT(files(), IsEmpty());
            EXPECT_THAT(marked(), IsEmpty());
        }
    }
};

TEST_F(Export, Client1WritesMembersAndTheClosedMeetingsSavedInThePeriod)
{
    context.gClientID = 1;
    auto& screen = openWithFolder();
    EXPECT_FALSE(isShown(&control(screen, "chkGroups")));
    pick(screen, "cmbDist", "Amravan");
    desktop.expectMessage("Members : 1\nMeetings : 1\nMeetings Details : 1\nMembers Loan : 1\n"
                          "Members Loan Transactions : 0\nFinancial Transactions : 1\n"
                          "Financial Transactions Others : 0\nGroups Loan : 0\nGroups Loan Transactions : 1\n"
                          "Meetings left out, still open: 1 (Close Meeting in the group list closes a meeting)\n\n"
                          + writtenTo("VenduraAmravan20246151000.vrE"));
    click(screen, "cmdExport");

    EXPECT_THAT(files(), ElementsAre("VenduraAmravan20246151000.vrE"));
    EXPECT_THAT(inFile("SELECT name FROM sqlite_master WHERE name = 'tblMstGp' OR sql LIKE '%MobileNo%'"), IsEmpty());
    EXPECT_THAT(inFile("SELECT GroupCode, MtgNo, Sav_Comp FROM dtMtgDet"), ElementsAre("1|1|50.25"));
    EXPECT_THAT(inFile("SELECT * FROM TblGrpMtgHistory"), ElementsAre("20|05|01|02|101|1|1|3"));
    EXPECT_THAT(inFile("SELECT * FROM TblMstExportHistory"),
                ElementsAre("admin|2024-06-15|10:00:00|2024-05-15|2024-06-15|1|1|1|1|0|1|0|0|1"));
    EXPECT_THAT(inFile("SELECT ReleasedDate FROM VersionData"), ElementsAre("2016-06-15"));
    EXPECT_THAT(marked(), ElementsAre("1|1"));
}

TEST_F(Export, OtherClientsWriteGroupsAndEveryMeetingDatedInThePeriod)
{
    db.run("ALTER TABLE main.dtMtg ADD COLUMN AddedByUpgrade DEFAULT 4");
    auto& screen = openWithFolder();
    for (int run = 0; run < 2; ++run) {
        desktop.expectMessage("Groups Exported : 2\nMembers : 0\nMeetings Exported : 3\n\n"
                              + writtenTo("Vendura All20246151000.vrE"));
        click(screen, "cmdExport");
    }

    EXPECT_THAT(files(), ElementsAre("Vendura All20246151000.vrE"));
    EXPECT_EQ(inFile("SELECT * FROM tblMstGp ORDER BY GroupCode"), rows("SELECT * FROM tblMstGp"));
    EXPECT_THAT(inFile("SELECT DISTINCT AddedByUpgrade FROM dtMtg"), ElementsAre("4"));
    const QStringList meetings{"1|2", "1|3", "2|1"};
    EXPECT_EQ(marked(), meetings);
    for (const QString table : {"dtMtgDet", "dtMtgDetLoan", "dtLoanGpTxn", "Financial_Transactions"})
        EXPECT_EQ(inFile("SELECT GroupCode, MtgNo FROM " + table + " ORDER BY 1, 2"), meetings) << table;
}

TEST_F(Export, StaysInsideTheUsersScopeAndTheChosenFolder)
{
    context.gUserStateCode = "20";
    context.gUserDistCode = "06";
    context.gUserBlockCode = "99";
    desktop.expectPath(folder.path());
    desktop.expectMessage("Groups Exported : 0\nMembers : 0\nMeetings Exported : 0\n\n"
                          + writtenTo("VenduraUp_Down20246151000.vrE"));
    auto& screen = open<frmExportData>();
    click(screen, "cmdSelect");
    click(screen, "cmdExport");
    EXPECT_THAT(files(), ElementsAre("VenduraUp_Down20246151000.vrE"));

    context.gUserStateCode = "77";
    auto& stateless = openWithFolder();
    desktop.expectMessage("Sorry - No options available");
    click(stateless, "cmdExport");
    EXPECT_THAT(marked(), IsEmpty());
}

TEST_F(Export, BooksThatTheImportWouldRefuseAreNamedBeforeAnythingIsWrittenWithWhereToCorrectThem)
{
    const QString longName = QString(62, u'R');
    const QString start = "Nothing was exported, as the import of the file would refuse it: in the group ";
    const QString notANumber = "\", which is not a number from 0 below 1000000000. ";
    const QString inMeeting = "Group Meeting Entry (Meeting > Enter Data in Group Entry), under Members, ";
    // The group list offers Enter Data for a closed meeting once it is reopened.
    const QString inClosedMeeting =
        "Group Meeting Entry (Meeting > Reopen Meeting, then Enter Data, in Group Entry), under Members, ";
    const Refusal cases[] = {
        {1, "UPDATE tblMstGpMem SET MemberName = '" + longName + "' WHERE MemberName = 'Rani'",
         start + "Asha (code 1), member " + longName
             + " (number 1), MemberName holds a text of 62 characters, more than the 50 that its box takes. It is "
               "corrected in Group Entry, in the member's Name box, which takes a change only before the group's "
               "first meeting, so no screen of the program corrects it now."},
        {1,
         "UPDATE tblMstGpMem SET MemberName = 'Rani' WHERE GroupCode = 1 AND Group_M_Code = 1; "
         "UPDATE tblMstGpMem SET AadhaarNo = '1234567890123' WHERE GroupCode = 2",
         start
             + "Jyoti (code 2), member Chanda (number 1), AadhaarNo holds a text of 13 characters, more than the 12 "
               "that its box takes. Please correct it in Group Entry, in the member's Aadhaar No. box, and export "
               "again."},
        // Its box is captioned in the second language.
        {1,
         "UPDATE tblMstGpMem SET AadhaarNo = NULL WHERE GroupCode = 2; UPDATE tblMstGpMem SET MemberName_H = '"
             + QString(51, u'R') + "' WHERE GroupCode = 2",
         start
             + "Jyoti (code 2), member Chanda (number 1), MemberName_H holds a text of 51 characters, more than the 50 "
               "that its box takes. Please correct it in Group Entry, in the member's second-language name box, and "
               "export again."},
        {2, "UPDATE tblMstGp SET SHGCode = '123456789012345678901' WHERE GroupCode = 2",
         start
             + "Jyoti (code 2), SHGCode holds a text of 21 characters, more than the 20 that its box takes. Please "
               "correct it in Group Entry, in the group's SHG Code box, and export again."},
        // As imports before the check of areas left a group.
        {2, "UPDATE tblMstGp SET SHGCode = NULL; UPDATE tblMstGp SET VillageCode = '999' WHERE GroupCode = 2",
         start
             + "Jyoti (code 2), VillageCode 999 names an area that the workarea does not hold. Please add the area "
               "under Masters > Administrative, and export again."},
        {2,
         "UPDATE tblMstGp SET VillageCode = '201' WHERE GroupCode = 2; UPDATE dtMtgDet SET Sav_Comp = -5 WHERE GroupCode = 2",
         start + "Jyoti (code 2), member Chanda (number 1), meeting 1, Sav_Comp holds \"-5" + notANumber
             + "Please correct it in " + inClosedMeeting + "Comp. Saving Today, and export again."},
        {2, "UPDATE dtMtgDet SET Sav_Comp = 0, Sav_Vol = 10000000000 WHERE GroupCode = 2",
         start + "Jyoti (code 2), member Chanda (number 1), meeting 1, Sav_Vol holds \"10000000000" + notANumber
             + "Please correct it in " + inClosedMeeting + "Vol. Saving Today, and export again."},
        // Only the latest meeting, 3, of Asha can be changed.
        {2, "UPDATE dtMtgDet SET Sav_Vol = 0; UPDATE dtMtgDet SET Penalty = -1 WHERE GroupCode = 1 AND MtgNo = 2",
         start + "Asha (code 1), member Rani (number 1), meeting 2, Penalty holds \"-1" + notANumber
             + "It is corrected in " + inMeeting
             + "Penalty, which takes a change only in the group's latest meeting before it is exported, so no "
               "screen of the program corrects it now."},
        {2, "UPDATE dtMtgDet SET Penalty = 0; UPDATE dtMtgDet SET Penalty = -1 WHERE GroupCode = 1 AND MtgNo = 3",
         start + "Asha (code 1), member Rani (number 1), meeting 3, Penalty holds \"-1" + notANumber
             + "Please correct it in " + inMeeting + "Penalty, and export again."},
        // The program carries it from the meeting before.
        {2, "UPDATE dtMtgDet SET Penalty = 0; UPDATE dtMtgDet SET Sav_Comp_CB = -5 WHERE GroupCode = 1 AND MtgNo = 2",
         start + "Asha (code 1), member Rani (number 1), meeting 2, Sav_Comp_CB holds \"-5" + notANumber
             + "No screen of the program corrects that."},
        // A member's loan runs for as many months as its box takes in two digits.
        {2, "UPDATE dtMtgDet SET Sav_Comp_CB = 0; UPDATE dtMtgDetLoan SET Period = 100 WHERE GroupCode = 2",
         start + "Jyoti (code 2), member Chanda (number 1), meeting 1, Period holds \"100\", which is not a whole "
             + "number from 1 to 99. Please correct it in " + inClosedMeeting + "Loan Disbursement (Alt+2) Period, and "
             + "export again."},
    };
    expectRefusals(cases);
}

TEST_F(Export, RowsNamingWhatTheBooksDoNotHoldOrDatedAfterTodayAreNamedBeforeAnythingIsWritten)
{
    // As imports before the checks of references left them.
    const QString ghost =
        "INSERT INTO dtMtgDet (GroupCode, MtgNo, MtgDate, Group_M_Code) VALUES (2, 1, '2024-06-01', 9)";
    const QString start =
        "Nothing was exported, as the import of the file would refuse it: in the group Jyoti (code 2), ";
    // Only the latest meeting, which is closed, can be deleted.
    const QString deleteIt = "No box of the program corrects that, but Delete Meeting in Group Meeting Entry (Meeting "
                             "> Reopen Meeting, then Enter Data, in Group Entry) removes that meeting, the group's "
                             "latest, with all its rows, so that it can be generated and entered again; then export "
                             "again.";
    const Refusal cases[] = {
        {1, ghost,
         start
             + "meeting 1, dtMtgDet names in Group_M_Code member 9, which the workarea's table tblMstGpMem does not "
               "hold. "
             + deleteIt},
        {2,
         "DELETE FROM dtMtgDet WHERE Group_M_Code = 9; INSERT INTO dtMtgDetLoanTxn (GroupCode, MtgNo, MtgDate, "
         "Group_M_Code, Loan_Ref) VALUES (2, 1, '2024-06-01', 1, 7)",
         start
             + "member Chanda (number 1), meeting 1, dtMtgDetLoanTxn names in Loan_Ref loan 7, which the "
               "workarea's table dtMtgDetLoan does not hold. "
             + deleteIt},
        {2,
         "DELETE FROM dtMtgDetLoanTxn WHERE Loan_Ref = 7; INSERT INTO dtMtgDet (GroupCode, MtgNo, MtgDate, "
         "Group_M_Code) VALUES (2, 4, '2024-06-02', 1)",
         start
             + "member Chanda (number 1), meeting 4, dtMtgDet names in MtgNo meeting 4, which the workarea's table "
               "dtMtg does not hold. No screen of the program corrects that."},
        // A meeting's rows bear its date, and a group loan is taken by the day of the meeting that enters it.
        {1, "DELETE FROM dtMtgDet WHERE MtgNo = 4; UPDATE dtMtgDet SET MtgDate = '2024-06-20' WHERE GroupCode = 2",
         start + "member Chanda (number 1), meeting 1, MtgDate holds 20/06/2024, after today. " + deleteIt},
        {1,
         "UPDATE dtMtgDet SET MtgDate = '2024-06-01' WHERE GroupCode = 2; INSERT INTO dtLoanGp (GroupCode, LoanNo, "
         "InstallmentNo, MtgNo, MtgDate, LoanPeriod, Date_LoanTaken) VALUES (2, 1, 1, 1, '2024-06-01', 12, "
         "'2024-06-20')",
         start
             + "meeting 1, Date_LoanTaken holds 20/06/2024, after today. Please correct it in Group Meeting Entry "
               "(Meeting > Reopen Meeting, then Enter Data, in Group Entry), under Loans Received (Alt+3), Date Loan "
               "Taken, and export again."},
        {1,
         "DELETE FROM dtLoanGp WHERE GroupCode = 2; INSERT INTO dtMtg (GroupCode, MtgNo, MtgDate, CreatedOn, Flag_Open) "
         "VALUES (2, 2, '2024-06-20', '2024-06-15', 'C'); INSERT INTO dtMtgDet (GroupCode, MtgNo, MtgDate, "
         "Group_M_Code) VALUES (2, 2, '2024-06-20', 1)",
         start + "meeting 2, MtgDate holds 20/06/2024, after today. " + deleteIt},
    };
    expectRefusals(cases);

    // Where the file brings no register, its rows rely on the register of the workarea that imports it.
    db.runScript(
        "DELETE FROM dtMtg WHERE date(MtgDate) > '2024-06-15'; DELETE FROM dtMtgDet WHERE MtgNo = 2 AND GroupCode = 2; "
        + ghost);
    context.gClientID = 2;
    auto& screen = openWithFolder();
    desktop.expectMessage("Groups Exported : 2\nMembers : 0\nMeetings Exported : 3\n\n"
                          + writtenTo("Vendura All20246151000.vrE"));
    click(screen, "cmdExport");
    EXPECT_THAT(inFile("SELECT Group_M_Code FROM dtMtgDet WHERE GroupCode = 2"), ElementsAre("1", "9"));
}

TEST_F(Export, RowsDatedAfterTodayAreNamedBeforeAnythingIsWrittenAsTheImportWouldRefuseThem)
{
    const QString start =
        "Nothing was exported, as the import of the file would refuse it: in the group Jyoti (code 2), ";
    const Refusal cases[] = {
        {2,
         "UPDATE dtMtgDet SET MtgDate = '2024-06-01'; INSERT INTO dtLoanGp (GroupCode, LoanNo, InstallmentNo, MtgNo, "
         "LoanPeriod, MtgDate, Date_LoanTaken) VALUES (2, 1, 1, 1, 12, '2024-06-01', '2024-06-16 00:00:00')",
         start
             + "meeting 1, Date_LoanTaken holds 16/06/2024, after today. Please correct it in Group Meeting Entry "
               "(Meeting > Reopen Meeting, then Enter Data, in Group Entry), under Loans Received (Alt+3), Date Loan "
               "Taken, and export again."},
    };
    expectRefusals(cases);

    // A loan taken today, in a form with the time of day, is no loan after today, and its cheque is realised later.
    db.run("UPDATE dtLoanGp SET Date_LoanTaken = '2024-06-15 10:00:00', Date_Realisation = '2024-06-22'");
    auto& screen = openWithFolder();
    desktop.expectMessage("Groups Exported : 2\nMembers : 0\nMeetings Exported : 3\n\n"
                          + writtenTo("Vendura All20246151000.vrE"));
    click(screen, "cmdExport");
    EXPECT_THAT(inFile("SELECT Date_LoanTaken, Date_Realisation FROM dtLoanGp"),
                ElementsAre("2024-06-15 10:00:00|2024-06-22"));
}

TEST_F(Export, AFailureLeavesNoFileAndMarksNoMeeting)
{
    auto& screen = openWithFolder();
    const auto expectFailure = [&](const QString& message) {
        desktop.expectMessage(message);
        click(screen, "cmdExport");
        EXPECT_THAT(files(), IsEmpty());
        EXPECT_THAT(marked(), IsEmpty());
    };
    db.runScript("CREATE TEMP TRIGGER refuse AFTER UPDATE ON dtMtg WHEN new.GroupCode = 2 "
                 "BEGIN SELECT RAISE(FAIL, 'no'); END");
    expectFailure("The record cannot be saved…");
    Database(context.folder.exportTemplate(2), {}).run("DROP TABLE dtLoanGpTxn");
    expectFailure("Database error…");
    QFile::remove(context.folder.exportTemplate(2));
    expectFailure("The file …");
}

TEST_F(Export, TheNextExportRemovesTheDraftThatAKilledOneLeft)
{
    for (const char* name : {"Vendura20246141000.vrE.new", "notes.txt"})
        writePrivateFile(folder.filePath(name), "left");
    auto& screen = openWithFolder();
    desktop.expectMessage("…");
    click(screen, "cmdExport");
    EXPECT_THAT(files(), ElementsAre("notes.txt", "Vendura All20246151000.vrE"));
}

TEST_F(Export, TheFolderDialogSaysWhatItIsForAndTheBoxShowsTheFileWritten)
{
    auto& screen = open<frmExportData>();
    desktop.expectPath(std::nullopt);
    click(screen, "cmdSelect");
    EXPECT_EQ(textOf(screen, "TxtLocation"), "");
    desktop.expectPath(folder.path());
    click(screen, "cmdSelect");
    desktop.expectPath(std::nullopt);
    click(screen, "cmdSelect");
    ASSERT_EQ(desktop.fileRequests.size(), 3);
    EXPECT_EQ(desktop.fileRequests[0].title, "Choose the folder for the export file");
    EXPECT_EQ(desktop.fileRequests[0].path, QDir::homePath());
    // A second choice starts where the first ended, and a cancel keeps that.
    EXPECT_EQ(desktop.fileRequests[2].path, folder.path());
    const QString proposed = QDir::toNativeSeparators(folder.filePath("Vendura All20246151000.vrE"));
    EXPECT_EQ(textOf(screen, "TxtLocation"), proposed);

    // Each export is written under the time at which it is made, and the box then shows that file.
    context.clock = Clock::fixedAt({{2024, 6, 15}, {10, 5, 30}});
    desktop.expectMessage("Groups Exported : 2\nMembers : 0\nMeetings Exported : 3\n\n"
                          + writtenTo("Vendura All202461510530.vrE"));
    click(screen, "cmdExport");
    EXPECT_THAT(files(), ElementsAre("Vendura All202461510530.vrE"));
    EXPECT_EQ(textOf(screen, "TxtLocation"), QDir::toNativeSeparators(folder.filePath(files().value(0))));
    EXPECT_EQ(control(screen, "TxtLocation").toolTip(), textOf(screen, "TxtLocation"));
}

TEST_F(Export, ChecksItsDatesAndFolder)
{
    auto& screen = open<frmExportData>();
    desktop.expectMessage("Select path");
    click(screen, "cmdExport");

    const std::pair<const char*, const char*> refused[] = {
        {"16/06/2024", "From Date is entered as beyond current date."},
        {"15/06/2024", "Please ensure that From date is prior to the To date"}};
    for (const auto& [date, message] : refused) {
        type(screen, "dtFrom", date);
        desktop.expectMessage(message);
        press(screen, Qt::Key_Tab);
        EXPECT_EQ(focusName(screen), "dtFrom");
    }
    type(screen, "dtFrom", "14/06/2024");
    press(screen, Qt::Key_Tab);
    EXPECT_EQ(textOf(screen, "dtFrom"), "14 Jun , 2024");
    // What is left when the day is corrected in place.
    type(screen, "dtFrom", "1 Jun , 2024");
    press(screen, Qt::Key_Tab);
    EXPECT_EQ(textOf(screen, "dtFrom"), "01 Jun , 2024");

    context.gViewOnly = true;
    EXPECT_FALSE(control(open<frmExportData>(), "cmdExport").isEnabled());
}

} // namespace

} // namespace vittaram
