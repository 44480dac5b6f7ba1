#pragma once

#include "core/choice.h"
#include "core/refusal.h"
#include "meetings/entry/meeting_book.h"

// What a meeting books by account sub-head. It is stored at once, and reaches the closing balances with the next
// posting.

namespace vittaram {

/// Receipts and payments move the cash box, deposits and withdrawals the bank account.
enum class OtherKind { Receipt, Payment, Deposit, Withdrawal };

constexpr bool movesBank(OtherKind kind)
{
    return kind == OtherKind::Deposit || kind == OtherKind::Withdrawal;
}

constexpr bool isIncoming(OtherKind kind)
{
    return kind == OtherKind::Receipt || kind == OtherKind::Deposit;
}

struct OtherTransaction {
    /// The UID of its Ac_SubHead row.
    std::optional<int> subHead;
    Money amount;
    /// Only the bank's transactions have one.
    QDate date;
    QString description;
    /// The stored figure, where the amount is what it reads as in place of it. It is not written over.
    std::optional<FigureFault> unread;
};

Choices otherSubHeadChoices(Database& gConn, OtherKind kind);
std::vector<OtherTransaction> otherTransactions(const MeetingBook& book, OtherKind kind);

/// The days that a transaction may bear: a withdrawal does not come before the meeting's first deposit.
/// None where any date will do.
std::optional<Period> otherTransactionPeriod(const MeetingBook& book, OtherKind kind);
/// What the bank account would hold without the meeting's withdrawals; none for a group without one.
std::optional<Money> bankBeforeWithdrawals(const Meeting& meeting);

/// The amount of a typed line, or none where the line is no transaction: nothing typed, or a bare "0". Any other
/// text of nothing ("0.0", "00") is booked, as 0.
std::optional<Money> typedOtherAmount(QStringView typed);
/// The text that shows a stored amount, which typedOtherAmount() reads back as that amount: a stored 0 is no bare "0".
QString otherAmountText(Money stored);

/// Throws the Error that names each transaction still read as another than its stored figure.
std::optional<Refusal> checkOtherTransactions(const MeetingBook& book, OtherKind kind,
                                              const std::vector<OtherTransaction>& transactions);
/// Replaces the meeting's transactions of one kind by those that have a sub-head, and a date where the bank's.
/// Throws Error where the check refuses.
void storeOtherTransactions(MeetingBook& book, OtherKind kind, const std::vector<OtherTransaction>& transactions);

} // namespace vittaram
