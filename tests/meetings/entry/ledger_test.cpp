#include "meeting_test.h"

#include "meetings/entry/meeting_checks.h"

#include <random>

namespace vittaram {
namespace {

/// The group's money as a bookkeeper would keep it on paper.
struct Ledger {
    struct Loan {
        int member;
        Money owed;
        bool open = true;
    };

    Money cash;
    Money bank;
    Money transit;
    std::map<int, Money> savings;
    std::map<int, Loan> loans;
    Money owedToBanks;
};

/// Plays one meeting after another at random. Each step replaces an entry, so it also edits and deletes.
class LedgerTest : public MeetingTest, public testing::WithParamInterface<unsigned>
{
protected:
    int upTo(int limit) { return static_cast<int>(m_random() % limit); }
    Money amountUpTo(Money limit) { return Money::fromUnits(limit.units() / 100 * upTo(101) / 100 * 100); }

    void save(MeetingBook& book, MeetingMember& member)
    {
        const Money before = member.compulsory + member.voluntary - member.withdrawal;
        const Money penalty = member.penalty;
        member.compulsory = amountUpTo(100_rs);
        member.voluntary = amountUpTo(300_rs);
        member.penalty = amountUpTo(5_rs);
        member.withdrawal = amountUpTo(member.withdrawable() * 2);
        const bool covered = member.withdrawal <= member.voluntaryBefore + member.voluntary;
        EXPECT_EQ(dropUncoveredWithdrawal(member).has_value(), !covered);

        const Money saved = member.compulsory + member.voluntary - member.withdrawal - before;
        ledger.savings[member.code] += saved;
        ledger.cash += saved + member.penalty - penalty;
        book.post();
    }

    void lend(MeetingBook& book, const MeetingMember& member)
    {
        if (member.newLoan) {
            const int loanNo = member.newLoan->number;
            ledger.cash += ledger.loans.at(loanNo).owed;
            ledger.loans.erase(loanNo);
            if (upTo(2) == 0)
                return removeMemberLoans(book, member.code);
        } else if (std::ranges::none_of(member.loans, &HeldLoan::isFree)) {
            EXPECT_THROW(lendToMember(book, member.code, loanOf(1_rs)), Error);
            return;
        }
        const Money amount = 1_rs + amountUpTo(900_rs);
        ledger.loans[lendToMember(book, member.code, loanOf(amount))] = {member.code, amount};
        ledger.cash -= amount;
    }

    void repay(MeetingBook& book, const MeetingMember& member)
    {
        if (member.newLoan)
            return;
        const bool deletes = upTo(4) == 0;
        MemberRepayment entered;
        for (int slot = 0; slot < loanSlotCount; ++slot) {
            const HeldLoan& held = member.loans[slot];
            if (held.isFree())
                continue;
            Ledger::Loan& loan = ledger.loans.at(held.number);
            auto& [principal, interest] = entered.payments[slot];
            loan.owed += held.repaid;
            if (!deletes) {
                principal = upTo(3) == 0 ? loan.owed : amountUpTo(loan.owed);
                interest = amountUpTo(20_rs);
            }
            loan.owed -= principal;
            loan.open = deletes || !loan.owed.isZero();
            ledger.cash += principal + interest - held.repaid - held.interestPaid;
        }
        deletes ? removeRepayments(book, member.code) : repayMemberLoans(book, member.code, entered);
    }

    void borrowFromBank(MeetingBook& book)
    {
        const Meeting& meeting = book.meeting();
        GroupLoanReceipt receipt = receiptOf(book, 1_rs + amountUpTo(3000_rs), upTo(2) ? "Cash" : "Direct Credit");
        if (!meeting.receipts.empty()) {
            const GroupLoanReceipt stored = meeting.receipts.front();
            if (!meeting.groupLoan(stored.loanNo).payment.mode.isEmpty())
                return;
            ledger.owedToBanks -= stored.amount;
            ledger.cash -= stored.mode == "Cash" ? stored.amount : Money();
            receipt.loanNo = stored.loanNo;
            receipt.disbursementNo = stored.disbursementNo;
            if (upTo(2) == 0)
                return removeGroupLoanReceipt(book, stored.loanNo, stored.disbursementNo);
            SaveNewGroupLoanEdit(book, receipt);
        } else {
            receipt.loanNo = nextGroupLoanNo(db, group);
            if (const auto open = undisbursedLoans(db, group); !open.empty() && upTo(2) == 0) {
                receipt.loanNo = open.front().latest.loanNo;
                receipt.disbursementNo = open.front().latest.disbursementNo + 1;
            }
            SaveNewGroupLoan(book, receipt);
        }
        ledger.owedToBanks += receipt.amount;
        ledger.cash += receipt.mode == "Cash" ? receipt.amount : Money();
    }

    void repayBank(MeetingBook& book)
    {
        if (book.meeting().groupLoans.empty())
            return;
        const GroupLoanAccount loan = book.meeting().groupLoans.front();
        const GroupLoanPayment payment{upTo(3) == 0 ? loan.principalDue() : amountUpTo(loan.principalDue()),
                                       amountUpTo(loan.interestDue), upTo(2) ? "Cash" : "Cheque", book.meeting().date};
        const auto inCash = [](const GroupLoanPayment& paid) {
            return paid.mode == "Cash" ? paid.principal + paid.interest : Money();
        };
        ledger.cash += inCash(loan.payment) - inCash(payment);
        ledger.owedToBanks += loan.payment.principal - payment.principal;
        repayGroupLoan(book, loan.loanNo, payment);
    }

    void carryToBank(MeetingCash& cash)
    {
        const Money before = cash.toBank - cash.fromBank;
        cash.toBank = amountUpTo(200_rs);
        cash.fromBank = amountUpTo(100_rs);
        ledger.cash -= cash.toBank - cash.fromBank - before;
        ledger.transit += cash.toBank - cash.fromBank - before;
    }

    void bookOther(MeetingBook& book)
    {
        const auto kind = static_cast<OtherKind>(upTo(4));
        const int subHead = std::array{Donation, Wages, CashDeposited, CashWithdrawn}[static_cast<int>(kind)];
        const std::vector<OtherTransaction> entered(upTo(3), {subHead, amountUpTo(150_rs), book.meeting().date});
        if (checkOtherTransactions(book, kind, entered))
            return;

        Money change;
        for (const OtherTransaction& transaction : entered)
            change += transaction.amount;
        for (const OtherTransaction& transaction : otherTransactions(book, kind))
            change -= transaction.amount;
        change = isIncoming(kind) ? change : -change;
        (movesBank(kind) ? ledger.bank : ledger.cash) += change;
        ledger.transit -= movesBank(kind) ? change : Money();
        storeOtherTransactions(book, kind, entered);
    }

    void playStep(MeetingBook& book)
    {
        MeetingMember& member = book.meeting().members.at(upTo(3));
        const std::array<std::function<void()>, 7> steps{
            [&] { save(book, member); },   [&] { lend(book, member); }, [&] { repay(book, member); },
            [&] { borrowFromBank(book); }, [&] { repayBank(book); },    [&] { carryToBank(book.meeting().cash); },
            [&] { bookOther(book); }};
        steps[upTo(steps.size())]();
    }

    Money stored(const QString& table, const QString& amount, int meetingNo, const Sql& condition = {})
    {
        return db.scalar<Money>(Sql("SELECT sum(" + amount + ") FROM " + table + " WHERE MtgNo = ?", meetingNo)
                                + condition);
    }

    void expectBalances(const Ledger& expected, int meetingNo, bool opening)
    {
        const auto side = [opening](const char* open, const char* close) { return QString(opening ? open : close); };
        EXPECT_EQ(stored("dtMtg", side("OpBal", "ClBal"), meetingNo), expected.cash);
        EXPECT_EQ(stored("Financial_Transactions", side("OpeningBalance", "ClosingBalance"), meetingNo), expected.bank);
        EXPECT_EQ(stored("Financial_Transactions", side("OpeningBalanceCash", "ClosingBalanceCash"), meetingNo),
                  expected.transit);
        EXPECT_EQ(stored("dtLoanGpTxn", "Bal_Principal", meetingNo, " AND NOT CompletionFlag"), expected.owedToBanks);

        for (const auto& [member, savings] : expected.savings) {
            const Sql hers(" AND Group_M_Code = ?", member);
            Money owed;
            for (const auto& [number, loan] : expected.loans)
                owed += loan.member == member ? loan.owed : Money();
            EXPECT_EQ(stored("dtMtgDet", side("Sav_Comp_OB + Sav_Vol_OB", "Sav_Comp_CB + Sav_Vol_CB"), meetingNo, hers),
                      savings);
            EXPECT_EQ(stored("dtMtgDet", side("Loan1_OB + Loan2_OB + Loan3_OB", "Loan1_CB + Loan2_CB + Loan3_CB"),
                             meetingNo, hers),
                      owed);
            EXPECT_EQ(stored("dtMtgDetLoanTxn", side("Loan_Op", "Loan_Cl"), meetingNo, hers), owed);
        }
        EXPECT_EQ(db.scalar<int>("SELECT count(*) FROM dtMtgDetLoan WHERE NOT CompletionFlag"),
                  std::ranges::count_if(expected.loans, [](const auto& loan) { return loan.second.open; }));
    }

    void collectCompulsorySavings(Money each)
    {
        for (const int member : {Asha, Bina, Chanda}) {
            ledger.savings[member] += each;
            ledger.cash += each;
        }
    }

    Ledger ledger;

private:
    std::mt19937 m_random{GetParam()};
};

TEST_P(LedgerTest, BooksAgreeWithAPlainLedgerAfterEveryPosting)
{
    context.clock = Clock::fixedAt(QDate(2026, 1, 1).startOfDay());
    regularBook();
    collectCompulsorySavings(1000_rs);

    for (int round = 0; round < 25 && !HasFailure(); ++round) {
        const int number = latestEnteredMeeting(db, group).value();
        SCOPED_TRACE(testing::Message() << "meeting " << number);
        expectBalances(ledger, number, true);
        const Ledger atOpening = ledger;
        collectCompulsorySavings(50_rs);

        for (int sitting = 0; sitting < 3; ++sitting) {
            MeetingBook book = latestBook();
            for (int step = 0; step < 6 && !HasFailure(); ++step) {
                playStep(book);
                book.post();
                expectBalances(ledger, number, false);
            }
        }
        const QString posted = allRows();
        latestBook().post();
        EXPECT_EQ(allRows(), posted);

        if (upTo(5) == 0) {
            latestBook().remove();
            ledger = atOpening;
        }
        nextBook();
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, LedgerTest, testing::Values(1, 2, 3));

} // namespace
} // namespace vittaram
