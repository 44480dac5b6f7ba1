#include "meeting_test.h"

#include "meetings/entry/meeting_checks.h"
#include "meetings/entry/opening_trial_balance.h"

namespace vittaram {
namespace {

using MeetingBookTest = MeetingTest;

TEST_F(MeetingBookTest, AFailedChangeLeavesBooksAndMeetingAsTheyWere)
{
    MeetingBook book = regularBook();
    const QString before = allRows();
    db.runScript("CREATE TEMP TRIGGER full BEFORE UPDATE ON dtMtg BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    book.meeting().member(Asha).voluntary = 20_rs;

    EXPECT_THROW(lendToMember(book, Bina, loanOf(500_rs)), Error);
    EXPECT_EQ(allRows(), before);
    EXPECT_FALSE(book.meeting().member(Bina).hasLoan());
    EXPECT_EQ(subTotalLower(book.meeting()).closingCash, 3170_rs);
}

TEST_F(MeetingBookTest, AMemberWhoLeavesKeepsHerRowWhileItHoldsMoney)
{
    regularBook().post();
    db.run("UPDATE dtMtgDet SET Status = 'T' WHERE MtgNo = 13 AND Group_M_Code > 1");
    db.run("UPDATE dtMtgDet SET Sav_Comp = 0 WHERE MtgNo = 13 AND Group_M_Code = 3");

    MeetingBook book = latestBook();
    ASSERT_EQ(book.meeting().members.size(), 2);
    MeetingMember& bina = book.meeting().member(Bina);
    bina.withdrawal = 1050.01_rs;
    EXPECT_EQ(checkWithdrawal(bina).value().message, "Available Compulsary Saving balance is Rs.1050");
    bina.withdrawal = 1000_rs;
    book.post();
    EXPECT_EQ(rows("SELECT Sav_Comp_CB, Sav_Vol_CB FROM dtMtgDet WHERE MtgNo = 13 AND Group_M_Code = 2"), "50,0");
    EXPECT_EQ(rows("SELECT ClBal FROM dtMtg WHERE MtgNo = 13"), "2100");
}

TEST_F(MeetingBookTest, LoansBroughtInKeepTheirSlots)
{
    MeetingBook book = latestBook();
    bringInLoans(book, Bina, {loanOf(70_rs)});
    bringInLoans(book, Asha, {MemberLoan(), loanOf(500_rs), loanOf(200_rs)});
    bringInLoans(book, Asha, {MemberLoan(), MemberLoan(), loanOf(250_rs)});
    const Sql asha = "SELECT Loan1_No, Loan2_No, Loan3_No, Loan3_CB, Loan_Availed FROM dtMtgDet WHERE Group_M_Code = 1";
    EXPECT_EQ(rows(asha), ",2,3,250,750");
    EXPECT_EQ(rows("SELECT Loan_Ref, Loan_Cl, IntAccrued FROM dtMtgDetLoanTxn"), "1,70,0.35|2,500,2.5|3,250,1.25");

    repayMemberLoans(book, Bina, repayment(70_rs));
    EXPECT_THROW(bringInLoans(book, Bina, {loanOf(60_rs)}), Error);
    bringInLoans(book, Bina, {loanOf(100_rs)});
    removeMemberLoans(book, Asha);
    EXPECT_EQ(rows(asha), ",,,0,0");
    EXPECT_EQ(rows("SELECT Loan_Ref, Loan_Cl, CompletionFlag FROM dtMtgDetLoanTxn"), "1,30,0");
}

TEST_F(MeetingBookTest, ADisbursementMovesItsLoanOnlyByItsOwnAmount)
{
    MeetingBook first = regularBook();
    SaveNewGroupLoan(first, receiptOf(first, 4000_rs, "Cash"));
    repayGroupLoan(first, 1, {1000_rs, 80_rs, "Cash", first.meeting().date});

    MeetingBook book = nextBook();
    const Sql position = "SELECT Amount, Bal_Principal, Bal_Interest, CompletionFlag FROM dtLoanGpTxn WHERE MtgNo = 14";
    SaveNewGroupLoan(book, receiptOf(book, 2000_rs, "Cheque", 2));
    repayGroupLoan(book, 1, {5000_rs, 40_rs, "Cheque", book.meeting().date});
    EXPECT_EQ(rows(position), "6000,0,600,1");
    EXPECT_THROW(removeGroupLoanReceipt(book, 1, 2), Error);

    SaveNewGroupLoanEdit(book, receiptOf(book, 3000_rs, "Cheque", 2));
    EXPECT_EQ(rows(position), "7000,1000,720,0");
    EXPECT_EQ(rows("SELECT Amount_Disbursed, CompletionFlag FROM dtLoanGp"), "4000,0|3000,0");

    repayGroupLoan(book, 1, {500_rs, 40_rs, "Cheque", book.meeting().date});
    removeGroupLoanReceipt(book, 1, 2);
    EXPECT_EQ(rows(position), "4000,2500,360,0");
}

TEST_F(MeetingBookTest, AGroupLoanPositionThatAnImportRepeatedIsRepaidOnce)
{
    MeetingBook first = regularBook();
    SaveNewGroupLoan(first, receiptOf(first, 4000_rs, "Cheque"));
    db.run("INSERT INTO dtLoanGpTxn (GroupCode, MtgNo, LoanNo, Amount, Bal_Principal, Bal_Interest) "
           "SELECT GroupCode, MtgNo, LoanNo, Amount, Bal_Principal, Bal_Interest FROM dtLoanGpTxn");

    MeetingBook book = latestBook();
    repayGroupLoan(book, 1, {1000_rs, 80_rs, "Cash", book.meeting().date});
    EXPECT_EQ(subTotalLower(latestBook().meeting()).closingCash, 2070_rs);
    EXPECT_EQ(nextBook().meeting().groupLoan(1).principalDue(), 3000_rs);
}

TEST_F(MeetingBookTest, ImportedTransactionsCountAndSurviveATransfer)
{
    regularBook();
    db.run("INSERT INTO Financial_Transactions_Oth (GroupCode, MtgNo, AUID, Type, Withdrawal_Payment)"
           " VALUES (?, 13, 29, 'OW', 30)",
           group);
    MeetingBook book = latestBook();
    const QDate day = book.meeting().date;
    storeOtherTransactions(book, OtherKind::Deposit, {{CashDeposited, 100_rs, day}, {CashDeposited, 50_rs, day}, {}});

    const auto refusal = [&](const OtherTransaction& withdrawal) {
        return checkOtherTransactions(book, OtherKind::Withdrawal, {withdrawal}).value_or(Refusal()).message;
    };
    EXPECT_EQ(refusal({CashWithdrawn, 120.01_rs, day}), "Withdrawal can not be greater than Deposit");
    EXPECT_EQ(refusal({CashWithdrawn, 120_rs}), "Please enter all details");
    storeOtherTransactions(book, OtherKind::Withdrawal, {{CashWithdrawn, 120_rs, day}});
    EXPECT_EQ(refusal({CashWithdrawn, 120_rs, day}), "");

    storeOtherTransactions(book, OtherKind::Withdrawal, {{BankCharges, 5_rs, day}});
    book.post();
    EXPECT_EQ(rows("SELECT Deposited, Withdrawn, ClosingBalance FROM Financial_Transactions WHERE MtgNo = 13"),
              "150,0,115");
}

TEST_F(MeetingBookTest, AGroupWithoutAnAccountKeepsItsStoredBankBalance)
{
    db.run("UPDATE tblMstGp SET Bank_Acc = 0");
    db.run("UPDATE Financial_Transactions SET OpeningBalance = 75, ClosingBalance = 80");
    latestBook().post();
    EXPECT_EQ(rows("SELECT OpeningBalance, ClosingBalance FROM Financial_Transactions"), "75,80");
}

TEST_F(MeetingBookTest, TheTrialBalanceOfSoundBooksBalancesExactly)
{
    MeetingBook book = latestBook();
    book.meeting().member(Asha).voluntary = 110.5_rs;
    book.meeting().member(Asha).withdrawal = 10_rs;
    book.meeting().member(Bina).penalty = 20.5_rs;
    book.meeting().cash.toBank = 100_rs;
    SaveNewGroupLoan(book, receiptOf(book, 4000_rs, "Cash"));
    repayGroupLoan(book, 1, {1000_rs, 80_rs, "Cash", book.meeting().date});
    bringInLoans(book, Bina, {loanOf(700_rs)});
    repayMemberLoans(book, Bina, repayment(200_rs, 14_rs));
    storeOtherTransactions(book, OtherKind::Payment, {{Wages, 25_rs}});
    storeOtherTransactions(book, OtherKind::Deposit, {{CashDeposited, 60_rs, book.meeting().date}});
    book.post();

    const auto linesOf = [this] {
        const Workbook workbook = openingTrialBalance(context, loadMeetingGroup(db, group).value()).value();
        QStringList lines;
        for (int row = 6; row <= 39; ++row) {
            const Sheet& sheet = workbook.sheet();
            if (!(sheet.text(row, 3) + sheet.text(row, 4)).isEmpty())
                lines += sheet.text(row, 1) + ":" + sheet.text(row, 3) + "/" + sheet.text(row, 4);
        }
        return lines.join(' ');
    };
    EXPECT_EQ(linesOf(), "1112:/250.5 1113:/4000 2111:700/ 2114:1000/ 2519:2580/ 2520:60/ 2610:40/ 3011:/200 3120:/14 "
                         "3212:/20.5 4112:25/ 4119:80/ Difference:/NIL Total:4485/4485");
    db.run("UPDATE dtMtg SET ClBal = ClBal + 0.25");
    EXPECT_TRUE(linesOf().endsWith("Difference:0.25/ Total:4485.25/4485"));
}

} // namespace
} // namespace vittaram
