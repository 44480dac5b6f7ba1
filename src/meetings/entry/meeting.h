#pragma once

#include "core/dates.h"
#include "core/money.h"
#include "data/stored_figure.h"
#include "groups/member_codes.h"
#include "meetings/carry_forward.h"

#include <array>
#include <optional>
#include <vector>

// One meeting of one group as plain values. Only openings and movements are held: every closing figure is computed,
// so none can fall out of step with the entries.

namespace vittaram {

/// How a group loan is received or repaid. Only cash moves the cash box.
namespace paymentMode {
inline const QString cash = QStringLiteral("Cash");
inline const QString cheque = QStringLiteral("Cheque");
inline const QString directCredit = QStringLiteral("Direct Credit");
inline const QString directDebit = QStringLiteral("Direct Debit");
} // namespace paymentMode

namespace loanKind {
inline const QString flat = QStringLiteral("Flat");
inline const QString reducing = QStringLiteral("Reducing");
inline const QString emi = QStringLiteral("EMI");
inline const QString cashCredit = QStringLiteral("C/C");
} // namespace loanKind

inline const QString presentMark = QStringLiteral("P");
inline const QString absentMark = QStringLiteral("A");

/// One of the three places in which a member's meeting row holds an open loan.
struct HeldLoan {
    /// 0 while the slot is free.
    int number = 0;
    Money lent;
    /// The principal owed when the meeting began; for a loan of this meeting, its amount.
    Money opening;
    Money repaidBefore;
    Money interestPaidBefore;
    Money repaid;
    Money interestPaid;

    bool isFree() const { return number == 0; }
    Money closing() const { return opening - repaid; }
    Money repaidToDate() const { return repaidBefore + repaid; }
    Money interestPaidToDate() const { return interestPaidBefore + interestPaid; }
};

/// A loan from the group to a member, as it is agreed.
struct MemberLoan {
    /// 0 for a loan that is not stored yet.
    int number = 0;
    Money amount;
    int months = 0;
    double monthlyRate = 0;
    std::optional<int> purposeCode;
    QString type = loanKind::reducing;
};

struct MeetingMember {
    qint64 uid = 0;
    int code = 0;
    QString name;
    QString status;
    QString attendance;
    /// Only in the opening meeting: how many of the meetings before it the member attended.
    std::optional<int> meetingsAttended;

    Money compulsoryBefore;
    Money compulsory;
    Money voluntaryBefore;
    Money voluntary;
    Money withdrawal;
    Money penalty;
    Money principalDemand;
    Money interestDemand;

    std::array<HeldLoan, loanSlotCount> loans;
    /// What the member borrows in this meeting; in the opening meeting, the sum of the loans brought in.
    Money borrowed;
    /// The terms of that loan. The opening meeting has none.
    std::optional<MemberLoan> newLoan;
    QString newLoanPurpose;
    /// The figures of the member's rows that read as another than the one stored, each placed as the screen names its
    /// row (meeting_rows.h): writing back what they read as would change the books without a word.
    FigureFaults unread;

    /// "Members, Bina (S.No 2)", as a message names the member's row.
    QString place() const;
    /// Sets one of memberEntries, which then holds a figure entered in place of any that was read as another.
    void enter(Money MeetingMember::*entry, Money amount);
    bool is(MemberStatus wanted) const { return status == statusCode(wanted); }
    bool isActive() const { return is(MemberStatus::Active); }
    bool isPresent() const { return attendance == presentMark; }
    bool isAbsent() const { return attendance == absentMark; }
    bool hasLoan() const;

    // An active member withdraws from the voluntary savings, any other member from the compulsory savings.
    Money withdrawable() const;
    Money compulsoryClosing() const;
    Money voluntaryClosing() const;
    Money savingsClosing() const { return compulsoryClosing() + voluntaryClosing(); }

    Money principalOpening() const;
    Money principalRepaid() const;
    Money principalRepaidToDate() const;
    Money interestPaid() const;
};

/// What the bookkeeper enters for a member in the grid, and the column that holds it.
struct MemberEntry {
    Money MeetingMember::*amount;
    const char* column;
};

inline constexpr std::array<MemberEntry, 6> memberEntries{{{&MeetingMember::compulsory, "Sav_Comp"},
                                                           {&MeetingMember::voluntary, "Sav_Vol"},
                                                           {&MeetingMember::withdrawal, "Withdrawal"},
                                                           {&MeetingMember::penalty, "Penalty"},
                                                           {&MeetingMember::principalDemand, "PrinDemand"},
                                                           {&MeetingMember::interestDemand, "IntDemand"}}};

/// One disbursement of a loan that the group takes from a bank.
struct GroupLoanReceipt {
    int loanNo = 0;
    int disbursementNo = 1;
    QString institution;
    QString type = loanKind::reducing;
    Money sanctioned;
    Money drawingLimit;
    Money amount;
    double months = 0;
    double yearlyRate = 0;
    Money interest;
    QString mode;
    QDate taken;
    QDate realised;

    /// A cash credit is a limit at the bank: no money changes hands, whatever its mode says.
    bool bringsCash() const { return mode == paymentMode::cash && type != loanKind::cashCredit; }
    bool awaitsRealisation() const { return mode == paymentMode::cheque && !realised.isValid(); }
};

struct GroupLoanPayment {
    Money principal;
    Money interest;
    QString mode;
    QDate paid;
    QDate realised;

    bool isCash() const { return mode.compare(paymentMode::cash, Qt::CaseInsensitive) == 0; }
    bool awaitsRealisation() const { return mode == paymentMode::cheque && !realised.isValid(); }
};

/// Where a group loan stands in this meeting.
struct GroupLoanAccount {
    int loanNo = 0;
    Money amount;
    Money repaidBefore;
    Money interestPaidBefore;
    /// The interest owed before this meeting's payment.
    Money interestDue;
    GroupLoanPayment payment;

    Money repaidToDate() const { return repaidBefore + payment.principal; }
    Money interestPaidToDate() const { return interestPaidBefore + payment.interest; }
    Money principalDue() const { return amount - repaidBefore; }
    Money principalBalance() const { return principalDue() - payment.principal; }
    Money interestBalance() const { return interestDue - payment.interest; }
};

/// An empty amount is one that the books do not have, which the screen shows as an empty box.
struct MeetingCash {
    Money opening;
    std::optional<Money> groupLoansReceived;
    std::optional<Money> otherReceipts;
    std::optional<Money> otherPayments;
    Money fromBank;
    Money toBank;
    /// What was counted in the box at the opening meeting. It is compared, never stored.
    Money counted;
};

/// A single bank transaction by account head, stored beside the meeting's position row.
struct BankVoucher {
    QDate date;
    QString head;
    std::optional<Money> deposit;
    std::optional<Money> withdrawal;
};

/// A voucher as it is stored, with any of its figures that read as another, which the list shows as they are stored.
struct StoredVoucher {
    BankVoucher voucher;
    FigureFaults asStored;
};

struct MeetingBank {
    struct DatedAmount {
        std::optional<Money> amount;
        QDate date;
    };

    std::optional<Money> opening;
    std::optional<Money> otherDeposits;
    std::optional<Money> otherWithdrawals;

    // Shown as stored; the posting leaves them alone.
    DatedAmount deposited;
    DatedAmount withdrawn;
    DatedAmount interest;
    DatedAmount charges;

    // Only the opening meeting has a passbook balance.
    Money passbookBalance;
    QDate passbookDate;

    /// The latest bank date of the meetings before this one.
    QDate LastBankTxnDate;
    /// Filled once vouchers have been entered. Only shown: nothing is counted or written from them.
    std::vector<StoredVoucher> vouchers;
};

/// Cash on its way between the box and the bank, until the bank has booked it.
struct MeetingTransit {
    Money opening;
    Money bookedDeposits;
    Money bookedWithdrawals;
};

struct Meeting {
    int groupCode = 0;
    int number = 0;
    QDate date;
    /// The previous meeting's date, else the day the group was formed, else a week ago.
    QDate previousDate;
    bool exported = false;
    bool hasBankAccount = false;

    std::vector<MeetingMember> members;
    std::vector<GroupLoanReceipt> receipts;
    std::vector<GroupLoanAccount> groupLoans;
    MeetingCash cash;
    MeetingBank bank;
    MeetingTransit transit;
    /// The figures of its own rows that read as others; the members' are theirs.
    FigureFaults unread;

    /// The opening meeting carries the balances and loans that a group brings in.
    bool isOpening() const { return number == 0; }
    /// The days on which what this meeting records can have happened.
    Period entryPeriod() const { return {previousDate, date}; }

    // These throw Error for a member or loan that the meeting does not have.
    MeetingMember& member(int code);
    const MeetingMember& member(int code) const;
    GroupLoanAccount& groupLoan(int loanNo);
    const GroupLoanAccount& groupLoan(int loanNo) const;
};

/// The sums of the member rows.
struct MemberTotals {
    /// The members present; in the opening meeting, the attendances brought in.
    qint64 attendance = 0;
    Money compulsory;
    Money compulsoryClosing;
    Money voluntary;
    Money voluntaryClosing;
    Money principalRepaid;
    Money principalRepaidToDate;
    Money interestPaid;
    Money penalties;
    Money lent;
    Money withdrawals;

    Money savingsClosing() const { return compulsoryClosing + voluntaryClosing; }
};

/// The receipt and payment summaries and the closing balances.
struct CashSummary {
    Money fromMembers;
    Money receipts;
    Money toMembers;
    Money groupLoansRepaid;
    Money payments;
    Money closingCash;
    /// The counted cash less the closing cash.
    Money difference;
    Money inTransit;
    /// None for a group without a bank account.
    std::optional<Money> closingBank;
};

MemberTotals subTotalGrdMem(const Meeting& meeting);
CashSummary subTotalLower(const Meeting& meeting);

/// 0 for an amount that is not there.
inline Money orZero(const std::optional<Money>& amount)
{
    return amount.value_or(Money());
}

} // namespace vittaram
