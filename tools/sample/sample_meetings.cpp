#include "sample/sample_meetings.h"

#include "meetings/entry/group_loans.h"
#include "meetings/entry/member_loans.h"
#include "meetings/entry/other_transactions.h"
#include "meetings/generation.h"

#include <QRandomGenerator>

namespace vittaram {

namespace {

constexpr int meetingsHeldBefore = 6;
constexpr int instalments = 10;

// The UIDs of Ac_SubHead rows that every installation has.
constexpr int revolvingFund = 2;
constexpr int donation = 22;
constexpr int bankInterest = 23;
constexpr int cashDeposited = 56;
constexpr int stationery = 73;
constexpr int bankCharges = 90;

/// Enters the meetings of one group, the same ones in every run.
class Bookkeeper
{
public:
    Bookkeeper(Context& context, int groupCode)
        : m_context(context)
        , m_groupCode(groupCode)
        , m_random(static_cast<quint32>(groupCode))
        , m_purposes(loanPurposeChoices(context.gConn, context.gClientID))
    {
    }

    void hold(int index, QDate day)
    {
        const int number = index == 0 ? 0 : meetingsHeldBefore + index;
        GenerateMeeting(m_context, m_groupCode, {number, day, meetingsHeldBefore});
        MeetingBook book(m_context.gConn, m_context.clock, m_groupCode, number);
        collectSavings(book.meeting());
        if (index > 0) {
            collectRepayments(book);
            bookOtherCash(book, index);
            if (book.meeting().hasBankAccount)
                goToBank(book, index);
            lend(book);
        }
        book.post();
        closeMeetings(m_context.gConn, m_groupCode);
    }

private:
    bool oneIn(int chances) { return m_random.bounded(chances) == 0; }
    static Money cashOf(const MeetingBook& book) { return subTotalLower(book.meeting()).closingCash; }

    void collectSavings(Meeting& meeting)
    {
        for (MeetingMember& member : meeting.members) {
            if (meeting.isOpening()) {
                member.meetingsAttended = meetingsHeldBefore - m_random.bounded(2);
                member.compulsory = member.compulsory * *member.meetingsAttended;
            } else if (oneIn(12)) {
                member.attendance = absentMark;
                member.compulsory = {};
            } else if (oneIn(5)) {
                member.voluntary = 10_rs * (1 + m_random.bounded(5));
            } else if (oneIn(20)) {
                member.penalty = 5_rs;
            } else if (oneIn(15) && member.withdrawable() >= 20_rs) {
                member.withdrawal = 20_rs;
            }
        }
    }

    void collectRepayments(MeetingBook& book)
    {
        for (const MeetingMember& member : std::vector(book.meeting().members)) {
            if (!member.isPresent() || !member.hasLoan())
                continue;
            MemberRepayment repayment;
            for (size_t slot = 0; slot < member.loans.size(); ++slot) {
                const HeldLoan& loan = member.loans[slot];
                repayment.payments[slot] = {std::min(loan.lent / instalments, loan.opening),
                                            (loan.opening / 50).rounded()};
            }
            repayMemberLoans(book, member.code, repayment);
        }
    }

    void bookOtherCash(MeetingBook& book, int index)
    {
        if (index == 3 || index % 11 == 0) {
            const OtherTransaction receipt =
                index == 3 ? OtherTransaction{revolvingFund, 15'000_rs} : OtherTransaction{donation, 250.5_rs};
            storeOtherTransactions(book, OtherKind::Receipt, {receipt});
        }
        if (index % 5 == 0 && cashOf(book) > 100_rs)
            storeOtherTransactions(book, OtherKind::Payment, {{stationery, 45_rs}});
    }

    void goToBank(MeetingBook& book, int index)
    {
        const QDate day = book.meeting().date;
        for (const GroupLoanAccount& loan : std::vector(book.meeting().groupLoans)) {
            const Money principal = std::min(loan.amount / 20, loan.principalDue());
            const Money interest = std::min(100_rs, loan.interestDue);
            if (cashOf(book) >= principal + interest)
                repayGroupLoan(book, loan.loanNo, {principal, interest, paymentMode::cash, day, day});
        }
        if (index % 24 == 8)
            borrow(book);

        if (index % 4 == 2 && cashOf(book) > 500_rs) {
            book.meeting().cash.toBank = 500_rs;
            storeOtherTransactions(book, OtherKind::Deposit,
                                   {{cashDeposited, 500_rs, day}, {bankInterest, 12.25_rs, day}});
            book.post();
            storeOtherTransactions(book, OtherKind::Withdrawal, {{bankCharges, 5_rs, day}});
        }
    }

    void borrow(MeetingBook& book)
    {
        const Money amount = 10'000_rs * (1 + m_groupCode % 3);
        const QDate day = book.meeting().date;
        SaveNewGroupLoan(book, {.loanNo = nextGroupLoanNo(m_context.gConn, m_groupCode),
                                .institution = m_context.gConn.scalar<QString>(
                                    "SELECT BankCode FROM tblMstGp WHERE GroupCode = ?", m_groupCode),
                                .sanctioned = amount,
                                .amount = amount,
                                .months = 20,
                                .yearlyRate = 7,
                                .interest = groupLoanInterest(amount, 7, 20),
                                .mode = paymentMode::cash,
                                .taken = day,
                                .realised = day});
    }

    void lend(MeetingBook& book)
    {
        for (const MeetingMember& member : std::vector(book.meeting().members)) {
            const Money amount = 500_rs * (2 + m_random.bounded(7));
            if (!member.isPresent() || member.hasLoan() || !oneIn(3) || cashOf(book) < amount + 1000_rs)
                continue;
            const Choice& purpose = m_purposes.at(m_random.bounded(static_cast<int>(m_purposes.size())));
            lendToMember(
                book, member.code,
                {.amount = amount, .months = instalments, .monthlyRate = 2, .purposeCode = purpose.code.toInt()});
        }
    }

    Context& m_context;
    int m_groupCode;
    QRandomGenerator m_random;
    Choices m_purposes;
};

} // namespace

std::vector<QDate> sampleMeetingDays(const QString& frequency, int count, QDate today)
{
    const QDate tenth = QDate(today.year(), today.month(), 10).addMonths(today.day() < 10 ? -1 : 0);
    const QDate monday = today.addDays(Qt::Monday - today.dayOfWeek());
    std::vector<QDate> days;
    for (int back = count - 1; back >= 0; --back)
        days.push_back(frequency == u"M" ? tenth.addMonths(-back)
                                         : monday.addDays(-back * (frequency == u"W" ? 7 : 14)));
    return days;
}

void holdSampleMeetings(Context& context, int groupCode, const std::vector<QDate>& days)
{
    Bookkeeper bookkeeper(context, groupCode);
    for (int index = 0; index < std::ssize(days); ++index)
        bookkeeper.hold(index, days[index]);
}

} // namespace vittaram
