#include "meetings/entry/meeting_test.h"
#include "reports/accounting/statements.h"
#include "support/sheet_checks.h"

namespace vittaram {

/// The statements of books that were kept through generation and posting.
class PostedYear : public MeetingTest
{
protected:
    QStringList rowsOf(GroupStatement statement, int firstColumn, int year = 2023)
    {
        ReportRequest request(context);
        request.groupCode = group;
        request.period = Period::financialYear(year);
        Sheet sheet("Statement");
        statement(sheet, db, request);
        return shownRows(sheet, 1, firstColumn);
    }

    /// The debits less the credits of the trial balance, by head.
    std::map<int, Money> trialAmounts()
    {
        std::map<int, Money> amounts;
        for (const QString& row : rowsOf(RptTrialBalance, 1)) {
            const QStringList cells = row.split(u'|');
            if (const int head = cells.front().toInt())
                amounts[head] = Money::fromText(cells.value(2)) - Money::fromText(cells.value(3));
        }
        return amounts;
    }
};

TEST_F(PostedYear, BothBooksRunToTheStoredBalancesAndThePassbookToTheLoansLeft)
{
    MeetingBook first = regularBook();
    const QDate day = first.meeting().date;
    first.meeting().member(Asha).voluntary = 100.5_rs;
    first.meeting().member(Chanda).penalty = 5_rs;
    first.meeting().cash.toBank = 4000_rs;
    lendToMember(first, Asha, loanOf(500_rs));
    lendToMember(first, Bina, loanOf(1000_rs));
    SaveNewGroupLoan(first, receiptOf(first, 10000_rs, paymentMode::cash));
    storeOtherTransactions(first, OtherKind::Receipt, {{Donation, 250.25_rs}});
    storeOtherTransactions(first, OtherKind::Deposit, {{CashDeposited, 4000_rs, day}});
    first.post();

    MeetingBook second = nextBook();
    const QDate nextDay = second.meeting().date;
    second.meeting().member(Asha).withdrawal = 80_rs;
    second.meeting().cash.fromBank = 700_rs;
    repayMemberLoans(second, Asha, repayment(500_rs, 10_rs));
    repayMemberLoans(second, Bina, repayment(100_rs, 20.5_rs));
    repayGroupLoan(second, 1, {800_rs, 100_rs, paymentMode::cash, nextDay});
    storeOtherTransactions(second, OtherKind::Payment, {{Wages, 45_rs}});
    storeOtherTransactions(second, OtherKind::Withdrawal,
                           {{CashWithdrawn, 700_rs, nextDay}, {BankCharges, 5.5_rs, nextDay}});
    second.post();

    EXPECT_EQ(rowsOf(RptCashBook, 6).last(2), (QStringList{"8461.25", "8461.25"}));
    EXPECT_EQ(rowsOf(RptBankBook, 6).last(2), (QStringList{"3294.50", "3294.50"}));
    EXPECT_EQ(rowsOf(RptMemberPassbook, 12).last(3), (QStringList{"1|500|500|0|0", "1|1000|100|1|900", "|||0|0"}));
}

TEST_F(PostedYear, EveryAmountThatCanBeBookedReachesTheTrialBalance)
{
    // These move money that other heads already carry, so they show in the bank balance alone.
    const QSet<int> transfers{CashWithdrawn, CashDeposited, 141, 142};
    constexpr int cashHead = 2511;
    constexpr int bankHead = 2512;

    MeetingBook book = regularBook();
    book.meeting().bank.opening = 1000_rs;
    book.post();
    const std::map<int, Money> before = trialAmounts();

    using enum OtherKind;
    for (const OtherKind kind : {Receipt, Payment, Deposit, Withdrawal}) {
        for (const Choice& offered : otherSubHeadChoices(db, kind)) {
            const int subHead = offered.code.toInt();
            storeOtherTransactions(book, kind, {{subHead, 7.5_rs, book.meeting().date}});
            book.post();

            const Money amount = isIncoming(kind) ? 7.5_rs : -7.5_rs;
            std::map<int, Money> expected = before;
            expected[movesBank(kind) ? bankHead : cashHead] -= amount;
            if (!transfers.contains(subHead))
                expected[db.scalar<int>("SELECT Head FROM Ac_SubHead WHERE UID = ?", subHead)] += amount;
            EXPECT_EQ(trialAmounts(), expected) << qPrintable(offered.name);
        }
        storeOtherTransactions(book, kind, {});
    }
}

TEST_F(PostedYear, TheDifferenceIsABankLoansWholeInterestAndWhatTheLastMeetingRepaidOfIt)
{
    // 1115 and 1131 hold what is still owed of a bank loan, 2114 and 4111 only what the year's last meeting repaid, and
    // no head holds the interest paid before that meeting. A member's loan and the interest she pays change nothing.
    const auto difference = [this](int year) { return rowsOf(RptTrialBalance, 1, year).last(2).front(); };
    MeetingBook first = regularBook();
    SaveNewGroupLoan(first, receiptOf(first, 10000_rs, paymentMode::cash));
    lendToMember(first, Asha, loanOf(500_rs));
    first.post();
    EXPECT_EQ(difference(2023), "Difference||1200");

    MeetingBook second = nextBook();
    repayGroupLoan(second, 1, {800_rs, 100_rs, paymentMode::cash, second.meeting().date});
    repayMemberLoans(second, Asha, repayment(100_rs, 10_rs));
    second.post();
    EXPECT_EQ(difference(2023), "Difference||2100");

    nextBook().post();
    EXPECT_EQ(difference(2023), "Difference||1200");

    // The next year's first meeting, on 1 April.
    MeetingBook fourth = nextBook();
    repayGroupLoan(fourth, 1, {900_rs, 100_rs, paymentMode::cash, fourth.meeting().date});
    fourth.post();
    EXPECT_THAT(rowsOf(RptTrialBalance, 1, 2024),
                testing::IsSupersetOf({"1131|Interest payable on Borrowings|1000", "2114|Principal Repayment Bank|900",
                                       "4111|Interest Paid on Borrowings|100", "Difference||2200"}));
}

} // namespace vittaram
