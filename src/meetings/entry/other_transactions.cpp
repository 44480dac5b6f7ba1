#include "meetings/entry/other_transactions.h"

#include "core/error.h"
#include "meetings/entry/meeting_rows.h"

namespace vittaram {

namespace {

/// Rows of these sub-heads come only with imports. They count in the totals, but are never offered or replaced.
const Sql importedSubHeads = "(29, 58)";

QString typeCode(OtherKind kind)
{
    constexpr std::array codes{"OR", "OP", "OD", "OW"};
    return codes.at(static_cast<int>(kind));
}

QString amountColumn(OtherKind kind)
{
    return isIncoming(kind) ? "Deposit_Receipt" : "Withdrawal_Payment";
}

Sql storedRows(const Meeting& meeting, OtherKind kind)
{
    return " FROM Financial_Transactions_Oth WHERE " + allEqual(keyOf(meeting, {{"Type", typeCode(kind)}}));
}

Sql replaceableRows(const Meeting& meeting, OtherKind kind)
{
    return storedRows(meeting, kind) + " AND coalesce(AUID, 0) NOT IN " + importedSubHeads;
}

/// Notes each imported figure that reads as another, as the figures of the transactions are noted.
Money totalAfter(const MeetingBook& book, OtherKind kind, const std::vector<OtherTransaction>& transactions,
                 FigureFaults& unread)
{
    Money total;
    for (const Row& row : book.database().query("SELECT " + amountColumn(kind) + ", " + otherSubHeadName
                                                + storedRows(book.meeting(), kind) + " AND AUID IN " + importedSubHeads
                                                + " ORDER BY UID"))
        total += FigureReader(row, otherPlace(typeCode(kind), row.text("Description")), unread)(amountColumn(kind));
    for (const OtherTransaction& transaction : transactions)
        total += transaction.amount;
    return total;
}

bool isComplete(const OtherTransaction& transaction, OtherKind kind)
{
    return transaction.subHead && (!movesBank(kind) || transaction.date.isValid());
}

} // namespace

Choices otherSubHeadChoices(Database& gConn, OtherKind kind)
{
    return gConn.choices("SELECT UID, Description FROM Ac_SubHead WHERE Type = ? AND UID NOT IN " + importedSubHeads
                             + " ORDER BY sequence, UID",
                         typeCode(kind));
}

std::vector<OtherTransaction> otherTransactions(const MeetingBook& book, OtherKind kind)
{
    const auto read = [kind](const Row& row) {
        FigureFaults unread;
        const Money amount =
            FigureReader(row, otherPlace(typeCode(kind), row.text("Description")), unread)(amountColumn(kind));
        return OtherTransaction{row.optional<int>("AUID"), amount, row.date("TransDate"), row.text("Description"),
                                unread.isEmpty() ? std::nullopt : std::optional(unread.first())};
    };
    return book.database().collect(read, "SELECT *, " + otherSubHeadName + replaceableRows(book.meeting(), kind)
                                             + " ORDER BY TransDate, UID");
}

std::optional<Period> otherTransactionPeriod(const MeetingBook& book, OtherKind kind)
{
    const Meeting& meeting = book.meeting();
    if (!movesBank(kind))
        return {};
    if (kind == OtherKind::Withdrawal) {
        if (const auto deposit = book.database().first("SELECT TransDate" + storedRows(meeting, OtherKind::Deposit)
                                                       + " ORDER BY TransDate")) {
            const QDate first = deposit->date("TransDate");
            return first.isValid() ? std::optional(Period{first, meeting.date}) : std::nullopt;
        }
    }
    return meeting.entryPeriod();
}

std::optional<Money> bankBeforeWithdrawals(const Meeting& meeting)
{
    const std::optional<Money> closing = subTotalLower(meeting).closingBank;
    return closing ? std::optional(*closing + orZero(meeting.bank.otherWithdrawals)) : std::nullopt;
}

std::optional<Money> typedOtherAmount(QStringView typed)
{
    if (typed.isEmpty() || typed == u"0")
        return std::nullopt;
    return Money::fromText(typed);
}

QString otherAmountText(Money stored)
{
    return stored.isZero() ? stored.toFixed(2) : stored.toString();
}

std::optional<Refusal> checkOtherTransactions(const MeetingBook& book, OtherKind kind,
                                              const std::vector<OtherTransaction>& transactions)
{
    FigureFaults unread;
    for (const OtherTransaction& transaction : transactions) {
        if (transaction.unread)
            unread.note(*transaction.unread);
    }
    const Money total = totalAfter(book, kind, transactions, unread);
    refuseToWriteOver(unread);

    const Meeting& meeting = book.meeting();
    if (kind == OtherKind::Withdrawal) {
        if (const std::optional<Money> available = bankBeforeWithdrawals(meeting); available && *available < total)
            return Refusal{"Withdrawal can not be greater than Deposit", "Financial Transactions"};
    }
    if (kind == OtherKind::Payment && !total.isZero()
        && subTotalLower(meeting).closingCash + orZero(meeting.cash.otherPayments) < total)
        return Refusal{"Expenditure can not be more than Closing Balance.", "VR"};

    const auto isIncomplete = [kind](const OtherTransaction& transaction) {
        return !transaction.amount.isZero() && !isComplete(transaction, kind);
    };
    if (std::ranges::any_of(transactions, isIncomplete))
        return Refusal{"Please enter all details", "VR"};
    return {};
}

void storeOtherTransactions(MeetingBook& book, OtherKind kind, const std::vector<OtherTransaction>& transactions)
{
    if (const auto refusal = checkOtherTransactions(book, kind, transactions))
        throw Error(refusal->message);

    book.change([&] {
        Database& gConn = book.database();
        Meeting& meeting = book.meeting();
        gConn.run("DELETE" + replaceableRows(meeting, kind));
        for (const OtherTransaction& transaction : transactions) {
            if (!isComplete(transaction, kind))
                continue;
            gConn.insert("Financial_Transactions_Oth",
                         keyOf(meeting, {{"Type", typeCode(kind)},
                                         {"AUID", transaction.subHead},
                                         {amountColumn(kind), transaction.amount},
                                         {"TransDate", movesBank(kind) ? transaction.date : QDate()}}));
        }

        loadOtherTotals(gConn, meeting);
        if (kind == OtherKind::Deposit)
            updateBankPosition(gConn, meeting, {{"Deposited", meeting.transit.bookedDeposits}});
        else if (kind == OtherKind::Withdrawal)
            updateBankPosition(gConn, meeting, {{"Withdrawn", meeting.transit.bookedWithdrawals}});
    });
}

} // namespace vittaram
