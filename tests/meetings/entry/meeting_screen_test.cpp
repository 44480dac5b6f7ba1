#include "meeting_test.h"

#include "meetings/entry/screens/meeting_screen.h"
#include "meetings/entry/screens/member_columns.h"
#include "meetings/entry/screens/older_cell_editors.h"
#include "support/crafted_schemas.h"

#include <QTest>

#include <functional>

namespace vittaram {
namespace {

using namespace memberColumn;

class MeetingScreenTest : public MeetingTest
{
protected:
    /// Types into a cell as a user at the keyboard would.
    static void enter(Screen& screen, Member member, int column, const QString& text)
    {
        clickCell(screen, "grdMem", member - 1, column);
        typeKeys(screen, text);
        press(screen, Qt::Key_Down);
    }

    static QString cell(Screen& screen, Member member, int column)
    {
        return columnOf(screen, "grdMem", column).at(member - 1);
    }

    void save(Screen& screen)
    {
        desktop.expectMessage("Data added successfully");
        click(screen, "cmdSave");
    }

    /// Opens the meeting again, types these figures, saves it, and gives the compulsory savings then stored.
    auto savedAfterEntering(std::initializer_list<std::tuple<Member, int, QString>> entries)
    {
        auto& screen = open<frmGpMeeting>();
        for (const auto& [member, column, text] : entries)
            enter(screen, member, column, text);
        save(screen);
        return rows("SELECT Sav_Comp FROM dtMtgDet WHERE MtgNo = 13 ORDER BY Group_M_Code");
    }

    /// Closes a meeting whose save was refused, as the user answers that it may close unsaved. Tells whether it closed.
    bool closeUnsaved(Screen& screen)
    {
        desktop.expectMessage("…");
        desktop.expectMessage("The meeting could not be saved. Close it all the same?", Answer::Yes);
        click(screen, "cmdQuit");
        return screen.isClosed();
    }

    /// Saves the open meeting, whose save must be refused naming these figures with the books as they were, and closes
    /// it unsaved.
    void expectSaveRefused(const QString& named, const std::function<QString()>& books)
    {
        const QString stored = books();
        auto& screen = open<frmGpMeeting>();
        desktop.expectMessage(named);
        click(screen, "cmdSave");
        EXPECT_EQ(books(), stored);
        ASSERT_TRUE(closeUnsaved(screen));
    }

    /// Opens the regular meeting, enters Asha's compulsory saving as 0 and leaves Bina's voluntary saving half typed.
    frmGpMeeting& openTypingVoluntary(const QString& typed)
    {
        regularBook();
        auto& screen = open<frmGpMeeting>();
        enter(screen, Asha, Compulsory, "0");
        clickCell(screen, "grdMem", 1, Voluntary);
        typeKeys(screen, typed);
        return screen;
    }

    void view(Screen& screen, const QString& meeting)
    {
        desktop.expectMessage("Any changes made in this view will be ignored");
        pick(screen, "cmb_MtgNo", meeting);
    }

    /// The regular meeting with three members who save the most that one amount may be, so that its totals have ten
    /// digits and more.
    frmGpMeeting& openWithLargestSavings()
    {
        regularBook();
        auto& screen = open<frmGpMeeting>();
        for (const Member member : {Asha, Bina, Chanda})
            enter(screen, member, Compulsory, "999999999.99");
        return screen;
    }

    void expectLoanDialog(const QString& amount)
    {
        desktop.expectScreen("frmPopLoanDisbursGrdMem", [amount](Screen& dialog) {
            pick(dialog, "cmbPurpose1", entriesOf(dialog, "cmbPurpose1").front());
            type(dialog, "txtAmt1", amount);
            type(dialog, "txtPeriod1", "10");
            type(dialog, "txtInrstRate1", "2");
            click(dialog, "cmdSave");
        });
    }
};

TEST_F(MeetingScreenTest, AGroupGoesFromItsOpeningMeetingThroughItsFirstRegularOne)
{
    auto& opening = open<frmGpMeeting>();
    EXPECT_EQ(textOf(opening, "txtVillage"), "Devgaon (101)");
    for (const auto& [member, saved] : {std::pair{Asha, "600"}, {Bina, "600"}, {Chanda, "500"}}) {
        enter(opening, member, Attendance, "12");
        enter(opening, member, Compulsory, saved);
    }
    enter(opening, Asha, Voluntary, "100.5");
    doubleClickCell(opening, "grdMem", 0, Attendance);
    press(opening, Qt::Key_Escape);
    type(opening, "txtCashatZero", "1800");
    EXPECT_EQ(textOf(opening, "cb_04"), "1800.5");
    EXPECT_EQ(textOf(opening, "txtDiff"), "-0.5");
    EXPECT_EQ(textOf(opening, "lblgrdMem01"), "36");
    click(opening, "cmdTrial");
    EXPECT_EQ(desktop.workbooks.at(0).sheet().text(39, 3), "1800.5");
    click(opening, "cmdQuit");
    ASSERT_TRUE(opening.isClosed());

    db.run("UPDATE tblMstGpMem SET Status = 'L' WHERE Group_M_Code = 3");
    nextBook();
    auto& screen = open<frmGpMeeting>();
    EXPECT_EQ(textOf(screen, "cmb_MtgNo"), "13 of 13");
    EXPECT_EQ(columnOf(screen, "grdMem", Name), QStringList({"Asha", "Bina"}));

    desktop.expectMessage("Available Voluntary Saving balance is Rs.100.5");
    enter(screen, Asha, Withdrawal, "101");
    EXPECT_EQ(cell(screen, Asha, Withdrawal), "0");
    enter(screen, Asha, Withdrawal, "80");
    for (const char* amount : {"1000", "1200"}) {
        expectLoanDialog(amount);
        clickCell(screen, "grdMem", 1, Borrowed);
    }
    EXPECT_EQ(cell(screen, Asha, Withdrawal), "80");
    EXPECT_EQ(rows("SELECT LoanNo, Group_M_Code, Amount FROM dtMtgDetLoan"), "1,2,1200");
    EXPECT_EQ(textOf(screen, "cb_04"), "620.5");

    type(screen, "pmt_03", "400");
    save(screen);
    EXPECT_EQ(textOf(screen, "cb_04"), "220.5");
    EXPECT_EQ(textOf(screen, "lbltransBal"), "400");
    EXPECT_EQ(
        rows("SELECT ClBal, ClosingBalanceCash FROM dtMtg JOIN Financial_Transactions USING (MtgNo) WHERE MtgNo = 13"),
        "220.5,400");
    const QString saved = allRows();
    click(screen, "pmt_03");
    save(screen);
    EXPECT_EQ(allRows(), saved);
}

TEST_F(MeetingScreenTest, AMemberTablesOwnConflictRuleNeitherDropsNorKeepsTheRowsThatTheOpeningMeetingSaves)
{
    const auto enterOpening = [&](Screen& screen) {
        for (const Member member : {Asha, Bina, Chanda}) {
            enter(screen, member, Attendance, "12");
            enter(screen, member, Compulsory, "600");
        }
        type(screen, "txtCashatZero", "1800");
    };
    // The meeting left unsaved stays marked as being entered, as any does.
    const auto members = [&] { return rows("SELECT * FROM dtMtgDet ORDER BY UID"); };
    for (const CraftedRule& rule : {rulesOfTheirOwn[0], rulesOfTheirOwn[1]}) {
        craft(db, rule);
        const QString stored = members();
        auto& screen = open<frmGpMeeting>();
        enterOpening(screen);
        desktop.expectMessage("The record cannot be saved (UNIQUE constraint failed: dtMtgDet.GroupCode, "
                              "dtMtgDet.MtgNo, dtMtgDet.ZeroMtgAttn).");
        click(screen, "cmdSave");
        ASSERT_TRUE(closeUnsaved(screen));
        EXPECT_EQ(members(), stored) << rule.to;
        craft(db, rule, true);
    }
    // The same file without the rule.
    auto& screen = open<frmGpMeeting>();
    enterOpening(screen);
    save(screen);
    EXPECT_EQ(rows("SELECT Group_M_Code, Sav_Comp, ZeroMtgAttn FROM dtMtgDet ORDER BY Group_M_Code"),
              "1,600,12|2,600,12|3,600,12");
}

TEST_F(MeetingScreenTest, AWholeMeetingIsEnteredFromTheKeyboard)
{
    regularBook();
    auto& screen = open<frmGpMeeting>();
    const auto keys = [](Screen& window, std::initializer_list<Qt::Key> pressed) {
        for (const Qt::Key key : pressed)
            press(window, key);
    };
    desktop.expectMessage("Please press either (P) if Present…");
    typeKeys(screen, "xap");
    keys(screen, {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right});
    for (const char* amount : {"20", "7/"}) {
        typeKeys(screen, amount);
        press(screen, Qt::Key_Return);
    }
    EXPECT_EQ(columnOf(screen, "grdMem", Voluntary), QStringList({"20", "7", "0"}));

    desktop.expectScreen("frmPopLoanDisbursGrdMem", [&](Screen& dialog) {
        press(dialog, Qt::Key_Down);
        for (const char* text : {"500", "5", "2"}) {
            press(dialog, Qt::Key_Tab);
            typeKeys(dialog, text);
        }
        press(dialog, Qt::Key_T, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&dialog] { return dialog.isClosed(); }));
    });
    press(screen, Qt::Key_2, Qt::AltModifier);
    desktop.expectScreen("frmPopUpOthrTransactions", [&](Screen& dialog) {
        typeKeys(dialog, "11032024");
        keys(dialog, {Qt::Key_Tab, Qt::Key_Return, Qt::Key_Down});
        typeKeys(dialog, "12.5");
        keys(dialog, {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return});
    });
    press(screen, Qt::Key_5, Qt::AltModifier);
    press(screen, Qt::Key_Escape);

    EXPECT_TRUE(screen.isClosed());
    EXPECT_EQ(rows("SELECT Group_M_Code, Amount FROM dtMtgDetLoan"), "3,500");
    EXPECT_EQ(rows("SELECT ClBal, ClosingBalance, closestatusflag FROM dtMtg JOIN Financial_Transactions USING (MtgNo)"
                   " WHERE MtgNo = 13"),
              "2677,12.5,0");
}

TEST_F(MeetingScreenTest, TheCashQuestionOfABroughtInLoanKeepsItsTermsWhicheverTheAnswer)
{
    auto& screen = open<frmGpMeeting>();
    for (const Answer answer : {Answer::Yes, Answer::No}) {
        QStringList left;
        desktop.expectScreen("frmPopLoanDisbursGrdMem", [&](Screen& dialog) {
            type(dialog, "txtPeriod1", "12");
            type(dialog, "txtInrstRate1", "2");
            for (const bool byMouse : {false, true}) {
                type(dialog, "txtAmt1", "500");
                desktop.expectMessage("Available Cash Balance is Rs.150. Want to Continue?", answer);
                byMouse ? click(dialog, "txtPeriod1") : press(dialog, Qt::Key_Tab);
                left += textOf(dialog, "txtAmt1") + "/" + textOf(dialog, "txtPeriod1") + "/"
                        + textOf(dialog, "txtInrstRate1");
            }
            click(dialog, "cmdExit");
        });
        press(screen, Qt::Key_2, Qt::AltModifier);
        const QString kept = answer == Answer::Yes ? "500/12/2" : "0/12/2";
        EXPECT_EQ(left, QStringList({kept, kept}));
    }
}

TEST_F(MeetingScreenTest, AnAltKeyHeldDownTypesNoFigureIntoTheWindowItOpens)
{
    MeetingBook book = regularBook();
    lendToMember(book, Asha, loanOf(300_rs));
    SaveNewGroupLoan(book, receiptOf(book, 1000_rs, "Direct Credit"));
    nextBook();
    auto& screen = open<frmGpMeeting>();
    for (const auto& [key, dialogName, box] :
         {std::tuple{Qt::Key_1, "frmPopUpGroupMem", "txtAmt1"}, {Qt::Key_4, "frmPopUpLoanPmt", "txtPAmt"}}) {
        QString seen;
        desktop.expectScreen(dialogName, [&, key, box](Screen& dialog) {
            // The key repeats into the window as long as it is held.
            for (int repeat = 0; repeat < 3; ++repeat)
                press(dialog, key, Qt::AltModifier);
            seen = focusName(dialog) + ' ' + textOf(dialog, box);
        });
        press(screen, key, Qt::AltModifier);
        EXPECT_EQ(seen, QString(box) + " 0");
    }
}

TEST_F(MeetingScreenTest, TheGridRefusesWhatAMemberCannotDo)
{
    MeetingBook opening = latestBook();
    bringInLoans(opening, Bina, {loanOf(1_rs)});
    bringInLoans(opening, Chanda, {loanOf(1_rs), loanOf(1_rs), loanOf(1_rs)});
    regularBook();
    auto& screen = open<frmGpMeeting>();
    enter(screen, Asha, Voluntary, "10");

    const std::vector<std::tuple<Member, int, QString>> cases{
        {Asha, Withdrawal, "Vol. Saving Cannot be withdrawal on same meeting "},
        {Asha, Repaid, "No Member Loan is Taken"},
        {Bina, Borrowed, "You have taken 1 loan want to repayment of that or want to take another loan?"},
        {Chanda, Borrowed, "You have taken 3 loans you cannot take another"}};
    for (const auto& [member, column, message] : cases) {
        desktop.expectMessage(message, Answer::Yes);
        clickCell(screen, "grdMem", member - 1, column);
    }

    doubleClickCell(screen, "grdMem", 1, Attendance);
    clickCell(screen, "grdMem", 1, Borrowed);
    EXPECT_EQ(cell(screen, Bina, Attendance) + cell(screen, Bina, Compulsory), "A0");
    EXPECT_EQ(textOf(screen, "lblgrdMem01"), "2");

    auto& grid = control<Grid>(screen, "grdMem");
    desktop.expectMenu("mark absent");
    desktop.expectMenu({});
    Q_EMIT grid.menuRequested(grid.viewport()->mapToGlobal(grid.cellRect(2, Attendance).center()));
    EXPECT_EQ(cell(screen, Chanda, Attendance) + cell(screen, Chanda, Compulsory), "A50");
}

TEST_F(MeetingScreenTest, AChangeOfStatusLosesNothingThatWasTyped)
{
    auto& screen = openTypingVoluntary("30");
    desktop.expectScreen("frmGpMemInfo", [this](Screen& dialog) {
        EXPECT_EQ(textOf(dialog, "lblMemNm"), "Bina");
        for (const int row : {1, 0}) {
            clickCell(dialog, "fgMemInfo", row);
            pick(dialog, "cmbStatus", statusCaption("T"));
            desktop.expectMessage("Member status updated successfully");
            click(dialog, "CmdUpdate");
        }
    });
    click(screen, "lblMemInfo");
    EXPECT_EQ(columnOf(screen, "grdMem", Name), QStringList({"Bina", "Chanda"}));
    EXPECT_EQ(textOf(screen, "cb_04"), "3130");
}

TEST_F(MeetingScreenTest, BooksThatCannotBeWrittenAreLeftOnlyOnRequest)
{
    regularBook();
    auto& screen = open<frmGpMeeting>();
    db.runScript("CREATE TEMP TRIGGER full BEFORE UPDATE ON dtMtg BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        desktop.expectMessage("…");
        desktop.expectMessage("The meeting could not be saved. Close it all the same?", answer);
        click(screen, "cmdQuit");
        EXPECT_EQ(screen.isClosed(), answer == Answer::Yes);
    }
    EXPECT_EQ(rows("SELECT closestatusflag FROM dtMtg WHERE MtgNo = 13"), "1");
}

TEST_F(MeetingScreenTest, FaultsKeepTheWindowOpenAndTheMeetingMarked)
{
    MeetingBook book = regularBook();
    lendToMember(book, Asha, loanOf(3200_rs));
    auto& screen = open<frmGpMeeting>();
    clickCell(screen, "grdMem", 1, Voluntary);
    typeKeys(screen, "50");

    desktop.expectMessage("Closing Balance is less than zero. Please check.");
    click(screen, "cmdSave");
    desktop.expectMessage("Closing Balance is less than zero. Please check.");
    desktop.expectMessage("Please click on Member's Name to complete transaction and then click on save button");
    click(screen, "cmdQuit");
    EXPECT_EQ(rows("SELECT closestatusflag FROM dtMtg WHERE MtgNo = 13"), "1");

    clickCell(screen, "grdMem", 1, Name);
    type(screen, "pmt_03", "1");
    desktop.expectMessage(" Bank Deposit can not be greator than Closing Balance.");
    press(screen, Qt::Key_Tab);
    click(screen, "cmdQuit");
    EXPECT_TRUE(screen.isClosed());
    EXPECT_EQ(rows("SELECT ClBal, closestatusflag FROM dtMtg WHERE MtgNo = 13"), "0,0");
}

TEST_F(MeetingScreenTest, AFigureHalfTypedAtClosingStaysInItsBoxUntilItIsTakenIn)
{
    auto& screen = openTypingVoluntary("50");
    desktop.expectMessage("Please click on Member's Name to complete transaction and then click on save button");
    click(screen, "cmdQuit");
    // The rest of the meeting is saved; the figure is not yet in it, and waits in its box.
    EXPECT_FALSE(screen.isClosed());
    EXPECT_TRUE(isShown(&control(screen, "txtDataEntry")));
    EXPECT_EQ(textOf(screen, "txtDataEntry"), "50");
    EXPECT_EQ(rows("SELECT Sav_Comp, Sav_Vol FROM dtMtgDet WHERE MtgNo = 13 ORDER BY Group_M_Code"), "0,0|50,0|50,0");

    // The box has the focus again, so that Enter takes the figure in, where it pressed the command once more.
    press(screen, Qt::Key_Return);
    click(screen, "cmdQuit");
    EXPECT_TRUE(screen.isClosed());
    EXPECT_EQ(rows("SELECT Sav_Vol FROM dtMtgDet WHERE MtgNo = 13 AND Group_M_Code = 2"), "50");
}

TEST_F(MeetingScreenTest, TheOpeningMeetingStoresTheBankBalancesWithTheirDate)
{
    auto& screen = open<frmGpMeeting>();
    desktop.expectMessage("Attandance is less than zero. Please check. ");
    click(screen, "cmdSave");
    enter(screen, Asha, Attendance, "3");
    type(screen, "bt11", "650");
    type(screen, "btUserClose", "700");
    desktop.expectMessage("Please enter date in Bank Transactions");
    click(screen, "cmdSave");

    // Only an impossible month lets the user go on, with the box emptied.
    for (const auto& [typed, message, holds] : {std::tuple{"15132024", "Invalid Date", false},
                                                {"31022024", "Invalid Date", true},
                                                {"03022024", "Enter Date between 04/02/2024 and 04/03/2024", true}}) {
        type(screen, "bt23", typed);
        desktop.expectMessage(message);
        press(screen, Qt::Key_Tab);
        EXPECT_EQ(textOf(screen, "bt23"), "");
        EXPECT_EQ(focusName(screen) == "bt23", holds) << typed;
    }
    type(screen, "bt23", "04022024");
    save(screen);
    EXPECT_EQ(
        rows("SELECT OpeningBalance, ClosingBalance, UserClosingBalance, Deposited_Date FROM Financial_Transactions"),
        "650,650,700,2024-02-04");
}

TEST_F(MeetingScreenTest, WhatABoxOrCellShowsIsWhatTheMeetingCounts)
{
    auto& screen = open<frmGpMeeting>();
    const std::tuple<const char*, const char*, const char*, QString> boxes[] = {
        {"bt11", "1,000", "1000", {}},
        {"btUserClose", "1e15", "115", {}},
        {"rct03", "999999999999999", "999999999", Money::limitMessage()},
    };
    const Money incoming = Money::fromText(textOf(screen, "rct05"));
    for (const auto& [box, typed, shown, message] : boxes) {
        for (int refused = 0; !message.isEmpty() && refused < 6; ++refused)
            desktop.expectMessage(message);
        type(screen, box, typed);
        press(screen, Qt::Key_Tab);
        EXPECT_EQ(textOf(screen, box), shown);
    }
    EXPECT_EQ(Money::fromText(textOf(screen, "rct05")), incoming + 999'999'999_rs);
    EXPECT_EQ(textOf(screen, "bt71"), "1000");
    // The withdrawal beside the passbook's closing shows what the other withdrawals booked, and takes nothing typed.
    click(screen, "bt32");
    EXPECT_NE(focusName(screen), "bt32");
    EXPECT_TRUE(control<QLineEdit>(screen, "bt32").isReadOnly());

    enter(screen, Asha, Attendance, "3.5");
    enter(screen, Asha, Compulsory, "7/2");
    EXPECT_EQ(cell(screen, Asha, Attendance), "35");
    EXPECT_EQ(cell(screen, Asha, Compulsory), "72");
    EXPECT_EQ(desktop.beeps, 4);
    type(screen, "bt23", "04022024");
    save(screen);
    EXPECT_EQ(rows("SELECT OpeningBalance, UserClosingBalance, WithdrawnCash FROM Financial_Transactions"),
              "1000,115,999999999");
}

const QString tooLarge = "The meeting was not saved. Please correct these figures:";

TEST_F(MeetingScreenTest, AmountsStoredBeyondTheLimitAreShownAndCanBeMended)
{
    MeetingBook opening = latestBook();
    opening.meeting().members.front().meetingsAttended = 3;
    opening.post();
    // As an earlier version took them from bt11 and btUserClose.
    EXPECT_EQ(db.run("UPDATE Financial_Transactions SET OpeningBalance = 900000000000000,"
                     " UserClosingBalance = 900000000000000"),
              1);

    auto& screen = open<frmGpMeeting>();
    for (const char* box : {"bt11", "btUserClose"})
        EXPECT_EQ(textOf(screen, box), Money::largestStored().toString());
    // They are shown as the largest figure that is read, which is not what is stored: neither a save nor the trial
    // balance's posting writes that back, and the refusal names what is stored.
    type(screen, "bt23", "04022024");
    const QString refused =
        tooLarge
        + "\nBank Transactions, Closing Amt in Bank: 900000000000000 is too large (UserClosingBalance)\n"
          "Bank Transactions, Opening Balance: 900000000000000 is too large (OpeningBalance)\n"
          "Bank Transactions, Closing (Passbook): 1000000000000 is too large (ClosingBalance)";
    for (const char* button : {"cmdSave", "cmdTrial"}) {
        desktop.expectMessage(refused);
        click(screen, button);
        EXPECT_EQ(rows("SELECT OpeningBalance, UserClosingBalance FROM Financial_Transactions"),
                  "900000000000000,900000000000000")
            << button;
    }
    EXPECT_TRUE(desktop.workbooks.empty());

    type(screen, "bt11", "650");
    type(screen, "btUserClose", "0");
    save(screen);
    EXPECT_EQ(rows("SELECT OpeningBalance, UserClosingBalance FROM Financial_Transactions"), "650,0");
}

TEST_F(MeetingScreenTest, TheTrialBalanceOverAFigureThatIsNoNumberNamesItAndIsNotMade)
{
    // As an outside edit leaves it, in a row that the opening meeting's trial balance adds up.
    db.insert("dtMtgDetLoanTxn",
              {{"GroupCode", group}, {"MtgNo", 0}, {"Group_M_Code", 1}, {"Loan_Ref", 9}, {"Loan_PaidInt", "lots"}});
    auto& opening = open<frmGpMeeting>();
    desktop.expectMessage(QString("The report was not made: a figure of the books, \"lots\", is no number, and would "
                                  "be counted as 0. Each figure is corrected on the screen of its meeting. Please "
                                  "correct these figures, which are no number, or at or beyond 1000000000:\n"
                                  "group %1, meeting 0, member 1: Loan_PaidInt of dtMtgDetLoanTxn is \"lots\"")
                              .arg(group));
    click(opening, "cmdTrial");
    EXPECT_TRUE(desktop.workbooks.empty());
}

TEST_F(MeetingScreenTest, FiguresStoredFarBeyondTheLimitLeaveTheMeetingOpenToBeMended)
{
    regularBook();
    // As an earlier version imported them: two members' savings, and a saving with its opening balance.
    db.run("UPDATE dtMtgDet SET Sav_Comp = 900000000000000 WHERE MtgNo = 13");
    db.run("UPDATE dtMtgDet SET Sav_Comp_OB = 900000000000000 WHERE MtgNo = 13 AND Group_M_Code = ?", int(Chanda));
    db.run("UPDATE dtMtgDet SET Sav_Vol = 5000000000 WHERE MtgNo = 13 AND Group_M_Code = ?", int(Bina));

    auto& screen = open<frmGpMeeting>();
    EXPECT_EQ(cell(screen, Asha, Compulsory), "1000000000000");
    EXPECT_EQ(cell(screen, Chanda, CompulsoryClosing), "2000000000000");
    EXPECT_EQ(textOf(screen, "lblgrdMem02"), "3000000000000");
    enter(screen, Asha, Compulsory, "100");
    enter(screen, Bina, Compulsory, "200");
    enter(screen, Chanda, Compulsory, "300");
    EXPECT_EQ(textOf(screen, "lblgrdMem02"), "600");
    // Chanda's closing would be written from the opening balance as it is shown, which is not what is stored.
    // Bina's voluntary saving is shown as it is stored, but no box would take it.
    desktop.expectMessage(
        tooLarge
        + "\nMembers, Chanda (S.No 3), Comp. Saving brought forward: 900000000000000 is too large "
          "(Sav_Comp_OB)\nMembers, Bina (S.No 2), Vol. Saving Today: 5000000000 is too large: an "
          "entry must be less than 1000000000 (Sav_Vol)\nMembers, Chanda (S.No 3), Comp. Saving Cum.: "
          "1000000000300 is too large (Sav_Comp_CB)");
    click(screen, "cmdSave");
    EXPECT_EQ(rows("SELECT Sav_Comp FROM dtMtgDet WHERE MtgNo = 13 ORDER BY Group_M_Code"),
              "900000000000000|900000000000000|900000000000000");
    ASSERT_TRUE(closeUnsaved(screen));

    // With the opening balance mended where it comes from, the savings are mended on the screen.
    db.run("UPDATE dtMtgDet SET Sav_Comp_OB = 0 WHERE MtgNo = 13");
    EXPECT_EQ(savedAfterEntering({{Asha, Compulsory, "100"},
                                  {Bina, Compulsory, "200"},
                                  {Chanda, Compulsory, "300"},
                                  {Bina, Voluntary, "0"}}),
              "100|200|300");
}

TEST_F(MeetingScreenTest, AFigureStoredAsNoNumberIsNotSavedAsNought)
{
    regularBook();
    // As an earlier version, or a tool beside the program, left them.
    db.run("UPDATE dtMtgDet SET Sav_Comp = 'lots', Sav_Vol = ?, PrinDemand = x'00' WHERE MtgNo = 13"
           " AND Group_M_Code = ?",
           QString(60, u'x'), int(Asha));
    db.run("UPDATE dtMtg SET OpBal = '12 rupees' WHERE MtgNo = 13");

    auto& screen = open<frmGpMeeting>();
    EXPECT_EQ(cell(screen, Asha, Compulsory), "0");
    // A figure too long for a line of the message is cut.
    desktop.expectMessage(tooLarge
                          + "\nMembers, Asha (S.No 1), Comp. Saving Today: \"lots\" is not a number (Sav_Comp)\n"
                            "Members, Asha (S.No 1), Vol. Saving Today: \""
                          + QString(39, u'x')
                          + "…\" is not a number (Sav_Vol)\nMembers, Asha (S.No 1), loan principal due: 0x00 is not a "
                            "number (PrinDemand)\nCash Box, Opening Balance: \"12 rupees\" is not a number (OpBal)");
    click(screen, "cmdSave");
    EXPECT_EQ(rows("SELECT typeof(Sav_Comp), typeof(PrinDemand) FROM dtMtgDet WHERE MtgNo = 13 ORDER BY Group_M_Code"),
              "text,blob|real,real|real,real");

    // A figure entered in its place is saved, even where it is what the text read as.
    db.run("UPDATE dtMtgDet SET Sav_Vol = 0, PrinDemand = 0 WHERE MtgNo = 13");
    db.run("UPDATE dtMtg SET OpBal = 12 WHERE MtgNo = 13");
    EXPECT_EQ(savedAfterEntering({{Asha, Compulsory, "0"}}), "0|50|50");
}

TEST_F(MeetingScreenTest, MeetingsAttendedStoredAsNoNumberAreNotSavedAsNoneUntilTheyAreTyped)
{
    // The opening meeting's count of meetings that each member attended, as an import may leave it.
    db.run("UPDATE dtMtgDet SET ZeroMtgAttn = 'lots' WHERE Group_M_Code = ?", int(Asha));
    db.run("UPDATE dtMtgDet SET ZeroMtgAttn = 3000000000 WHERE Group_M_Code = ?", int(Bina));
    auto& screen = open<frmGpMeeting>();
    desktop.expectMessage(tooLarge
                          + "\nMembers, Asha (S.No 1), Att.: \"lots\" is not a number (ZeroMtgAttn)\nMembers, Bina "
                            "(S.No 2), Att.: 3000000000 is too large: an entry must be less than 1000000000 "
                            "(ZeroMtgAttn)");
    click(screen, "cmdSave");
    EXPECT_EQ(rows("SELECT ZeroMtgAttn FROM dtMtgDet ORDER BY Group_M_Code"), "lots|3000000000|");

    enter(screen, Asha, Attendance, "12");
    enter(screen, Bina, Attendance, "10");
    save(screen);
    EXPECT_EQ(rows("SELECT ZeroMtgAttn FROM dtMtgDet ORDER BY Group_M_Code"), "12|10|");
}

TEST_F(MeetingScreenTest, AnOtherTransactionOrALoanStoredAsNoNumberIsNamedAtSaveAndNothingIsWritten)
{
    MeetingBook book = regularBook();
    lendToMember(book, Asha, loanOf(300_rs));
    SaveNewGroupLoan(book, receiptOf(book, 1000_rs, "Cash"));
    book.post();
    // As a tool beside the program left them: a receipt of 30 that reads as 0 would leave the closing cash 30 short.
    // Each receipt that reads as another is named; a payment column, which a receipt does not count, whatever it holds.
    db.run("INSERT INTO Financial_Transactions_Oth (GroupCode, MtgNo, AUID, Deposit_Receipt, Withdrawal_Payment, Type)"
           " VALUES (?, 13, 22, 30, 'lots', 'OR'), (?, 13, 22, 'lots', NULL, 'OR'), (?, 13, 88, 'much', 0, 'OR')",
           group, group, group);
    db.run("UPDATE dtMtgDetLoan SET Amount = 'lots'");
    db.run("UPDATE dtMtgDetLoanTxn SET Loan_Op = 'lots'");
    db.run("UPDATE dtLoanGp SET DrawingLimit = 'lots'");
    const QString stored =
        rows("SELECT ClBal FROM dtMtg WHERE MtgNo = 13") + ";"
        + rows("SELECT OtherReceipts, ClosingBalanceCash FROM Financial_Transactions WHERE MtgNo = 13");

    const QString muchNamed =
        "Other Transactions, Other Receipts (Alt+6), Income from Group Activity, Amount: \"much\" "
        "is not a number (Deposit_Receipt)";
    const QString receiptsNamed = "Other Transactions, Other Receipts (Alt+6), Donation Received, Amount: \"lots\" is "
                                  "not a number (Deposit_Receipt)\n"
                                  + muchNamed;
    auto& screen = open<frmGpMeeting>();
    desktop.expectMessage(
        tooLarge
        + "\nMembers, Asha (S.No 1), loan 1, Loan Disbursement (Alt+2) Amount: \"lots\" is not a number (Amount)\n"
          "Loans Received (Alt+3), loan 1, disbursement 1, Drawing Limit: \"lots\" is not a number (DrawingLimit)\n"
        + receiptsNamed
        + "\nMembers, Asha (S.No 1), loan 1, balance brought forward: \"lots\" is not a number "
          "(Loan_Op)");
    click(screen, "cmdSave");
    EXPECT_EQ(rows("SELECT ClBal FROM dtMtg WHERE MtgNo = 13") + ";"
                  + rows("SELECT OtherReceipts, ClosingBalanceCash FROM Financial_Transactions WHERE MtgNo = 13"),
              stored);
    // The receipts' own box shows the figure as stored and names it, and writes nothing until an amount is entered
    // in its place.
    desktop.expectScreen("frmPopUpOthrTransactions", [&](Screen& dialog) {
        const QString grid = "grdPopupOthExp";
        EXPECT_EQ(rowOf(dialog, grid, 0).value(1) + ";" + rowOf(dialog, grid, 1).value(1), "30;\"lots\"");
        desktop.expectMessage(tooLarge + "\n" + receiptsNamed);
        click(dialog, "cmdTransfer");
        EXPECT_EQ(rows("SELECT Deposit_Receipt FROM Financial_Transactions_Oth ORDER BY UID"), "30|lots|much");
        clickCell(dialog, grid, 1, 2);
        typeKeys(dialog, "20");
        desktop.expectMessage(tooLarge + "\n" + muchNamed);
        click(dialog, "cmdTransfer");
        clickCell(dialog, grid, 2, 2);
        typeKeys(dialog, "10");
        click(dialog, "cmdTransfer");
        EXPECT_TRUE(dialog.isClosed());
    });
    click(screen, "rct04");
    EXPECT_EQ(rows("SELECT Deposit_Receipt FROM Financial_Transactions_Oth ORDER BY UID"), "30|20|10");

    ASSERT_TRUE(closeUnsaved(screen));

    // Mended where they are stored, they are saved, and the closing cash counts both receipts.
    db.run("UPDATE dtMtgDetLoan SET Amount = 300");
    db.run("UPDATE dtMtgDetLoanTxn SET Loan_Op = 300");
    db.run("UPDATE dtLoanGp SET DrawingLimit = 0");
    save(open<frmGpMeeting>());
    EXPECT_EQ(rows("SELECT ClBal FROM dtMtg WHERE MtgNo = 13") + ";"
                  + rows("SELECT OtherReceipts FROM Financial_Transactions WHERE MtgNo = 13"),
              "3910;60");
}

TEST_F(MeetingScreenTest, ALoanPositionThatTheAccrualReadsAsAnotherIsNamedAtSaveAndNothingIsWritten)
{
    MeetingBook book = regularBook();
    lendToMember(book, Asha, loanOf(300_rs));
    lendToMember(book, Bina, loanOf(200_rs));
    book.post();
    // Interest brought in that reads as none; and a loan that no slot of its member holds, as an import may leave
    // it, so that the save writes none of its position and only the accrual reads it.
    db.run("UPDATE dtMtgDetLoanTxn SET IntAccruedOp = 'lots' WHERE Loan_Ref = 1");
    db.run("UPDATE dtMtgDetLoanTxn SET Loan_Cl = 'lots', Loan_PaidInt = 1e12 WHERE Loan_Ref = 2");
    db.run("UPDATE dtMtgDet SET Loan1_No = NULL WHERE Group_M_Code = ?", int(Bina));
    // All but the mark of the meeting whose save failed.
    const auto books = [&] { return rows("SELECT ClBal FROM dtMtg ORDER BY UID") + '\n' + allRows().section('\n', 1); };
    ASSERT_NO_FATAL_FAILURE(expectSaveRefused(
        tooLarge
            + "\nMembers, Asha (S.No 1), loan 1, interest accrued brought forward: \"lots\" is not a number "
              "(IntAccruedOp)\nMembers, Bina (S.No 2), loan 2, balance: \"lots\" is not a number (Loan_Cl)\n"
              "Members, Bina (S.No 2), loan 2, Loan Repayment (Alt+1) Interest: 1000000000000 is too large "
              "(Loan_PaidInt)",
        books));

    // Mended where they are stored, each loan accrues a week at 0.5 % on what it holds.
    db.run("UPDATE dtMtgDetLoanTxn SET IntAccruedOp = 0.25 WHERE Loan_Ref = 1");
    db.run("UPDATE dtMtgDetLoanTxn SET Loan_Cl = 200, Loan_PaidInt = 0 WHERE Loan_Ref = 2");
    save(open<frmGpMeeting>());
    EXPECT_EQ(rows("SELECT IntAccrued, IntAccruedcl FROM dtMtgDetLoanTxn ORDER BY Loan_Ref"), "1.5,1.75|1,1");
}

TEST_F(MeetingScreenTest, ALoanRateThatTheAccrualReadsAsAnotherIsNamedAtSaveAndNothingIsWritten)
{
    MeetingBook book = regularBook();
    lendToMember(book, Asha, loanOf(300_rs));
    book.post();
    const QString mended = rows("SELECT 'UPDATE dtMtgDetLoan SET InterestRate = ' || InterestRate || ', Period = ' "
                                "|| Period FROM dtMtgDetLoan")
                           + "; UPDATE dtMtgDetLoanTxn SET intduration = 3";
    const auto accrued = [&] { return rows("SELECT IntAccrued, IntAccruedcl, intdurationcb FROM dtMtgDetLoanTxn"); };
    ASSERT_EQ(accrued(), "1.5,1.5,0");
    // The loan's terms and its carried days as an import may leave them: the accrual would read them as no interest
    // and no days at all, and a period beyond any number of months as none that it could reckon with.
    const char* periodNamed = "\nMembers, Asha (S.No 1), loan 1, Loan Disbursement (Alt+2) Period: 3000000000 is too "
                              "large: an entry must be less than 1000000000 (Period)";
    const struct {
        const char* books;
        const char* named;
    } cases[] = {
        {"UPDATE dtMtgDetLoan SET InterestRate = 'lots'; UPDATE dtMtgDetLoanTxn SET intduration = 'lots'",
         "\nMembers, Asha (S.No 1), loan 1, Loan Disbursement (Alt+2) Int.%: \"lots\" is not a number "
         "(InterestRate)\nMembers, Asha (S.No 1), loan 1, days of interest brought forward: \"lots\" is not a number "
         "(intduration)"},
        {"UPDATE dtMtgDetLoan SET Period = 3000000000", periodNamed},
        // As a loan of an earlier meeting is, read by the accrual alone.
        {"UPDATE dtMtgDet SET Loan_Code = 0; UPDATE dtMtgDetLoan SET Period = 3000000000",
         "\nMembers, Asha (S.No 1), loan 1, given at Meeting No:13, period: 3000000000 is too large: an entry must be "
         "less than 1000000000 (Period)"},
    };
    for (const auto& [books, named] : cases) {
        SCOPED_TRACE(books);
        db.runScript(books);
        ASSERT_NO_FATAL_FAILURE(expectSaveRefused(tooLarge + named, accrued));

        // Mended where they are stored, the loan accrues as before and carries its days on.
        db.runScript(mended);
        save(open<frmGpMeeting>());
        EXPECT_EQ(accrued(), "1.5,1.5,3");
        db.run("UPDATE dtMtgDetLoanTxn SET intduration = 0, intdurationcb = 0");
    }
}

TEST_F(MeetingScreenTest, ALoanTermOfAnEarlierMeetingThatStopsTheSaveIsNotPlacedAmongThisMeetingsDisbursements)
{
    MeetingBook book = regularBook();
    lendToMember(book, Asha, loanOf(300_rs));
    book.post();
    // The loan was given at the meeting before: this meeting's Loan Disbursement (Alt+2) does not list it, and only
    // the accrual reads its period.
    db.runScript("UPDATE dtMtgDetLoan SET MtgNo = MtgNo - 1, Period = 3000000000; UPDATE dtMtgDet SET Loan_Code = 0");
    auto& screen = open<frmGpMeeting>();
    desktop.expectMessage("…");
    click(screen, "cmdSave");
    const QString named = desktop.lastMessage().text;
    EXPECT_TRUE(named.startsWith(tooLarge)) << named.toStdString();
    EXPECT_TRUE(named.contains("loan 1")) << named.toStdString();
    // Where the user would look for it and not find it.
    EXPECT_FALSE(named.contains("Loan Disbursement (Alt+2)")) << named.toStdString();
    ASSERT_TRUE(closeUnsaved(screen));
}

TEST_F(MeetingScreenTest, ARefusedSaveShowsTwentyFiguresAndCountsTheRest)
{
    regularBook();
    db.run("UPDATE dtMtgDet SET Sav_Comp = 5e9, Sav_Vol = 5e9, Penalty = 5e9, PrinDemand = 5e9, IntDemand = 5e9,"
           " Loan1_OB = 'none' WHERE MtgNo = 13");
    db.run("UPDATE Financial_Transactions SET OpeningBalanceCash = 'a', DepositedCash = 'b', WithdrawnCash = 'c'"
           " WHERE MtgNo = 13");

    auto& screen = open<frmGpMeeting>();
    desktop.expectMessage("…");
    click(screen, "cmdSave");
    const QStringList lines = desktop.lastMessage().text.split('\n');
    ASSERT_EQ(lines.size(), 22);
    EXPECT_EQ(lines[1], "Members, Asha (S.No 1), balance brought forward of a loan held: \"none\" is not a number "
                        "(Loan1_OB)");
    EXPECT_EQ(lines[21], "and 1 more.");
}

TEST_F(MeetingScreenTest, AMeetingWhoseTotalsCannotBeHeldNamesItsFigures)
{
    regularBook();
    db.run("UPDATE dtMtgDet SET Sav_Comp = 999999999999 WHERE MtgNo = 13");
    db.run("WITH RECURSIVE codes(code) AS (SELECT 4 UNION ALL SELECT code + 1 FROM codes WHERE code < 1000)"
           " INSERT INTO dtMtgDet (GroupCode, MtgNo, MtgDate, Group_M_Code, MemberName, Status, Sav_Comp)"
           " SELECT GroupCode, MtgNo, MtgDate, code, 'Member ' || code, Status, Sav_Comp FROM dtMtgDet, codes"
           " WHERE MtgNo = 13 AND Group_M_Code = 1");

    QString named = "The amount is too large. Please correct these figures, which are no number, or at or beyond "
                    "1000000000:";
    for (int member = 1; member <= 20; ++member)
        named +=
            QString("\ngroup %1, meeting 13, member %2: Sav_Comp of dtMtgDet is 999999999999").arg(group).arg(member);
    desktop.expectMessage(named + "\nand 980 more.");
    open<frmGpMeeting>();

    // Where the figures cannot be listed, the failure that names the cause is shown as it came.
    db.run("CREATE TABLE Extra (GroupCode INTEGER, MtgNo INTEGER, Amount REAL, PRIMARY KEY (GroupCode, MtgNo))"
           " WITHOUT ROWID");
    desktop.expectMessage("The amount is too large.");
    open<frmGpMeeting>();
}

TEST_F(MeetingScreenTest, AnOlderMeetingTakesNothingButTheDayAChequeCleared)
{
    MeetingBook book = regularBook();
    SaveNewGroupLoan(book, receiptOf(book, 10000_rs, "Cheque"));
    repayGroupLoan(book, 1, {500_rs, 0_rs, "Cheque", book.meeting().date});
    nextBook().post();
    nextBook();
    db.run("UPDATE Financial_Transactions SET ClosingBalanceCash = 9 WHERE MtgNo = 13");

    auto& screen = open<frmGpMeeting>();
    enter(screen, Asha, Penalty, "5");
    view(screen, "13 of 15");
    EXPECT_EQ(textOf(screen, "OrigMtg"), "Latest Meeting No:15");
    EXPECT_EQ(rows("SELECT MtgNo, Penalty FROM dtMtgDet WHERE Penalty > 0"), "15,5");
    const QString before = allRows();

    desktop.expectMessage("Meeting No:13 is an earlier meeting: it can be viewed, but no longer changed. Only the "
                          "latest, Meeting No:15, can be changed.");
    doubleClickCell(screen, "grdMem", 0, Attendance);
    for (const char* command : {"cmdSave", "Del_meeting", "rct04", "bt62"})
        EXPECT_FALSE(control(screen, command).isEnabled()) << command;
    for (const auto& [grid, name] : {std::pair{"grdNewLoan", "frmPopUpNewLoan"}, {"grdLoanRePmt", "frmPopUpLoanPmt"}}) {
        desktop.expectScreen(name, [](Screen& dialog) {
            type(dialog, "dtRealisation", "24032024");
            click(dialog, "cmdSave");
        });
        clickCell(screen, grid, 0);
        clickCell(screen, grid, 0);
    }
    click(screen, "cmdQuit");

    EXPECT_EQ(db.run("UPDATE dtLoanGp SET Date_Realisation = NULL WHERE Date_Realisation = '2024-03-24'"), 1);
    EXPECT_EQ(db.run("UPDATE dtLoanGpTxn SET Date_Realisation = NULL WHERE Date_Realisation = '2024-03-24'"), 1);
    EXPECT_EQ(db.run("UPDATE dtMtg SET closestatusflag = 1 WHERE MtgNo = 15 AND closestatusflag = 0"), 1);
    EXPECT_EQ(allRows(), before);
}

TEST_F(MeetingScreenTest, NeitherAViewOnlyUserNorAnExportedMeetingIsWritten)
{
    MeetingBook book = regularBook();
    SaveNewGroupLoan(book, receiptOf(book, 10000_rs, "Cheque"));
    for (const bool exported : {false, true}) {
        context.gViewOnly = !exported;
        db.run("UPDATE dtMtg SET Export_Flag = ?, OpBal = -1", exported);
        const QString before = allRows();
        if (exported) {
            desktop.expectMessage("Data has been exported for this meeting. Want to make changes?", Answer::Yes);
            desktop.expectMessage("Meeting No:13 has been exported: it can be viewed, but no longer changed.");
        }
        auto& screen = open<frmGpMeeting>();
        clickCell(screen, "grdMem", 0, Borrowed);
        if (!exported) {
            desktop.expectMessage("Your login can view meetings, but not change them.");
            press(screen, Qt::Key_Return);
        }
        clickCell(screen, "grdNewLoan", exported ? 1 : 0);
        EXPECT_FALSE(control(screen, "Del_meeting").isEnabled());
        click(screen, "cmdQuit");
        EXPECT_TRUE(screen.isClosed());
        EXPECT_EQ(allRows(), before);
    }
}

TEST_F(MeetingScreenTest, AnExportedMeetingShowsThatItIsForViewingOnlyAndSaysSoToWhatIsTyped)
{
    regularBook();
    db.run("UPDATE dtMtg SET Export_Flag = 1 WHERE MtgNo = 13");
    const QString before = allRows();
    const QString viewOnly = "Meeting No:13 has been exported: it can be viewed, but no longer changed.";
    for (const Answer answer : {Answer::Yes, Answer::No}) {
        desktop.expectMessage("Data has been exported for this meeting. Want to make changes?", answer);
        if (answer == Answer::Yes)
            desktop.expectMessage(viewOnly);
        auto& screen = open<frmGpMeeting>();
        EXPECT_TRUE(isShown(&control(screen, "lblViewOnly")));
        EXPECT_EQ(textOf(screen, "lblViewOnly"), "For viewing only");
        EXPECT_EQ(control(screen, "lblViewOnly").toolTip(), viewOnly);
        for (const char* name : {"cmdSave", "Del_meeting", "rct03", "pmt_03", "rct04", "pmt04", "bt11", "bt61", "bt62"})
            EXPECT_FALSE(control(screen, name).isEnabled()) << name;

        const QStringList shown = columnOf(screen, "grdMem", Attendance) + columnOf(screen, "grdMem", Penalty);
        desktop.expectMessage(viewOnly);
        doubleClickCell(screen, "grdMem", 0, Attendance);
        clickCell(screen, "grdMem", 1, Attendance);
        desktop.expectMessage(viewOnly);
        typeKeys(screen, "A");
        clickCell(screen, "grdMem", 1, Penalty);
        desktop.expectMessage(viewOnly);
        typeKeys(screen, "5");
        for (const Qt::Key shortcut : {Qt::Key_1, Qt::Key_2, Qt::Key_5, Qt::Key_6}) {
            desktop.expectMessage(viewOnly);
            press(screen, shortcut, Qt::AltModifier);
        }
        EXPECT_EQ(columnOf(screen, "grdMem", Attendance) + columnOf(screen, "grdMem", Penalty), shown);

        click(screen, "cmdQuit");
        EXPECT_TRUE(screen.isClosed());
        EXPECT_EQ(allRows(), before);
    }
}

TEST_F(MeetingScreenTest, AMeetingOpenedFromTheMainWindowSaysWhereItCanBeChanged)
{
    regularBook();
    nextBook().post();
    auto& screen = open<frmGpMeeting>(MeetingOpener{.gMtgFromMenu = true});
    desktop.expectMessage(
        "Meeting No:14 is shown here for viewing only. To change it, open it with Enter Data in Group Entry.");
    doubleClickCell(screen, "grdMem", 0, Attendance);

    // An earlier meeting cannot be changed from there either.
    pick(screen, "cmb_MtgNo", "13 of 14");
    desktop.expectMessage("Meeting No:13 is an earlier meeting: it can be viewed, but no longer changed. Only the "
                          "latest, Meeting No:14, can be changed.");
    doubleClickCell(screen, "grdMem", 0, Attendance);
}

TEST_F(MeetingScreenTest, TheLatestMeetingIsClosedAndDeleted)
{
    int refreshes = 0;
    auto& screen = open<frmGpMeeting>(MeetingOpener{[&refreshes] { ++refreshes; }});
    desktop.expectMessage("Are you sure you want to close the meeting?", Answer::Yes);
    desktop.expectMessage("Meeting closed successfully");
    click(screen, "CmdMtgClose");
    EXPECT_EQ(rows("SELECT CloseFlag, Flag_Open FROM dtMtg"), "1,O");

    desktop.expectMessage("Are you sure to delete Meeting No:0", Answer::Yes);
    desktop.expectMessage("Meeting No:0 deleted Successfully");
    click(screen, "Del_meeting");
    EXPECT_TRUE(screen.isClosed());
    EXPECT_EQ(refreshes, 1);

    auto& empty = open<frmGpMeeting>();
    press(empty, Qt::Key_1, Qt::AltModifier);
    press(empty, Qt::Key_3, Qt::AltModifier);
    click(empty, "cmdQuit");
    EXPECT_TRUE(empty.isClosed());
    EXPECT_EQ(allRows().trimmed(), "");
}

TEST_F(MeetingScreenTest, OneUserSavesChangesAStatusClosesAndOpensTheMeetingAgainWithoutARefusal)
{
    regularBook();
    auto& screen = open<frmGpMeeting>();
    enter(screen, Asha, Voluntary, "10");
    save(screen);
    desktop.expectScreen("frmGpMemInfo", [this](Screen& dialog) {
        pick(dialog, "cmbStatus", statusCaption("T"));
        desktop.expectMessage("Member status updated successfully");
        click(dialog, "CmdUpdate");
    });
    click(screen, "lblMemInfo");
    enter(screen, Bina, Voluntary, "20");
    save(screen);
    desktop.expectMessage("Are you sure you want to close the meeting?", Answer::Yes);
    desktop.expectMessage("Meeting closed successfully");
    click(screen, "CmdMtgClose");
    click(screen, "cmdQuit");
    ASSERT_TRUE(screen.isClosed());

    auto& again = open<frmGpMeeting>();
    enter(again, Chanda, Voluntary, "30");
    save(again);
    click(again, "cmdQuit");
    ASSERT_TRUE(again.isClosed());
    EXPECT_EQ(rows("SELECT Sav_Vol FROM dtMtgDet WHERE MtgNo = 13 ORDER BY Group_M_Code"), "10|20|30");
    EXPECT_EQ(rows("SELECT CloseFlag, closestatusflag FROM dtMtg WHERE MtgNo = 13"), "1,0");
}

TEST_F(MeetingScreenTest, TheTotalsBelowTheMembersShowTheirWholeFigures)
{
    auto& screen = openWithLargestSavings();
    QCoreApplication::processEvents();

    auto& grid = control<Grid>(screen, "grdMem");
    for (const auto& [name, column, figure] : {std::tuple{"lblgrdMem02", Compulsory, "2999999999.97"},
                                               {"lblgrdMem03", CompulsoryClosing, "3000003000"},
                                               {"lblgrdMem13", SavingsBalance, "3000003000"}}) {
        const auto& total = control<QLabel>(screen, name);
        EXPECT_EQ(total.text(), figure);
        grid.scrollTo(grid.model()->index(0, column));
        QCoreApplication::processEvents();
        EXPECT_GE(total.contentsRect().width(), total.fontMetrics().horizontalAdvance(figure)) << name;
        EXPECT_TRUE(total.parentWidget()->rect().contains(total.geometry())) << name << " is cut by the grid's edge";
        const QPoint columnStart = grid.viewport()->mapToGlobal(QPoint(grid.columnViewportPosition(column), 0));
        EXPECT_EQ(total.mapToGlobal(QPoint()).x(), columnStart.x()) << name << " stands below its column";
        EXPECT_EQ(total.width(), grid.columnWidth(column)) << name;
        // A member's own figure may be wider than the total, which is in whole rupees.
        const QString figureOfAsha = cell(screen, Asha, column);
        EXPECT_GE(grid.cellRect(0, column).width(), grid.fontMetrics().horizontalAdvance(figureOfAsha) + 6)
            << figureOfAsha;
    }
}

TEST_F(MeetingScreenTest, TheSummariesAndTheCashBoxShowTheirWholeFigures)
{
    auto& screen = openWithLargestSavings();
    QCoreApplication::processEvents();

    EXPECT_EQ(textOf(screen, "rct05"), "2999999999.97");
    EXPECT_EQ(textOf(screen, "cb_04"), "3000002999.97");
    int shown = 0;
    for (const QLabel* label : screen.findChildren<QLabel*>()) {
        const auto* figure = dynamic_cast<const ShownAmount*>(label);
        if (!figure || !figure->isVisibleTo(&screen) || figure->text().isEmpty())
            continue;
        ++shown;
        // The contents stand inside the style sheet's border and padding.
        EXPECT_GE(figure->contentsRect().width(), figure->fontMetrics().horizontalAdvance(figure->text()))
            << figure->objectName().toStdString() << " shows " << figure->text().toStdString();
        EXPECT_EQ(figure->shownText(), figure->text()) << figure->objectName().toStdString();
    }
    EXPECT_GE(shown, 10);

    // Each of the other receipts is within the limit, and their total may not be.
    auto* others = dynamic_cast<TotalButton*>(&control(screen, "rct04"));
    ASSERT_TRUE(others);
    others->setAmount(Money::fromText(u"1999999999.98"));
    QCoreApplication::processEvents();
    QStyleOptionButton option;
    option.initFrom(others);
    const QRect contents = others->style()->subElementRect(QStyle::SE_PushButtonContents, &option, others);
    EXPECT_GE(contents.width(), others->fontMetrics().horizontalAdvance(others->text()));

    // The withdrawal beside the passbook's closing shows what the withdrawals booked, which may be as large.
    auto& withdrawn = control<QLineEdit>(screen, "bt32");
    withdrawn.setText("1999999999.98");
    QCoreApplication::processEvents();
    EXPECT_EQ(withdrawn.cursorPositionAt({withdrawn.width() - 1, withdrawn.height() / 2}), withdrawn.text().size());
    EXPECT_EQ(withdrawn.cursorPositionAt({1, withdrawn.height() / 2}), 0);
}

TEST_F(MeetingScreenTest, ANumberTooLongToHoldIsRefusedInItsBoxesAndCellsAndACopiedCellComesInWhole)
{
    auto& opening = open<frmGpMeeting>();
    enter(opening, Asha, Compulsory, "600");
    type(opening, "txtCashatZero", "1800");
    for (const Entry entry : everyEntry) {
        for (const QString& number : numbersTooLongToHold) {
            desktop.expectMessage("The amount is too large. It must be less than 1000000000.");
            bringIn(opening, entry, number);
            EXPECT_EQ(textOf(opening, "txtCashatZero"), "1800");

            clickCell(opening, "grdMem", Asha - 1, Compulsory);
            desktop.expectMessage("The amount is too large. It must be less than 1000000000.");
            bringIn(opening, entry, number);
            press(opening, Qt::Key_Down);
            EXPECT_EQ(cell(opening, Asha, Compulsory), "600");
            focusOn(&control(opening, "txtCashatZero"));
        }
    }
    clickCell(opening, "grdMem", Bina - 1, Compulsory);
    bringIn(opening, Entry::Paste, "500\r\n");
    press(opening, Qt::Key_Down);
    EXPECT_EQ(cell(opening, Bina, Compulsory), "500");
}

TEST_F(MeetingScreenTest, APasteKeepsTheFigureUnlessItBringsOneAndDropsTheLineBreaksAtItsEnds)
{
    auto& opening = open<frmGpMeeting>();
    type(opening, "txtCashatZero", "18");
    for (const Entry entry : everyEntry) {
        desktop.expectMessage("U+0000 cannot be entered here.");
        bringIn(opening, entry, QString(QChar(0)));
        EXPECT_EQ(textOf(opening, "txtCashatZero"), "18") << static_cast<int>(entry);
    }
    // Over the whole figure, too.
    control<QLineEdit>(opening, "txtCashatZero").selectAll();
    desktop.expectMessage("U+0000 and U+001B cannot be entered here.");
    bringIn(opening, Entry::Paste, QString(QChar(0)) + "\x1b\r\n");
    control<QLineEdit>(opening, "txtCashatZero").selectAll();
    bringIn(opening, Entry::Paste, "\r\n");
    EXPECT_EQ(textOf(opening, "txtCashatZero"), "18");
    for (const QString pasted : {"\r\n12", "12\r\n", "\n12\t"}) {
        type(opening, "txtCashatZero", "5");
        bringIn(opening, Entry::Paste, pasted);
        EXPECT_EQ(textOf(opening, "txtCashatZero"), "512") << qPrintable(pasted);
    }
    type(opening, "txtCashatZero", "5");
    desktop.expectMessage("Only digits and one decimal point can be entered here, not U+202E.");
    bringIn(opening, Entry::Paste, QString(QChar(0x202E)) + "12");
    EXPECT_EQ(textOf(opening, "txtCashatZero"), "5");
}

TEST_F(MeetingScreenTest, CtrlVOnTheMemberGridPastesIntoTheCellAndTheMeetingsAttendedAreACount)
{
    auto& opening = open<frmGpMeeting>();
    enter(opening, Asha, Compulsory, "600");
    // Enter has left the box and moved to the next member's cell.
    clickCell(opening, "grdMem", Asha - 1, Compulsory);
    press(opening, Qt::Key_Return);
    EXPECT_EQ(focusName(opening), "grdMem");
    bringIn(opening, Entry::Paste, "450\r\n");
    press(opening, Qt::Key_Return);
    EXPECT_EQ(cell(opening, Bina, Compulsory), "450");

    const QString saved = cell(opening, Chanda, Compulsory);
    desktop.expectMessage("U+0000 cannot be entered here.");
    bringIn(opening, Entry::Paste, QString(QChar(0)));
    press(opening, Qt::Key_Return);
    EXPECT_EQ(cell(opening, Chanda, Compulsory), saved);

    enter(opening, Asha, Attendance, "12");
    clickCell(opening, "grdMem", Asha - 1, Attendance);
    desktop.expectMessage("The count is too large. It must be less than 1000000000.");
    bringIn(opening, Entry::Paste, "12345678901");
    press(opening, Qt::Key_Down);
    EXPECT_EQ(cell(opening, Asha, Attendance), "12");
}

TEST_F(MeetingScreenTest, TheBoxesTypedBesideTheSummariesKeepTheScreenOnTheDisplay)
{
    auto& screen = openWithLargestSavings();
    // Zeros before a figure count for nothing, and a user may type as many as the box takes.
    for (const QString name : {"rct03", "pmt_03", "bt11"})
        type(screen, name, QString(60, u'0') + "999999999.99");
    QCoreApplication::processEvents();

    EXPECT_LE(screen.frameGeometry().width(), 1366);
    EXPECT_LE(screen.minimumSizeHint().width(), 1366);
    for (const QString name : {"rct03", "pmt_03", "bt11"}) {
        auto& box = control<QLineEdit>(screen, name);
        // The figure's every digit is in sight.
        EXPECT_EQ(box.cursorPositionAt({box.width() - 1, box.height() / 2}), box.text().size()) << name.toStdString();
        EXPECT_LE(box.cursorPositionAt({1, box.height() / 2}), box.text().size() - 12) << name.toStdString();
    }
}

TEST(ShownAmountTest, AFigureGivenTooLittleRoomShowsThatItIsCutAndTellsItWholeInItsTip)
{
    const QString whole = "2999999999.97";
    ShownAmount figure(nullptr);
    figure.setUsualWidth(88);
    figure.setAmount(Money::fromText(whole));
    figure.show();
    EXPECT_GE(figure.minimumSizeHint().width(), figure.fontMetrics().horizontalAdvance(whole));
    figure.resize(figure.fontMetrics().horizontalAdvance(whole) / 2, figure.sizeHint().height());
    EXPECT_TRUE(figure.shownText().startsWith(u'…')) << figure.shownText().toStdString();
    EXPECT_TRUE(whole.endsWith(figure.shownText().mid(1))) << figure.shownText().toStdString();
    EXPECT_EQ(figure.toolTip(), whole);
    EXPECT_EQ(figure.text(), whole);

    figure.resize(figure.sizeHint());
    EXPECT_EQ(figure.shownText(), whole);
    EXPECT_EQ(figure.toolTip(), "");
    figure.setAmount(Money::fromText(u"20"));
    EXPECT_EQ(figure.minimumSizeHint().width(), 88);
}

TEST(ShownAmountTest, ANegativeFigureCutShortKeepsItsSign)
{
    for (const QString whole : {"-123456789.5", "123456789.5"}) {
        ShownAmount figure(nullptr);
        figure.setAmount(Money::fromText(whole));
        figure.show();
        figure.resize(figure.fontMetrics().horizontalAdvance(whole) / 2, figure.sizeHint().height());
        const QString shown = figure.shownText();
        const QString cut = whole.startsWith(u'-') ? "-…" : "…";
        EXPECT_TRUE(shown.startsWith(cut)) << shown.toStdString();
        EXPECT_TRUE(whole.endsWith(shown.mid(cut.size()))) << shown.toStdString();
        EXPECT_LE(figure.fontMetrics().horizontalAdvance(shown), figure.contentsRect().width());
    }
}

TEST(ShownAmountTest, ItsTipFollowsItsTextHoweverTheTextIsSet)
{
    ShownAmount figure(nullptr);
    figure.setAmount(Money::fromText(u"2999999999.97"));
    figure.show();
    figure.resize(figure.fontMetrics().horizontalAdvance(figure.text()) / 2, figure.sizeHint().height());
    ASSERT_EQ(figure.toolTip(), "2999999999.97");

    // As code that knows it only as a label sets it, such as the totals below the members.
    QLabel& label = figure;
    label.setText("1999999999.98");
    QCoreApplication::processEvents();
    EXPECT_EQ(figure.toolTip(), "1999999999.98");
    label.setNum(20);
    QCoreApplication::processEvents();
    EXPECT_EQ(figure.toolTip(), "");
}

TEST_F(MeetingScreenTest, TheHiddenBoxesCheckAndStoreTheirEntries)
{
    regularBook();
    db.run("UPDATE Financial_Transactions SET Interest_Date = '2024-03-02' WHERE MtgNo = 0");
    auto& screen = open<frmGpMeeting>();
    showAll({&control(screen, "bt43"), &control(screen, "paneAccountEntry")}, true);
    for (const auto& [typed, message] : {std::pair{"01032024", "Enter Bank Transaction date subsequent to 02/03/2024"},
                                         {"16062024", "Date of transaction is entered as beyond current date…"},
                                         {"12032024", "Your Date is exceeding from Meeting Date"}}) {
        type(screen, "bt43", typed);
        desktop.expectMessage(message);
        press(screen, Qt::Key_Tab);
    }

    pick(screen, "cmbAccount", "Reserves");
    tick(screen, "opCredit");
    tick(screen, "opDebit");
    desktop.expectMessage("Please enter an ammount ");
    click(screen, "cmdSave1");
    type(screen, "txtAmount", " 40 ");
    desktop.expectMessage("Record Successfully Saved..");
    click(screen, "cmdSave1");
    EXPECT_EQ(rows("SELECT AccountCode, MeetingCode, trans_type, Ammount FROM tblMeetAcTxn"), "1111,13,d,40");
}

TEST_F(MeetingScreenTest, TheOlderCellEditorsWriteIntoTheEditedCell)
{
    regularBook();
    db.insert("tblLuLoanProduct", {{"UserCode", 77}, {"ProductName", "Goat"}});
    auto& screen = open<frmGpMeeting>();
    auto* editors = screen.add<OlderCellEditors>("paneEditors", &control<MemberGridPane>(screen, "paneMembers"),
                                                 Choices{{"8", "Eight"}});
    control<PickList>(screen, "cmbLoanProduct").setCode(77);
    control<PickList>(screen, "cmbOther").chooseFirst();
    editors->copyOtherChoice();

    enter(screen, Bina, Penalty, "5");
    editors->copyText();
    EXPECT_EQ(cell(screen, Bina, Penalty), "5");
    editors->copyLoanProduct();
    EXPECT_EQ(cell(screen, Bina, Penalty), "77");
    editors->copyOtherChoice();
    EXPECT_EQ(textOf(screen, "lblgrdMem09"), "8");

    editors->hideText();
    editors->hideLoanProducts();
    editors->hideOtherChoices();
    for (const char* name : {"txtEdit", "cmbLoanProduct", "cmbOther"})
        EXPECT_TRUE(control(screen, name).isHidden()) << name;
}

} // namespace
} // namespace vittaram
