#include "meetings/screens/generation_screen.h"
#include "meetings/screens/repair_screens.h"
#include "meetings/stored_figures.h"
#include "meetings/weekly_group.h"
#include "support/crafted_schemas.h"

#include <QTest>

namespace vittaram {

using testing::ElementsAre;

TEST_F(WeeklyGroup, TheOpeningMeetingNeedsItsCountAndASoundDate)
{
    int opened = 0;
    auto& screen = open<frmMtgGenerate>(group, MeetingLinks{.enterMeeting = [&](Interactive&) { ++opened; }});
    type(screen, "txtMtgNo", "0");
    desktop.expectMessage("Please enter total meetings");
    click(screen, "cmdGenerate");
    typeKeys(screen, "12");

    for (const auto& [date, refusal] : {std::pair{"16062024", "Please do not attempt to enter future meetings"},
                                        {"31122023", "Please enter a date subsequent to the Group Formation Date"}}) {
        type(screen, "cmbmtgDt", date);
        desktop.expectMessage(refusal);
        click(screen, "cmdGenerateOpen");
    }
    type(screen, "cmbmtgDt", "06032024");
    desktop.expectMessage("The day selected for meeting is Monday. Want to continue?", Answer::Yes);
    desktop.expectMessage("Meeting Record Generated Successfully");
    click(screen, "cmdGenerateOpen");

    EXPECT_EQ(opened, 1);
    EXPECT_THAT(rows("SELECT MtgNo, MtgDate, Flag_Open, TotalMeetingHeld FROM dtMtg"),
                ElementsAre("0 2024-03-06 O 12"));
}

TEST_F(WeeklyGroup, WhatIsTypedAsTheScreenOpensReplacesTheProposedNumber)
{
    auto& screen = open<frmMtgGenerate>(group);
    typeKeys(screen, "0");
    EXPECT_EQ(focusName(screen), "txtMtgNo");
    EXPECT_EQ(textOf(screen, "txtMtgNo"), "0");
    EXPECT_TRUE(control(screen, "txtTotalMeeting").isVisible());
    press(screen, Qt::Key_1, Qt::AltModifier);
    EXPECT_EQ(textOf(screen, "txtMtgNo"), "0");
}

TEST_F(WeeklyGroup, TheMembersStandUnderHeadingsAndInWordsAUserReads)
{
    db.run("UPDATE tblMstGpMem SET Designation_Code = 1, Status = 'I' WHERE Group_M_Code = 1");
    db.run("UPDATE tblMstGpMem SET Designation_Code = 0, Status = 'Q' WHERE Group_M_Code = 2");
    db.run("UPDATE tblMstGpMem SET Designation_Code = 9 WHERE Group_M_Code = 3");
    auto& screen = open<frmMtgGenerate>(group);

    const QAbstractItemModel& grid = *control<Grid>(screen, "fgMeetingGen").model();
    QStringList headings;
    for (int column = 0; column < grid.columnCount(); ++column)
        headings += grid.headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(headings, QStringList({"Group Members ", "Member Code", "Designation", "Status"}));
    // A code that has no words is shown as it is stored.
    EXPECT_EQ(rowOf(screen, "fgMeetingGen", 0), QStringList({"Asha", "1", "President", "Inactive"}));
    EXPECT_EQ(rowOf(screen, "fgMeetingGen", 1), QStringList({"Bina", "2", "Member", "Q"}));
    EXPECT_EQ(rowOf(screen, "fgMeetingGen", 2), QStringList({"Chanda", "3", "9", "Active"}));
}

TEST_F(WeeklyGroup, AFigureThatNoAmountHoldsIsNamedWhereverItStopsTheWork)
{
    holdOpeningMeeting();
    // As an earlier version imported it.
    db.run("UPDATE dtMtgDetLoanTxn SET Loan_Cl = 900000000000000");
    // As the program fills it in.
    context.failureInFull = [this](const std::exception& failure) { return withFiguresToMend(db, {}, failure); };

    auto& screen = open<frmMtgGenerate>(group);
    desktop.expectMessage(QString("The meeting was not generated. Please correct these figures, which are no number, "
                                  "or at or beyond 1000000000000:\n"
                                  "group %1, meeting 0, member 2: Loan_Cl of dtMtgDetLoanTxn is 900000000000000")
                              .arg(group));
    click(screen, "cmdGenerate");
    EXPECT_THAT(rows("SELECT MtgNo FROM dtMtg"), ElementsAre("0"));
}

TEST_F(WeeklyGroup, AFigureCarriedForwardThatReadsAsAnotherStopsTheNewMeeting)
{
    const struct {
        const char* books;
        const char* named;
    } cases[] = {
        {"UPDATE dtMtgDetLoanTxn SET Loan_Cl = 'lots'; UPDATE dtMtgDet SET Sav_Vol_CB = 'lots' WHERE Group_M_Code = 1",
         "group %1, meeting 0, member 1: Sav_Vol_CB of dtMtgDet is \"lots\"\n"
         "group %1, meeting 0, member 2: Loan_Cl of dtMtgDetLoanTxn is \"lots\""},
        {"UPDATE dtMtg SET ClBal = 'lots'", "group %1, meeting 0: ClBal of dtMtg is \"lots\""},
        {"UPDATE dtMtgDetLoanTxn SET IntAccruedcl = 'lots'",
         "group %1, meeting 0, member 2: IntAccruedcl of dtMtgDetLoanTxn is \"lots\""},
        {"UPDATE dtMtgDetLoanTxn SET intdurationcb = 'lots'",
         "group %1, meeting 0, member 2: intdurationcb of dtMtgDetLoanTxn is \"lots\""},
        {"UPDATE dtMtgDetLoanTxn SET Loan_Period = 'lots', intdurationcb = 3000000000",
         "group %1, meeting 0, member 2: Loan_Period of dtMtgDetLoanTxn is \"lots\"\n"
         "group %1, meeting 0, member 2: intdurationcb of dtMtgDetLoanTxn is 3000000000"},
        {"UPDATE Financial_Transactions SET ClosingBalanceCash = x'00'",
         "group %1, meeting 0: ClosingBalanceCash of Financial_Transactions is 0x00"},
        {"INSERT INTO dtLoanGpTxn (GroupCode, MtgNo, LoanNo, Amount, TD_Paid, Paid, Bal_Interest) "
         "VALUES (1, 0, 1, 5000, 'lots', 100, 0)",
         "group %1, meeting 0: TD_Paid of dtLoanGpTxn is \"lots\""},
        // A flat loan's interest is worked out afresh from its terms once principal has been repaid.
        {"INSERT INTO dtLoanGpTxn (GroupCode, MtgNo, LoanNo, Amount, Paid, Bal_Interest) VALUES (1, 0, 1, 5000, 100, 0);"
         "INSERT INTO dtLoanGp (GroupCode, MtgNo, LoanNo, InstallmentNo, LoanType, InterestRate, LoanPeriod) "
         "VALUES (1, 0, 1, 1, 'Flat', 'lots', 3000000000)",
         "group %1, meeting 0: InterestRate of dtLoanGp is \"lots\"\n"
         "group %1, meeting 0: LoanPeriod of dtLoanGp is 3000000000"},
    };
    for (const auto& [books, named] : cases) {
        SCOPED_TRACE(books);
        db.run("DELETE FROM dtMtg");
        for (const char* table :
             {"dtMtgDet", "dtMtgDetLoan", "dtMtgDetLoanTxn", "dtLoanGp", "dtLoanGpTxn", "Financial_Transactions"})
            db.run(QString("DELETE FROM ") + table);
        holdOpeningMeeting();
        db.runScript(books);

        auto& screen = open<frmMtgGenerate>(group);
        desktop.expectMessage(QString("The meeting was not generated. Please correct these figures, which are no "
                                      "number, or at or beyond 1000000000000:\n")
                              + QString(named).arg(group));
        click(screen, "cmdGenerate");
        screen.close();
        EXPECT_THAT(rows("SELECT DISTINCT MtgNo FROM dtMtgDet"), ElementsAre("0"));
        EXPECT_THAT(rows("SELECT MtgNo FROM dtMtg"), ElementsAre("0"));
    }
}

TEST_F(WeeklyGroup, TheNextMeetingOpensWithEveryBalanceExactly)
{
    holdOpeningMeeting();
    db.runScript(R"(
        UPDATE tblMstGpMem SET Status = 'L' WHERE Group_M_Code = 3;
        UPDATE dtMtgDetLoanTxn SET IntAccruedcl = 1.2525, intdurationcb = 3;
        INSERT INTO dtMtgDetLoanTxn (GroupCode, MtgNo, Group_M_Code, Loan_Ref, Loan_Cl) VALUES (1, 0, 2, 1, 250.5);
        UPDATE Financial_Transactions SET ClosingBalance = 650.25, ClosingBalanceCash = 40, UserClosingBalance = 0)");

    auto& screen = open<frmMtgGenerate>(group);
    EXPECT_EQ(textOf(screen, "txtMtgNo") + ' ' + textOf(screen, "cmbmtgDt"), "13 11-Mar-2024");
    desktop.expectMessage("Meeting Record Generated Successfully ");
    click(screen, "cmdGenerate");

    EXPECT_THAT(rows("SELECT OpBal, ClBal FROM dtMtg WHERE MtgNo = 13"), ElementsAre("1800.5 1800.5"));
    EXPECT_THAT(rows("SELECT Attendance, Sav_Comp, Sav_Comp_CB, Sav_Vol_OB, Loan1_No, Loan1_OB, Loan1_int_CB, "
                     "Loan1_RepaidCum, Loan2_No FROM dtMtgDet WHERE MtgNo = 13 ORDER BY Group_M_Code"),
                ElementsAre("P 50 600 100.5 - 0 0 0 -", "P 50 600 0 1 250.5 10.75 749.5 -", "A 0 500 0 - 0 0 0 -"));
    EXPECT_THAT(
        rows("SELECT Loan_Op, Loan_Cl, Loan_ClInt, IntAccruedcl, intdurationcb FROM dtMtgDetLoanTxn WHERE MtgNo = 13"),
        ElementsAre("250.5 250.5 10.75 1.2525 3"));
    EXPECT_THAT(rows("SELECT OpeningBalance, ClosingBalanceCash FROM Financial_Transactions WHERE MtgNo = 13"),
                ElementsAre("650.25 40"));
}

TEST_F(WeeklyGroup, AGapWarnsWithoutStoppingAndAnEarlierDateIsRefused)
{
    holdOpeningMeeting();
    auto& screen = open<frmMtgGenerate>(group);
    type(screen, "cmbmtgDt", "04032024");
    desktop.expectMessage("Meeting cannot be on the same day as the previous meeting");
    press(screen, Qt::Key_Tab);
    type(screen, "cmbmtgDt", "18032024");
    for (int check = 0; check < 2; ++check)
        desktop.expectMessage("Meeting held after 14 days. Please re-check");
    desktop.expectMessage("Meeting Record Generated Successfully ");
    press(screen, Qt::Key_G, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen.isClosed(); }));
    EXPECT_THROW(GenerateMeeting(context, group, {14, QDate(2024, 3, 25)}), Error);
}

TEST_F(WeeklyGroup, SavingsSurviveAMeetingThatLostItsMemberRows)
{
    holdOpeningMeeting();
    db.run("UPDATE Financial_Transactions SET ClosingBalance = 650, UserClosingBalance = 700");
    holdNextMeeting();
    db.run("DELETE FROM dtMtgDet WHERE MtgNo = 13");
    holdNextMeeting();
    EXPECT_THAT(rows("SELECT sum(Sav_Comp_CB), sum(Sav_Vol_CB), sum(Loan1_CB) FROM dtMtgDet WHERE MtgNo = 14"),
                ElementsAre("1700 100.5 250.5"));
    EXPECT_THAT(rows("SELECT OpeningBalance FROM Financial_Transactions WHERE MtgNo = 14"), ElementsAre("700"));
}

TEST_F(WeeklyGroup, LoansAndTheBankSurviveAMeetingThatLostAllItsRows)
{
    holdOpeningMeeting();
    db.run("UPDATE Financial_Transactions SET ClosingBalance = 650, UserClosingBalance = 700");
    holdNextMeeting();
    for (const QString table : {"dtMtgDet", "dtMtgDetLoanTxn", "Financial_Transactions"})
        db.run("DELETE FROM " + table + " WHERE MtgNo = 13");
    holdNextMeeting();
    EXPECT_THAT(rows("SELECT Loan_Cl, Loan_ClInt FROM dtMtgDetLoanTxn WHERE MtgNo = 14"), ElementsAre("250.5 10.75"));
    EXPECT_THAT(rows("SELECT OpeningBalance FROM Financial_Transactions WHERE MtgNo = 14"), ElementsAre("700"));
}

TEST_F(WeeklyGroup, AGroupLoansInterestFollowsItsType)
{
    holdOpeningMeeting();
    db.runScript(R"(
        INSERT INTO dtLoanGp (GroupCode, LoanNo, InstallmentNo, LoanType, Amount, InterestRate, LoanPeriod) VALUES
            (1, 1, 1, 'Flat', 5000, 12.5, 12), (1, 1, 2, 'Flat', 7000, 9, 6), (1, 2, 1, 'EMI', 9000, 12, 7),
            (1, 3, 1, 'EMI', 9000, 12, 0), (1, 4, 1, 'Reducing', 9000, 12, 7), (1, 5, 1, 'Flat', 9000, 12, 7);
        INSERT INTO dtLoanGpTxn (GroupCode, MtgNo, LoanNo, Amount, InterestRate, Paid, TD_Paid, InterestPaid,
                                 TD_InterestPaid, Bal_Principal, Bal_Interest, CompletionFlag)
            SELECT DISTINCT 1, 0, LoanNo, 12000, 12.5, 1000.25, 4999.75, 100.5, 300, 6000, 77.5, LoanNo = 5 FROM dtLoanGp)");
    holdNextMeeting();
    EXPECT_THAT(
        rows("SELECT InterestRate, TD_Paid, TD_InterestPaid, Bal_Interest FROM dtLoanGpTxn WHERE MtgNo = 13"),
        ElementsAre("12.5 6000 400.5 1099.5", "12.5 6000 400.5 360", "12.5 6000 400.5 0", "12.5 6000 400.5 77.5"));
}

TEST_F(WeeklyGroup, AMeetingIsClosedOnlyWhenSavedAndNotOverdrawn)
{
    holdOpeningMeeting();
    holdNextMeeting();
    int refreshed = 0;
    MeetingCommands commands(open<frmLoanFix>(), group, {[&] { ++refreshed; }});
    desktop.expectMessage("Confirm Reopening of meeting# 13 held on 11/03/2024 for Group-Lakshmi", Answer::Yes);
    desktop.expectMessage("Meeting reopened successfully");
    commands.mnuMtgReOpen_Click();
    EXPECT_THAT(rows("SELECT Flag_Open FROM dtMtg ORDER BY MtgNo"), ElementsAre("C", "O"));

    db.run("UPDATE dtMtg SET closestatusflag = 1, ClBal = -0.01");
    desktop.expectMessage("Last session was not closed properly.Please save meeting before closing.");
    commands.mnuMtgClose_Click();
    db.run("UPDATE dtMtg SET closestatusflag = 0");
    desktop.expectMessage("Meeting can not be closed. Closing Balance is less than zero. Please check.");
    commands.mnuMtgClose_Click();
    db.run("UPDATE dtMtg SET ClBal = 0");
    desktop.expectMessage("Confirm closure of meeting# 13…", Answer::Yes);
    desktop.expectMessage("Meeting closed successfully");
    commands.mnuMtgClose_Click();
    EXPECT_FALSE(isLatestMeetingOpen(db, group));
    EXPECT_EQ(refreshed, 2);
}

TEST_F(WeeklyGroup, ATablesOwnConflictRuleNeitherDropsNorChangesTheRowsThatAGenerationWrites)
{
    holdOpeningMeeting();
    // As the opening meeting's save leaves it.
    db.run("UPDATE dtMtg SET CreatedOn = ?", context.clock.today());
    // A member without a post is written with none.
    db.run("UPDATE tblMstGpMem SET Designation_Code = NULL WHERE Group_M_Code = 3");
    const auto books = [&] {
        std::vector<QString> stored = rows("SELECT * FROM dtMtg ORDER BY UID");
        std::ranges::copy(rows("SELECT * FROM dtMtgDet ORDER BY UID"), std::back_inserter(stored));
        return stored;
    };
    const std::pair<CraftedRule, QString> cases[] = {
        {rulesOfTheirOwn[2], "UNIQUE constraint failed: dtMtg.GroupCode, dtMtg.CreatedOn"},
        {rulesOfTheirOwn[3], "UNIQUE constraint failed: dtMtgDet.GroupCode, dtMtgDet.Group_M_Code"},
        {rulesOfTheirOwn[4], "NOT NULL constraint failed: dtMtgDet.Post"},
    };
    for (const auto& [rule, failed] : cases) {
        craft(db, rule);
        const auto stored = books();
        auto& screen = open<frmMtgGenerate>(group);
        desktop.expectMessage("The record cannot be saved (" + failed + ").");
        click(screen, "cmdGenerate");
        EXPECT_EQ(books(), stored) << rule.to;
        screen.close();
        craft(db, rule, true);
    }
    // The same file without the rule.
    auto& screen = open<frmMtgGenerate>(group);
    desktop.expectMessage("Meeting Record Generated Successfully ");
    click(screen, "cmdGenerate");
    EXPECT_THAT(rows("SELECT MtgNo, Post FROM dtMtgDet WHERE Group_M_Code = 3 ORDER BY MtgNo"),
                ElementsAre("0 4", "13 -"));
    EXPECT_THAT(rows("SELECT count(*) FROM dtMtgDet GROUP BY MtgNo"), ElementsAre("3", "3"));
}

TEST_F(WeeklyGroup, AMemberTableWhoseNumbersHaveRunOutIsNamedAsTheCause)
{
    holdOpeningMeeting();
    // The engine then gives the same failure as for a full disk.
    for (const char* used : {"UPDATE sqlite_sequence SET seq = 9223372036854775807 WHERE name = 'dtMtgDet'",
                             "UPDATE sqlite_sequence SET seq = 3 WHERE name = 'dtMtgDet';"
                             "UPDATE dtMtgDet SET UID = 9223372036854775807 WHERE UID = 3"}) {
        db.runScript(used);
        auto& screen = open<frmMtgGenerate>(group);
        desktop.expectMessage("dtMtgDet in VR_Dev.vrd has used up its record numbers, so it can take no more records. "
                              "Nothing was changed in VR_Dev.vrd.");
        click(screen, "cmdGenerate");
        screen.close();
        EXPECT_THAT(rows("SELECT MtgNo FROM dtMtg"), ElementsAre("0"));
    }
}

} // namespace vittaram
