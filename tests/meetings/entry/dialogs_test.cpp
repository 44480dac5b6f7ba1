#include "meeting_test.h"

#include "meetings/entry/screens/bank_transaction_dialog.h"
#include "meetings/entry/screens/group_loan_dialog.h"
#include "meetings/entry/screens/group_repayment_dialog.h"
#include "meetings/entry/screens/member_loan_dialog.h"
#include "meetings/entry/screens/member_repayment_dialog.h"
#include "meetings/entry/screens/older_popups.h"
#include "meetings/entry/screens/other_transactions_dialog.h"

namespace vittaram {
namespace {

class MeetingDialogTest : public MeetingTest
{
protected:
    struct RefusedEntry {
        QString box;
        QString typed;
        QString message;
        QString left;
    };

    /// Each entry is refused when its box is left, or else by the button.
    void expectRefused(Screen& dialog, const std::vector<RefusedEntry>& entries, const QString& button = {})
    {
        for (const RefusedEntry& entry : entries) {
            type(dialog, entry.box, entry.typed);
            desktop.expectMessage(entry.message, Answer::No);
            button.isEmpty() ? press(dialog, Qt::Key_Tab) : click(dialog, button);
            EXPECT_EQ(textOf(dialog, entry.box), entry.left) << qPrintable(entry.message);
        }
    }

    static void fill(Screen& dialog, std::initializer_list<std::pair<const char*, const char*>> entries)
    {
        for (const auto& [box, text] : entries)
            type(dialog, box, text);
    }

    static void fillTerms(Screen& dialog)
    {
        fill(dialog,
             {{"txtAmtApp", "10000"}, {"txtDrawingLimit", "8000"}, {"txtPeriod", "24"}, {"txtInrstRate", "12"}});
    }

    /// A click empties the date box over the first row, which shows the cell's date greyed; leaving it empty takes
    /// nothing from the cell.
    static void keepsDateWhenLeftEmpty(Screen& dialog, const QString& grid)
    {
        const QString date = rowOf(dialog, grid, 0).value(0);
        clickCell(dialog, grid, 0, 0);
        EXPECT_EQ(textOf(dialog, "txtDate"), "");
        EXPECT_EQ(control<DateBox>(dialog, "txtDate").placeholderText(), date);
        press(dialog, Qt::Key_Tab);
        EXPECT_EQ(rowOf(dialog, grid, 0).value(0), date);
    }

    MeetingBook book = regularBook();
};

TEST_F(MeetingDialogTest, AMemberLoanIsCheckedAndCanBeTakenBack)
{
    lendToMember(book, Bina, loanOf(3000_rs));
    auto& dialog = open<frmPopLoanDisbursGrdMem>(book, Bina);
    EXPECT_EQ(textOf(dialog, "Loan1") + "/" + textOf(dialog, "txtAmt1"), "1/3000");
    control(dialog, "cmdSave").setFocus();
    QStringList buttonOrder;
    for (int step = 0; step < 2; ++step) {
        press(dialog, Qt::Key_Tab);
        buttonOrder += focusName(dialog);
    }
    EXPECT_EQ(buttonOrder, QStringList({"cmdExit", "cmddelete"}));
    expectRefused(dialog, {{"txtAmt1", "3150.5", "Available Cash Balance is Rs.3150. Want to Continue?", "0"},
                           {"txtPeriod1", "0", "Period cannot be less than 1%", ""},
                           {"txtInrstRate1", "0.5", "Monthly Interest cannot be less than 1%", ""},
                           {"txtInrstRate1", "7", "Monthly Interest cannot be more than 6%", ""}});
    desktop.expectMessage("Please fill all the details");
    click(dialog, "cmdSave");

    click(dialog, "cmddelete");
    EXPECT_EQ(
        rows("SELECT Loan_Code, Loan1_No, Loan1_CB, Loan_Availed FROM dtMtgDet WHERE MtgNo = 13 AND Group_M_Code = 2"),
        "0,,0,0");
    EXPECT_EQ(rows("SELECT UID FROM dtMtgDetLoan UNION SELECT UID FROM dtMtgDetLoanTxn"), "");
}

TEST_F(MeetingDialogTest, ARepaymentClosesLoansOnlyWhenEveryQuestionIsAnsweredYes)
{
    lendToMember(book, Asha, loanOf(300_rs));
    EXPECT_FALSE(control(open<frmPopUpGroupMem>(book, Asha), "cmdTrans").isEnabled());
    MeetingBook second = nextBook();
    lendToMember(second, Asha, loanOf(200_rs));
    MeetingBook third = nextBook();
    const QString before = allRows();

    auto& dialog = open<frmPopUpGroupMem>(third, Asha);
    EXPECT_EQ(textOf(dialog, "lblLoan3"), "(None)");
    expectRefused(dialog,
                  {{"txtPrindemand", "501", "Principal Demand can not be greator than total balance Rs.500", ""}});
    expectRefused(dialog, {{"txtamt2", "201", "Balance Principal is Rs.200", "201"}}, "cmdTrans");
    fill(dialog, {{"txtAmt1", "300"}, {"txtint1", ""}, {"txtamt2", "200"}, {"txtint2", "4"}});
    for (const Answer second : {Answer::No, Answer::Yes}) {
        EXPECT_EQ(allRows(), before);
        desktop.expectMessage("Principal amount cleared. Want to close the Loan No:1  ?", Answer::Yes);
        desktop.expectMessage("Principal amount cleared. Want to close the Loan No:2  ?", second);
        if (second == Answer::Yes)
            desktop.expectMessage("Transfer successful");
        click(dialog, "cmdTrans");
    }
    const Sql positions = "SELECT Loan_Cl, Loan_ClInt, CompletionFlag FROM dtMtgDetLoanTxn WHERE MtgNo = 15";
    EXPECT_EQ(rows(positions), "0,0,1|0,4,1");

    auto& again = open<frmPopUpGroupMem>(third, Asha);
    type(again, "txtAmt1", "1");
    desktop.expectMessage("Delete successful");
    click(again, "cmddelete");
    EXPECT_EQ(rows(positions), "300,0,0|200,0,0");
    EXPECT_EQ(rows("SELECT Loan1_RepaidCum, Interest2_Current FROM dtMtgDet WHERE MtgNo = 15 AND Group_M_Code = 1"),
              "0,0");
}

TEST_F(MeetingDialogTest, ALoanBoxCountsNothingButWhatItShows)
{
    auto& groupLoan = open<frmPopUpNewLoan>(book, std::nullopt);
    // A period is kept in whole months.
    for (const auto& [box, typed, shown] :
         {std::tuple{"txtPeriod", "1..5", "15"}, {"txtAmtApp", "1,000", "1000"}, {"txtInrstRate", "12%", "12"}}) {
        type(groupLoan, box, typed);
        EXPECT_EQ(textOf(groupLoan, box), shown);
    }
    desktop.expectMessage(Money::limitMessage());
    type(groupLoan, "txtAmtApp", "1000000000");
    EXPECT_EQ(textOf(groupLoan, "txtAmtApp"), "100000000");

    auto& memberLoan = open<frmPopLoanDisbursGrdMem>(book, Bina);
    type(memberLoan, "txtInrstRate1", "1,000");
    desktop.expectMessage("Monthly Interest cannot be more than 6%");
    press(memberLoan, Qt::Key_Tab);
    EXPECT_EQ(textOf(memberLoan, "txtInrstRate1"), "");
    EXPECT_EQ(desktop.beeps, 5);
}

TEST_F(MeetingDialogTest, AGroupLoanIsReceivedInTwoDisbursements)
{
    auto& first = open<frmPopUpNewLoan>(book, std::nullopt);
    fillTerms(first);
    expectRefused(first, {{"txtAmt", "10001", "Amount Approved is Rs.10000", "0"},
                          {"txtInrstRate", "99.991", "Interest rate cannot be greator than 99.99%", ""},
                          {"dtLoanTaken", "0503", "Invalid Date", ""},
                          {"dtLoanTaken", "31022024", "Invalid Date", "11/03/2024"},
                          {"dtLoanTaken", "03032024", "Enter Date between 04/03/2024 and 11/03/2024", "11/03/2024"}});
    desktop.expectMessage("Please enter all details");
    click(first, "cmdSave");
    pick(first, "cmbLT", "C/C");
    pick(first, "cmbLT", "Flat");
    EXPECT_EQ(textOf(first, "cmbModePayment"), "Direct Credit");
    pick(first, "cmbModePayment", "Cheque");
    fill(first, {{"txtAmt", "6000"}, {"txtInrstRate", "12"}, {"txtInterest", "1"}, {"dtRealisation", "11032024"}});
    click(first, "cmdSave");

    desktop.expectMessage("Existing Loan?", Answer::Yes);
    auto& second = open<frmPopUpNewLoan>(book, std::nullopt);
    pick(second, "cmbLoanNo", "1");
    expectRefused(second, {{"txtAmt", "4001", "Loan Disbursal Balance is Rs.4000", "0"}});
    fill(second, {{"txtAmt", "4000"}, {"txtDrawingLimit", "8000"}, {"dtRealisation", ""}});
    pick(second, "cmbModePayment", "Cash");
    click(second, "cmdSave");
    EXPECT_EQ(rows("SELECT InstallmentNo, LoanType, InterestTot, Date_Realisation FROM dtLoanGp"),
              "1,Flat,1440,2024-03-11|2,Flat,960,");
    EXPECT_EQ(subTotalLower(book.meeting()).closingCash, 7150_rs);

    // Neither a position nor the disbursement itself stored as no number moves the position by a difference from
    // what it reads as; the disbursement opens to show its figures all the same.
    const QString refused = "The meeting was not saved. Please correct these figures:\n";
    const Sql stored = "SELECT Amount, Bal_Principal, Bal_Interest FROM dtLoanGpTxn UNION ALL"
                       " SELECT InstallmentNo, Amount, InterestTot FROM dtLoanGp";
    const std::tuple<Sql, const char*, const char*> unread[] = {
        {"UPDATE dtLoanGpTxn SET Amount = 'lots'",
         "Loans Repayments (Alt+4), loan 1, Amt.: \"lots\" is not a number (Amount)", "4000"},
        {"UPDATE dtLoanGp SET Amount = 'lots' WHERE InstallmentNo = 2",
         "Loans Received (Alt+3), loan 1, disbursement 2, Amount: \"lots\" is not a number (Amount)", "0"},
        {"UPDATE dtLoanGp SET InterestTot = 'lots' WHERE InstallmentNo = 2",
         "Loans Received (Alt+3), loan 1, disbursement 2, interest: \"lots\" is not a number (InterestTot)", "4000"}};
    for (const auto& [spoil, named, shown] : unread) {
        db.run(spoil);
        const QString before = rows(stored);
        MeetingBook reloaded = latestBook();
        auto& edit = open<frmPopUpNewLoan>(reloaded, reloaded.meeting().receipts.back());
        EXPECT_EQ(textOf(edit, "txtAmt"), shown) << named;
        desktop.expectMessage(refused + named);
        click(edit, "cmdSave");
        desktop.expectMessage("Are you sure to delete?", Answer::Yes);
        desktop.expectMessage(refused + named);
        click(edit, "cmddelete");
        EXPECT_EQ(rows(stored), before) << named;
        db.run("UPDATE dtLoanGpTxn SET Amount = 10000");
        db.run("UPDATE dtLoanGp SET Amount = 4000, InterestTot = 960 WHERE InstallmentNo = 2");
    }

    // A term stored as no number shows as 0, and is not saved over until the user types the figure in its box.
    for (const auto& [column, box, typed, caption] :
         {std::tuple{"Amount_Approved", "txtAmtApp", "9000", "amount sanctioned"},
          {"DrawingLimit", "txtDrawingLimit", "9000", "Drawing Limit"},
          {"LoanPeriod", "txtPeriod", "12", "Period"},
          {"InterestRate", "txtInrstRate", "12", "Int.%"}}) {
        db.run(QString("UPDATE dtLoanGp SET %1 = 'lots' WHERE InstallmentNo = 2").arg(column));
        MeetingBook reloaded = latestBook();
        auto& edit = open<frmPopUpNewLoan>(reloaded, reloaded.meeting().receipts.back());
        EXPECT_EQ(textOf(edit, box), "0") << column;
        desktop.expectMessage(
            refused
            + QString("Loans Received (Alt+3), loan 1, disbursement 2, %1: \"lots\" is not a number (%2)")
                  .arg(caption, column));
        click(edit, "cmdSave");
        EXPECT_EQ(rows(QString("SELECT %1 FROM dtLoanGp WHERE InstallmentNo = 2").arg(column)), "lots");
        fill(edit, {{box, typed}});
        click(edit, "cmdSave");
        EXPECT_TRUE(edit.isClosed()) << column;
        EXPECT_EQ(rows(QString("SELECT %1 FROM dtLoanGp WHERE InstallmentNo = 2").arg(column)), typed);
    }
    db.run("UPDATE dtLoanGp SET Amount_Approved = 10000, DrawingLimit = 8000");

    // An earlier disbursement that reads as 0 would offer the whole sanction again.
    db.run("UPDATE dtLoanGp SET Amount = 'lots' WHERE InstallmentNo = 1");
    desktop.expectMessage(
        refused + "Loans Received (Alt+3), loan 1, disbursement 1, Amount: \"lots\" is not a number (Amount)");
    MeetingBook offering = latestBook();
    auto& further = open<frmPopUpNewLoan>(offering, std::nullopt);
    EXPECT_EQ(rows("SELECT count(*) FROM dtLoanGp"), "2");
    further.close();
    db.run("UPDATE dtLoanGp SET Amount = 6000 WHERE InstallmentNo = 1");

    MeetingBook reloaded = latestBook();
    auto& edit = open<frmPopUpNewLoan>(reloaded, reloaded.meeting().receipts.back());
    desktop.expectMessage("Are you sure to delete?", Answer::Yes);
    click(edit, "cmddelete");
    EXPECT_EQ(rows("SELECT Amount, Bal_Principal, Bal_Interest FROM dtLoanGpTxn"), "6000,6000,1440");
}

TEST_F(MeetingDialogTest, ACashCreditBringsNoCashAndTheOlderTransferTakesTheTypedInterest)
{
    auto& credit = open<frmPopUpNewLoan>(book, std::nullopt);
    pick(credit, "cmbModePayment", "Cash");
    pick(credit, "cmbLT", "C/C");
    fillTerms(credit);
    desktop.expectMessage("Please enter all details");
    credit.TransferGroupLoan();
    click(credit, "cmdSave");

    auto& older = open<frmPopUpNewLoan>(book, std::nullopt);
    pick(older, "cmbLT", "Flat");
    fillTerms(older);
    fill(older, {{"txtAmt", "500"}, {"txtInterest", "55"}});
    older.TransferGroupLoan();
    EXPECT_EQ(rows("SELECT LoanNo, Amount, InterestTot, Mode_Payment FROM dtLoanGp"),
              "1,10000,2400,|2,500,55,Direct Credit");
    EXPECT_EQ(subTotalLower(latestBook().meeting()).closingCash, 3150_rs);
}

TEST_F(MeetingDialogTest, AGroupRepaymentIsLimitedAndCanBeChangedAfterAReload)
{
    SaveNewGroupLoan(book, receiptOf(book, 1000_rs, "Direct Credit"));
    auto& dialog = open<frmPopUpLoanPmt>(book, 1);
    expectRefused(dialog, {{"dtPayment", "10032024", "Enter Date between 11/03/2024 and 11/03/2024", "11/03/2024"}});
    expectRefused(dialog,
                  {{"txtIAmt", "121", "Interest can not greater than Rs.120", "0"},
                   {"txtPAmt", "1001", "Principal amount due is Rs.1000", "0"},
                   {"txtPAmt", "1000", "Principal amount cleared. Want to close the loan?", "1000"}},
                  "cmdSave");
    const Sql position = "SELECT Paid, Bal_Principal, Bal_Interest, CompletionFlag, ClBal FROM dtLoanGpTxn"
                         " JOIN dtMtg USING (MtgNo)";
    EXPECT_EQ(rows(position), "0,1000,120,0,3000");

    pick(dialog, "cmbMode", "Cash");
    type(dialog, "txtIAmt", "100");
    desktop.expectMessage("Principal amount cleared. Want to close the loan?", Answer::Yes);
    click(dialog, "cmdSave");
    EXPECT_EQ(rows(position), "1000,0,20,1,2050");

    MeetingBook reloaded = latestBook();
    auto& again = open<frmPopUpLoanPmt>(reloaded, 1);
    pick(again, "cmbMode", "Cheque");
    expectRefused(again, {{"dtRealisation", "19032024", "Enter Date between 11/03/2024 and 18/03/2024", ""}});
    fill(again, {{"txtPAmt", "400"}, {"dtRealisation", "18032024"}});
    click(again, "cmdSave");
    EXPECT_EQ(rows(position), "400,600,20,0,3150");
    EXPECT_FALSE(control(open<frmPopUpLoanPmt>(reloaded, 1), "cmdSave").isEnabled());
}

TEST_F(MeetingDialogTest, OtherTransactionsAreStoredOnlyWhenCompleteAndCovered)
{
    const QString grid = "grdPopupOthExp";
    auto& empty = open<frmPopUpOthrTransactions>(book, OtherKind::Withdrawal);
    desktop.expectMessage("No further transactions due to closing balance 0");
    click(empty, "cmdAdd");

    auto& deposits = open<frmPopUpOthrTransactions>(book, OtherKind::Deposit);
    clickCell(deposits, grid, 0, 1);
    pick(deposits, "cmbParticular", "Cash Deposited in Bank");
    clickCell(deposits, grid, 0, 3);
    desktop.expectMessage("Enter a valid numeric value");
    typeKeys(deposits, "25x0");
    desktop.beeps = 0;
    typeKeys(deposits, "123456.123");
    EXPECT_EQ(rowOf(deposits, grid, 0).value(2), "250123456.12");
    EXPECT_EQ(desktop.beeps, 1);
    for (int digit = 0; digit < 9; ++digit)
        press(deposits, Qt::Key_Backspace);
    desktop.expectMessage("Please enter all details");
    click(deposits, "cmdTransfer");
    clickCell(deposits, grid, 0, 0);
    expectRefused(deposits, {{"txtDate", "15132024", "Invalid Date", "15/13/2024"},
                             {"txtDate", "12032024", "Enter Date between 04/03/2024 and 11/03/2024", "12/03/2024"}});
    EXPECT_EQ(rowOf(deposits, grid, 0), QStringList({"", "Cash Deposited in Bank", "250", ""}));
    type(deposits, "txtDate", "08032024");
    press(deposits, Qt::Key_Tab);
    keepsDateWhenLeftEmpty(deposits, grid);
    click(deposits, "cmdTransfer");
    EXPECT_EQ(rows("SELECT AUID, Deposit_Receipt, Withdrawal_Payment, TransDate FROM Financial_Transactions_Oth"),
              "56,250,,2024-03-08");

    auto& withdrawals = open<frmPopUpOthrTransactions>(book, OtherKind::Withdrawal);
    clickCell(withdrawals, grid, 0, 0);
    expectRefused(withdrawals, {{"txtDate", "07032024", "Enter Date between 08/03/2024 and 11/03/2024", "07/03/2024"}});

    storeOtherTransactions(book, OtherKind::Payment, {{Wages, 3150_rs}});
    auto& payments = open<frmPopUpOthrTransactions>(book, OtherKind::Payment);
    clickCell(payments, grid, 0, 3);
    typeKeys(payments, ".1");
    desktop.expectMessage("Expenditure can not be more than Closing Balance.");
    click(payments, "cmdTransfer");
    clickCell(payments, grid, 0, 3);
    press(payments, Qt::Key_Backspace);
    click(payments, "cmdTransfer");
    EXPECT_TRUE(payments.isClosed());
}

TEST_F(MeetingDialogTest, AnImportedOtherTransactionThatReadsAsAnotherStopsTheTransfer)
{
    // A payment that only an import brings: the box neither shows nor replaces it, but the cash it covers counts it.
    db.run("INSERT INTO Financial_Transactions_Oth (GroupCode, MtgNo, AUID, Withdrawal_Payment, Type)"
           " VALUES (?, ?, 29, 'lots', 'OP')",
           book.meeting().groupCode, book.meeting().number);
    MeetingBook reloaded = latestBook();
    EXPECT_THAT(
        [&] {
            storeOtherTransactions(reloaded, OtherKind::Payment, {{Wages, 3150_rs}});
        },
        testing::ThrowsMessage<Error>(
            testing::EndsWith("\nOther Transactions, Other Payments, Cash Sent to Bank, Amount: \"lots\" is not a "
                              "number (Withdrawal_Payment)")));
    EXPECT_EQ(rows("SELECT AUID, Withdrawal_Payment FROM Financial_Transactions_Oth"), "29,lots");
}

TEST_F(MeetingDialogTest, AnOtherTransactionOfNothingIsBookedUnlessItIsABareZero)
{
    const QString grid = "grdPopupOthExp";
    auto& receipts = open<frmPopUpOthrTransactions>(book, OtherKind::Receipt);
    const QString typed[] = {"0.0", "00", "0", ""};
    for (int row = 0; row < std::ssize(typed); ++row) {
        if (row > 0)
            click(receipts, "cmdAdd");
        clickCell(receipts, grid, row, 1);
        pick(receipts, "cmbParticular", "Donation Received");
        clickCell(receipts, grid, row, 2);
        typeKeys(receipts, typed[row]);
    }
    click(receipts, "cmdTransfer");
    EXPECT_EQ(rows("SELECT AUID, Deposit_Receipt FROM Financial_Transactions_Oth ORDER BY UID"), "22,0|22,0");

    // What was booked stays booked through a Transfer that changes nothing.
    MeetingBook reloaded = latestBook();
    auto& again = open<frmPopUpOthrTransactions>(reloaded, OtherKind::Receipt);
    EXPECT_EQ(rowOf(again, grid, 0).value(1), "0.00");
    click(again, "cmdTransfer");
    EXPECT_EQ(rows("SELECT AUID, Deposit_Receipt FROM Financial_Transactions_Oth ORDER BY UID"), "22,0|22,0");

    // One stored far beyond what is read opens all the same, as it is stored, and is not written over.
    db.run("UPDATE Financial_Transactions_Oth SET Deposit_Receipt = 900000000000000"
           " WHERE UID = (SELECT min(UID) FROM Financial_Transactions_Oth)");
    auto& beyond = open<frmPopUpOthrTransactions>(reloaded, OtherKind::Receipt);
    EXPECT_EQ(rowOf(beyond, grid, 0).value(1), "900000000000000");
    desktop.expectMessage(
        "The meeting was not saved. Please correct these figures:\n"
        "Other Transactions, Other Receipts (Alt+6), Donation Received, Amount: 900000000000000 is too "
        "large (Deposit_Receipt)");
    click(beyond, "cmdTransfer");
    EXPECT_EQ(rows("SELECT AUID, Deposit_Receipt FROM Financial_Transactions_Oth ORDER BY UID"),
              "22,900000000000000|22,0");
}

TEST_F(MeetingDialogTest, AnAmountCellTakesAPasteAsAnAmountBoxDoes)
{
    const QString grid = "grdPopupOthExp";
    auto& receipts = open<frmPopUpOthrTransactions>(book, OtherKind::Receipt);
    clickCell(receipts, grid, 0, 1);
    pick(receipts, "cmbParticular", "Donation Received");
    clickCell(receipts, grid, 0, 2);
    typeKeys(receipts, "5");
    bringIn(receipts, Entry::Paste, " 1250.5\r\n");
    EXPECT_EQ(rowOf(receipts, grid, 0).value(1), "1250.5");
    const std::pair<QString, QString> refusals[] = {
        {"922337203685478", Money::limitMessage()},
        {"12a", "Only digits and one decimal point can be entered here, not \"a\"."},
        {"12\u202e", "Only digits and one decimal point can be entered here, not U+202E."},
        {"0000000000000000000000012", "At most 12 characters can be entered here."},
        {QString(QChar(0)), "U+0000 cannot be entered here."}};
    for (const auto& [pasted, message] : refusals) {
        desktop.expectMessage(message);
        bringIn(receipts, Entry::Paste, pasted);
        EXPECT_EQ(rowOf(receipts, grid, 0).value(1), "1250.5") << qPrintable(pasted);
    }
    click(receipts, "cmdTransfer");
    EXPECT_EQ(rows("SELECT AUID, Deposit_Receipt FROM Financial_Transactions_Oth"), "22,1250.5");
}

TEST_F(MeetingDialogTest, BankVouchersAreStoredOnceBesideThePosition)
{
    db.run("INSERT INTO actab (ac_code, ac_name, Type) VALUES (77, 'Grant', 'OT')");
    const QString grid = "grdPopupBnkTxn";
    const auto enterGrant = [&](Screen& dialog) {
        type(dialog, "txtDate", "11032024");
        clickCell(dialog, grid, 0, 1);
        pick(dialog, "cmbParticular", "Grant");
        typeKeys(dialog, "500");
    };
    auto& dialog = open<frmPopUpTransaction>(book);
    clickCell(dialog, grid, 0, 0);
    expectRefused(dialog, {{"txtDate", "15061999", "Invalid date : Please correct", "15/06/1999"}});
    enterGrant(dialog);
    EXPECT_EQ(columnOf(dialog, grid, 2), QStringList({"500", ""}));
    keepsDateWhenLeftEmpty(dialog, grid);
    EXPECT_EQ(rowOf(dialog, grid, 0), QStringList({"11/03/2024", "77", "500", ""}));

    // A voucher stored before is only listed, so one that reads as another is listed as it is stored and stops no
    // further voucher, which no window could mend.
    const Sql vouchers = "SELECT ClosingBalance, Particular, Deposite FROM Financial_Transactions WHERE MtgNo = 13";
    db.run("INSERT INTO Financial_Transactions (GroupCode, MtgNo, VDate, Particular, Deposite, Withdraw)"
           " VALUES (?, 13, '2024-03-08', '77', 'lots', 0)",
           group);
    MeetingBook spoiled = latestBook();
    auto& again = open<frmPopUpTransaction>(spoiled);
    clickCell(again, grid, 0, 0);
    enterGrant(again);
    click(again, "cmdTransfer");
    ASSERT_EQ(spoiled.meeting().bank.vouchers.size(), 2);
    EXPECT_THAT(spoiled.meeting().bank.vouchers.front().asStored.all(),
                testing::ElementsAre(testing::Field(&FigureFault::stored, Value("lots"))));
    EXPECT_EQ(spoiled.meeting().bank.otherDeposits, 500_rs);

    spoiled.post();
    spoiled.post();
    EXPECT_EQ(rows(vouchers), "500,,0|0,77,lots|0,77,500");
}

TEST_F(MeetingDialogTest, TheOlderPopUpsHandTheirAmountsToTheMeeting)
{
    Meeting& meeting = book.meeting();
    SaveNewGroupLoan(book, receiptOf(book, 1000_rs, "Cheque"));
    lendToMember(book, Asha, loanOf(1200_rs));

    auto& payment = open<frmPopUp>(meeting.groupLoan(1));
    fill(payment, {{"txtPAmt", "100"}, {"txtIAmt", "-9"}});
    click(payment, "cmdSave");
    auto& receipt = open<frmPopUp1>(meeting.receipts.front());
    type(receipt, "txtPeriod", "18");
    click(receipt, "cmdSave");
    EXPECT_EQ(meeting.receipts.front().months, 18);

    auto& others = open<frmGpMtgPopUpOthers>(meeting.cash, OtherKind::Payment);
    fill(others, {{"txt01", "100"}, {"txt02", "50"}});
    click(others, "cmdTfr");
    EXPECT_EQ(meeting.cash.otherPayments, 150_rs);
    EXPECT_EQ(textOf(open<frmGpMtgPopUpOthers>(meeting.cash, OtherKind::Payment), "txt02"), "50");

    auto& demand = open<frmPopUpDemandMem>(book, Asha);
    expectRefused(demand, {{"txtPrindemand", "1201", "Total loan o/s is Rs.1200", ""}});
    type(demand, "txtPrindemand", "1200");
    desktop.expectMessage("Transfer successful");
    click(demand, "cmdTrans");
    EXPECT_EQ(rows("SELECT MtgNo, Group_M_Code, PrinDemand FROM dtMtgDet WHERE PrinDemand > 0"), "13,1,1200");

    book.post();
    EXPECT_EQ(rows("SELECT TD_InterestPaid, Paid, InterestPaid FROM dtLoanGpTxn"), "0,100,9");
}

} // namespace
} // namespace vittaram
