#include "reports/accounting/screens/accounting_reports_screen.h"
#include "reports/accounting/screens/day_book_screen.h"
#include "support/screen_test.h"
#include "support/sheet_checks.h"

namespace vittaram {

using testing::ElementsAre;
using testing::IsEmpty;

class AccountingScreens : public ScreenTest
{
protected:
    void addGroupThatMet(const QString& name)
    {
        db.insert("dtMtg", {{"GroupCode", addGroup(db, village, name)}, {"MtgDate", QDate(2012, 4, 1)}});
    }

    QStringList sheetNames() const
    {
        QStringList names;
        for (int index = 0; index < desktop.workbooks.back().sheetCount(); ++index)
            names << desktop.workbooks.back().sheet(index).name();
        return names;
    }

    const Sheet& lastSheet() const { return desktop.workbooks.back().sheet(); }

    const AreaPath village = addArea(db);
};

TEST_F(AccountingScreens, EachGroupThatHasMetGetsASheet)
{
    addGroup(db, village, "Never met");
    addGroupThatMet("Uma [2]: the women of Devgaon");
    addGroupThatMet("'Asha'");
    auto& screen = open<frmAccountingReports>();
    EXPECT_THAT(entriesOf(screen, "cmbGroup"), ElementsAre(" All", "'Asha'", "Uma [2]: the women of Devgaon"));

    click(screen, "cmdReport");
    EXPECT_THAT(shownRows(lastSheet()), IsEmpty());

    const std::pair<const char*, QString> titles[] = {
        {"opMemPassbook", ""},
        {"OpTrialBalance", "Closing Trial Balance for the year:2011-2012"},
        {"OpCashBook", "Cash Book for the year:2011-2012"},
        {"opBankBook", "Bank Book for the year:2011-2012"},
        {"opMemBal", "Member Balance for the year:2011-2012"}};
    for (const auto& [option, title] : titles) {
        click(screen, option);
        click(screen, "cmdReport");
        EXPECT_EQ(shownCell(lastSheet(), "A2"), title);
        EXPECT_THAT(sheetNames(), ElementsAre("_Asha'1", "Uma _2__ the women o2", "Sheet3"));
    }

    pick(screen, "cmbGroup", "Uma [2]: the women of Devgaon");
    control(screen, "UpDown1").setFocus();
    press(screen, Qt::Key_Up);
    EXPECT_EQ(textOf(screen, "txtYear"), "2012-2013");
    click(screen, "cmdReport");
    EXPECT_THAT(sheetNames(), ElementsAre("Uma _2__ the women o1", "Sheet2"));
    EXPECT_EQ(shownCell(lastSheet(), "A2"), "Member Balance for the year:2012-2013");
}

TEST_F(AccountingScreens, ACashBookOverAReceiptThatIsNoNumberNamesItAndIsNotMade)
{
    // As an outside edit or a damaged copy leaves it: the receipt would be left out, and the balances run short of it.
    const int group = addGroup(db, village, "Uma", {{"GroupCode", 102}});
    for (const int meeting : {1, 2, 3})
        db.insert("dtMtg", {{"GroupCode", group}, {"MtgNo", meeting}, {"MtgDate", QDate(2011, 4 + meeting, 1)}});
    for (const Value& receipt : {Value(9.0), Value("lots")}) {
        db.insert("Financial_Transactions_Oth", {{"GroupCode", group},
                                                 {"MtgNo", 2},
                                                 {"Type", "OR"},
                                                 {"AUID", 22},
                                                 {"Deposit_Receipt", receipt},
                                                 {"TransDate", QDate(2011, 6, 1)}});
    }
    auto& screen = open<frmAccountingReports>();
    click(screen, "OpCashBook");
    desktop.expectMessage("The report was not made: a figure of the books is no number, and would be counted as 0. "
                          "Please correct it on the screen of its meeting:\n"
                          "group 102, meeting 2: Deposit_Receipt of Financial_Transactions_Oth is \"lots\"");
    click(screen, "cmdReport");
    EXPECT_THAT(desktop.workbooks, IsEmpty());
}

TEST_F(AccountingScreens, AMemberBalanceOverALoanFigureThatIsNoNumberNamesItAndIsNotMade)
{
    // The interest that a flat loan still owes is worked out from what the member's row holds of it.
    const int group = addGroup(db, village, "Uma", {{"GroupCode", 103}});
    const auto add = [&](const char* table, Fields fields) {
        db.insert(table, fields += {{"GroupCode", group}, {"MtgNo", 2}, {"MtgDate", QDate(2011, 6, 1)}});
    };
    add("dtMtg", {});
    add("dtMtgDetLoan",
        {{"Group_M_Code", 1}, {"LoanNo", 1}, {"LoanType", "Flat"}, {"Amount", 100}, {"InterestRate", 2}});
    add("dtMtgDet", {{"Group_M_Code", 1}, {"MemberName", "Asha"}, {"Loan1_No", 1}, {"Loan1_int_CB", "lots"}});
    auto& screen = open<frmAccountingReports>();
    click(screen, "opMemBal");
    desktop.expectMessage("The report was not made: a figure of the books is no number, and would be counted as 0. "
                          "Please correct it on the screen of its meeting:\n"
                          "group 103, meeting 2, member 1: Loan1_int_CB of dtMtgDet is \"lots\"");
    click(screen, "cmdReport");
    EXPECT_THAT(desktop.workbooks, IsEmpty());
}

TEST_F(AccountingScreens, NothingIsReportedWithoutAVillageOrItsMeetings)
{
    addGroup(db, village, "Never met");
    db.run("INSERT INTO tblMst2District VALUES (20, '06', 'Without blocks')");
    auto& screen = open<frmAccountingReports>();
    desktop.expectMessage("No data for display");
    click(screen, "cmdReport");
    click(screen, "cmbDistNext");
    click(screen, "cmdReport");
    EXPECT_EQ(desktop.workbooks.size(), 0);
}

TEST_F(AccountingScreens, TheHiddenStatementsComeBeforeTheRunsEmptyWorkbook)
{
    addGroupThatMet("Uma");
    auto& screen = open<frmAccountingReports>();
    const auto run = [&](const char* option) {
        auto& button = control<QRadioButton>(screen, option);
        EXPECT_FALSE(button.isVisible());
        button.setChecked(true);
        desktop.workbooks.clear();
        click(screen, "cmdReport");
        QStringList titles;
        for (const Workbook& workbook : desktop.workbooks)
            titles << shownCell(workbook.sheet(), "A2");
        return titles;
    };

    control<QSpinBox>(screen, "UpDown1").setValue(2012);
    EXPECT_THAT(run("opBalSheet"), ElementsAre("Balance Sheet for the year:2012-2013", ""));
    desktop.expectMessage("No data for display");
    EXPECT_THAT(run("opGenLedBank"), ElementsAre(""));
    EXPECT_EQ(desktop.lastMessage().title, "Bank Book");

    pick(screen, "cmbGroup", "Uma");
    EXPECT_THAT(run("OpGenLedCash"), ElementsAre("General Ledger-Cash for the year:2012-2013", ""));
    EXPECT_THAT(run("opGenLedBank"), ElementsAre("General Ledger - Bank for the year:2012-2013", ""));
}

TEST_F(AccountingScreens, TheDayBookAndTheLedgerRunForwardOverEveryVoucher)
{
    addGroup(db, village, "Uma", {{"ClusterCode", village.panchayat}});
    EXPECT_THAT(entriesOf(open<DayBookGL>(), "cmbDist"), IsEmpty());
    for (const QString table : {"tblMst2District", "tblMst3Block", "tblMst4Cluster", "tblMst5Village", "tblMstGp"})
        db.run("UPDATE " + table + " SET StateCode = 'QJ'");
    db.runScript(R"(
        DELETE FROM actab WHERE ac_code NOT IN (2511, 2512, 3211);
        INSERT INTO tblglopenbal VALUES ('QJ', '05', '01', '02', '2511', '2511', 2023, 100.5),
                                        ('QJ', '05', '01', '02', '2512', '2512', 2024, 999),
                                        ('QJ', '05', '01', '03', '2512', '2512', 2023, 999);
        INSERT INTO Financial_Transactions (VDate, MtgNo, VType, GLCode, Group_M_Code, Narration, amount) VALUES
            ('2023-03-31', 1, 'C', '2511', 1, 'Last year', 999), ('2023-04-01', 2, 'C', '2511', 1, 'Earlier', 0.25),
            ('2024-03-15', 4, 'B', '2512', 2, '=Charges', -0.4), ('2024-02-14', 3, 'C', '2511', 1, 'Saving', 50),
            ('2024-02-14', 3, 'C', '2511', 1, 'Saving', 50), ('2024-03-16', 5, 'C', '2511', 1, 'Later', 999))");
    context.clock = Clock::fixedAt({{2024, 3, 15}, {10, 0}});

    auto& screen = open<DayBookGL>();
    click(screen, "cmdReport");
    ASSERT_EQ(desktop.workbooks.size(), 0);

    control<QListWidget>(screen, "lstReport").setCurrentRow(0);
    click(screen, "cmdReport");
    EXPECT_THAT(shownRows(lastSheet()).first(3),
                ElementsAre("Uma", "Devgaon , Chandanpur , Belpahar , Amravan", "Day Book 14/02/2024 To 15/03/2024"));
    EXPECT_THAT(shownRows(lastSheet(), 7),
                ElementsAre("|||||Opening Balance|||100.75|||0", "14/02/2024|3|C|2511|1|Saving|50||150.75|||0",
                            "14/02/2024|3|C|2511|1|Saving|50||200.75|||0",
                            "15/03/2024|4|B|2512|2|=Charges|||200.75||0.4|-0.4",
                            "|||||Closing Balance|||200.75|||-0.4"));

    control<QListWidget>(screen, "lstReport").setCurrentRow(1);
    click(screen, "cmdReport");
    EXPECT_THAT(shownRows(lastSheet(), 8),
                ElementsAre("GL Code : 2512|||GL Head : Cash at Bank", "||||Opening Balance|||0",
                            "15/03/2024|4|B|2|=Charges||0.4|-0.4", "||||Closing Balance|||-0.4", "",
                            "GL Code : 2511|||GL Head : Cash in Hand", "||||Opening Balance|||100.75",
                            "14/02/2024|3|C|1|Saving|50||150.75", "14/02/2024|3|C|1|Saving|50||200.75",
                            "||||Closing Balance|||200.75", "", "GL Code : 3211|||GL Head : Fees",
                            "||||Opening / Closing Balance|||0"));
    for (const auto& [column, bold] : {std::pair{1, true}, {8, true}, {9, false}, {12, false}}) {
        EXPECT_EQ(lastSheet().style(5, column).alignment, CellAlignment::Centre) << column;
        EXPECT_EQ(lastSheet().style(5, column).bold, bold) << column;
    }
}

} // namespace vittaram
