#include "app/application.h"
#include "meetings/entry/screens/member_columns.h"
#include "support/screen_test.h"
#include "support/sheet_checks.h"

namespace vittaram {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Entries = std::vector<std::pair<QString, QString>>;

/// A new user on a new installation, who has nothing but the main window's menus.
class FirstDay : public ScreenTest
{
protected:
    using ScreenTest::ScreenTest;

    void logIn()
    {
        application.reset();
        db.close();
        application.emplace(context, desktop).Main();
        type(application->login(), "txtPassword", TestInstallation::adminPassword);
        press(application->login(), Qt::Key_Return);
    }

    void on(const QString& item, const QString& screen, std::function<void(Screen&)> script)
    {
        desktop.expectScreen(screen, std::move(script));
        click(application->mainWindow(), item);
    }

    /// Types into the boxes and picks from the lists.
    static void fill(Screen& screen, const Entries& entries)
    {
        for (const auto& [name, text] : entries)
            (qobject_cast<PickList*>(&control(screen, name)) ? pick : type)(screen, name, text);
    }

    void finish(Screen& screen, const QString& button, const QString& message)
    {
        desktop.expectMessage(message);
        click(screen, button);
    }

    void enterAreas()
    {
        const std::pair<QString, Entries> levels[] = {
            {"DataGrid2", {{"txtDistrictCd", "05"}, {"txtDistrictNm", district}}},
            {"DataGrid3", {{"txtBlockCd", "01"}, {"txtBlockNm", block}}},
            {"DataGrid4", {{"txtPanchayatCd", "02"}, {"txtPanchayatNm", panchayat}}},
            {"DataGrid5",
             {{"txtVillCd", "101"}, {"txtVillNm", village}, {"txtCensus", "1"}, {"txtContactPerson", "Ravi"}}},
        };
        on("mnuMstAdmin", "frmMastAdmDiv", [&](Screen& browser) {
            for (const auto& level : levels) {
                desktop.expectScreen("frmAdminPopUp", [&](Screen& record) {
                    click(record, "cmdAdd");
                    fill(record, level.second);
                    finish(record, "cmdSave", "…");
                });
                doubleClickCell(browser, level.first, -1);
            }
        });
    }

    void enterGroup(Screen& groups)
    {
        desktop.expectScreen("frmMasterGroupSel", [](Screen& picker) { click(picker, "cmdOK"); });
        click(groups, "cmdAdd");
        fill(groups, {{"GrName", "Lakshmi"},
                      {"formDTPicker", "01012024"},
                      {"TextCompSaving", "50"},
                      {"cmbMode", "New"},
                      {"cmbW", "Monday"},
                      {"cmbBank", "Commercial Bank"},
                      {"txtAcno", "42"},
                      {"txtIFSCCode", "COMB0001"},
                      {"cmbActivity", "Dairy"},
                      {"txtIntrstRate", "2"}});
        finish(groups, "cmdSave", "Record Saved Successfully");

        for (const char* name : {"Asha", "Bina"}) {
            click(groups, "cmdAddMember");
            fill(groups, {{"txtMemberName", name},
                          {"txtFatherName", "Ram"},
                          {"cmbGender", "Female"},
                          {"cmbEdu", "Middle"},
                          {"dtpDOB", "01011990"},
                          {"cmbBPL", "No"},
                          {"cmbSocialCat", "ST"},
                          {"cmbWellbeing", "Poor"}});
            finish(groups, "cmdSaveMember", "Record Successfully Saved..");
        }
    }

    /// Generates a meeting, enters it and closes it.
    void holdMeeting(Screen& groups, const Entries& generation, const std::function<void(Screen&)>& enter,
                     const QString& closingCash)
    {
        desktop.expectMenu("Generate Meeting");
        desktop.expectScreen("frmMtgGenerate", [&](Screen& generator) {
            fill(generator, generation);
            desktop.expectMessage("Meeting Record Generated Successfully…");
            desktop.expectScreen("frmGpMeeting", [&](Screen& meeting) {
                enter(meeting);
                finish(meeting, "cmdSave", "Data added successfully");
                EXPECT_EQ(textOf(meeting, "cb_04"), closingCash);
                click(meeting, "cmdQuit");
            });
            click(generator, "cmdGenerateOpen");
        });
        rightClick(groups, "grdgroup");

        desktop.expectMenu("Close Meeting");
        desktop.expectMessage("Confirm closure of meeting#…", Answer::Yes);
        desktop.expectMessage("Meeting closed successfully");
        rightClick(groups, "grdgroup");
    }

    void throughDialog(Screen& meeting, const QString& grid, int row, int column, const QString& dialog,
                       const Entries& entries, const QString& button = "cmdSave", const QString& message = {})
    {
        desktop.expectScreen(dialog, [&](Screen& opened) {
            fill(opened, entries);
            if (!message.isEmpty())
                desktop.expectMessage(message);
            click(opened, button);
            EXPECT_TRUE(opened.isClosed()) << dialog;
        });
        clickCell(meeting, grid, row, column);
    }

    void holdThreeMeetings(Screen& groups)
    {
        const auto bringIn = [](Screen& meeting) {
            for (const int member : {0, 1}) {
                for (const auto& [column, text] :
                     {std::pair{memberColumn::Attendance, "12"}, {memberColumn::Compulsory, "600"}}) {
                    clickCell(meeting, "grdMem", member, column);
                    typeKeys(meeting, text);
                    press(meeting, Qt::Key_Return);
                }
            }
        };
        const auto borrowAndLend = [this](Screen& meeting) {
            throughDialog(meeting, "grdNewLoan", 0, -1, "frmPopUpNewLoan",
                          {{"txtAmtApp", "5000"},
                           {"txtDrawingLimit", "5000"},
                           {"txtPeriod", "10"},
                           {"txtInrstRate", "12"},
                           {"cmbModePayment", "Cash"},
                           {"txtAmt", "5000"}});
            throughDialog(
                meeting, "grdMem", 1, memberColumn::Borrowed, "frmPopLoanDisbursGrdMem",
                {{"cmbPurpose1", "Livestock"}, {"txtAmt1", "2000"}, {"txtPeriod1", "10"}, {"txtInrstRate1", "2"}});
        };
        const auto repay = [this](Screen& meeting) {
            throughDialog(meeting, "grdMem", 1, memberColumn::Repaid, "frmPopUpGroupMem",
                          {{"txtAmt1", "200"}, {"txtint1", "10.25"}}, "cmdTrans", "Transfer successful");
            throughDialog(meeting, "grdLoanRePmt", 0, -1, "frmPopUpLoanPmt",
                          {{"cmbMode", "Cash"}, {"txtPAmt", "500"}, {"txtIAmt", "50"}});
        };
        holdMeeting(groups, {{"cmbmtgDt", "06052024"}, {"txtMtgNo", "0"}, {"txtTotalMeeting", "12"}}, bringIn, "1200");
        holdMeeting(groups, {}, borrowAndLend, "4300");
        holdMeeting(groups, {}, repay, "4060.25");
    }

    /// Everything that the last report shows, cell by cell.
    QStringList lastReport()
    {
        EXPECT_THAT(recalculationDifferences(desktop.workbooks.back()), IsEmpty());
        return shownRows(desktop.workbooks.back().sheet()).join(u'|').split(u'|');
    }

    static QString odd(const QString& name) { return R"(=देव &G ")" + name + R"(" 5%1/it's)"; }

    const QString district = odd("Sonapur");
    const QString block = odd("Amarpur");
    const QString panchayat = odd("Haripur");
    const QString village = odd("Gaon");
    std::optional<Application> application;
    const QTemporaryDir outside;
};

class FirstDayOfClient1 : public FirstDay
{
protected:
    FirstDayOfClient1()
        : FirstDay(1)
    {
    }
};

} // namespace

TEST_F(FirstDay, FromAnEmptyInstallationToTheReportsAndBackAgain)
{
    logIn();
    enterAreas();
    on("mnuGp", "frmMasterGroup", [this](Screen& groups) {
        enterGroup(groups);
        holdThreeMeetings(groups);
    });
    ASSERT_FALSE(HasFailure());

    on("mnuSHGGrading", "frmSHGGrading",
       [this](Screen& grading) { finish(grading, "cmdGenerateGrading", "SHG Grading generated"); });
    // What the opening meeting brought in is no saving, loan or meeting of May.
    const Row may = db.first("SELECT * FROM tblSHGGrading WHERE GradingMonth = 5").value();
    EXPECT_EQ(may.integer("NoofMeetingsActual"), 2);
    EXPECT_EQ(may.money("RegularSavingsActual"), 200_rs);
    EXPECT_EQ(may.money("InterLoaning"), 2000_rs);

    on("mnuAccTB", "frmAccountingReports", [this](Screen& accounts) {
        control<QSpinBox>(accounts, "UpDown1").setValue(2024);
        for (const char* statement : {"OpTrialBalance", "OpCashBook"}) {
            click(accounts, statement);
            click(accounts, "cmdReport");
            EXPECT_THAT(lastReport(), Contains("4060.25")) << statement;
        }
    });
    on("mnuAdditional", "frmReports", [this](Screen& reports) {
        click(reports, "OpMemLoanOS");
        type(reports, "dtFrom", "01042024");
        click(reports, "cmdReport");
        EXPECT_THAT(lastReport(),
                    testing::IsSupersetOf({district, block, panchayat, village, QString("Bina"), QString("1800")}));
    });

    on("mnuExportData", "frmExportData", [this](Screen& exporter) {
        desktop.expectPath(outside.path());
        click(exporter, "cmdSelect");
        finish(exporter, "cmdExport", "Groups…");
        const QStringList written = QDir(outside.path()).entryList({"*.vrE"});
        ASSERT_EQ(written.size(), 1);
        const QString file = QDir::toNativeSeparators(outside.filePath(written.front()));
        EXPECT_TRUE(desktop.lastMessage().text.endsWith("Saved in the file " + file));
        EXPECT_EQ(textOf(exporter, "TxtLocation"), file);
    });
    desktop.expectPath(outside.filePath("backup.vrd"));
    desktop.expectMessage("…");
    click(application->mainWindow(), "mnuUtilBU");
    click(application->mainWindow(), "mnuQuit");
    EXPECT_TRUE(desktop.ended);
    EXPECT_EQ(QDir(outside.path()).entryList({"*.vrE"}).size(), 1);
    EXPECT_EQ(Database(outside.filePath("backup.vrd"), context.gDbPassword).scalar<int>("SELECT count(*) FROM dtMtg"),
              3);

    logIn();
    on("mnuGp", "frmMasterGroup", [this](Screen& groups) {
        EXPECT_THAT(rowOf(groups, "grdgroup", 0), testing::IsSupersetOf({village, QString("Lakshmi"), QString("14")}));
    });
}

TEST_F(FirstDayOfClient1, AnImportedGroupGoesOnWithItsNextMeeting)
{
    const QString source = SAMPLES_FOLDER "/online.mdb";
    if (!QFile::exists(source))
        GTEST_SKIP() << "The sample sources are not in " SAMPLES_FOLDER;
    context.clock = Clock::fixedAt(QDate(2024, 8, 1).startOfDay());

    logIn();
    on("mnuImportOnlineData", "frmImportOnlineData", [&](Screen& importer) {
        desktop.expectPath(source);
        click(importer, "cmdSelect");
        finish(importer, "cmdImport", "…");
    });
    on("mnuGp", "frmMasterGroup", [this](Screen& groups) {
        clickCell(groups, "grdgroup", static_cast<int>(columnOf(groups, "grdgroup", 0).indexOf("101")));
        desktop.expectMenu("Generate Meeting");
        desktop.expectScreen("frmMtgGenerate", [this](Screen& generator) {
            finish(generator, "cmdGenerate", "Meeting Record Generated Successfully ");
        });
        rightClick(groups, "grdgroup");
    });
    EXPECT_EQ(db.scalar<Money>("SELECT OpBal FROM dtMtg WHERE GroupCode = 101 AND MtgNo = 4"), 12809_rs);
    EXPECT_THAT(
        db.column<Money>("SELECT Loan1_OB FROM dtMtgDet WHERE GroupCode = 101 AND MtgNo = 4 ORDER BY Group_M_Code"),
        ElementsAre(100_rs, 0_rs, 0_rs));
}

} // namespace vittaram
