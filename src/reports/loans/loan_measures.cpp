#include "reports/loans/loan_measures.h"

#include <numeric>
#include <unordered_map>

namespace vittaram {

namespace {

using Disbursement = LoanBook::Disbursement;
using Position = LoanBook::Position;
using Tally = std::optional<LoanTally>;

/// Where the loans of one kind are stored. Both kinds give the same names to their columns, in the order of
/// DisbursementColumn and PositionColumn.
struct LoanTables {
    QString disbursements;
    /// Of the positions, which the queries read as `t`.
    QString positionColumns;
    QString positions;
};

enum DisbursementColumn { LoanNo, ReceivedAt, ReceivedOn, Amount, LoanMonths, LoanClosed, LoanGroup };

enum PositionColumn {
    PositionLoanNo,
    MeetingNo,
    MeetingDate,
    Paid,
    InterestPaid,
    PaidBefore,
    InterestToDate,
    Balance,
    InterestBalance,
    Months,
    Closed,
    PositionGroup,
    PositionUid
};

const LoanTables groupLoanTables{
    "SELECT LoanNo, MtgNo, " + receivedOn("")
        + " AS ReceivedOn, Amount, LoanPeriod AS Months, CompletionFlag, GroupCode FROM dtLoanGp",
    R"(LoanNo, MtgNo, MtgDate, Paid, InterestPaid, TD_Paid AS PaidBefore,
       ifnull(TD_InterestPaid, 0) + ifnull(InterestPaid, 0) AS InterestToDate, Bal_Principal, Bal_Interest,
       NULL AS Months, CompletionFlag, t.GroupCode, t.UID)",
    "dtLoanGpTxn",
};

const LoanTables memberLoanTables{
    "SELECT LoanNo, MtgNo, MtgDate AS ReceivedOn, Amount, NULL AS Months, CompletionFlag, GroupCode FROM dtMtgDetLoan",
    R"(Loan_Ref AS LoanNo, MtgNo, MtgDate, Loan_Paid AS Paid, Loan_PaidInt AS InterestPaid,
       ifnull(Loan_Org, 0) - ifnull(Loan_Op, 0) AS PaidBefore, Loan_ClInt AS InterestToDate,
       Loan_Cl AS Bal_Principal, NULL AS Bal_Interest, Loan_Period AS Months, CompletionFlag, t.GroupCode, t.UID)",
    "dtMtgDetLoanTxn",
};

/// A row without a meeting number is none of the opening meeting's.
bool isOpeningMeeting(const Value& meetingNo)
{
    return meetingNo.as<std::optional<int>>() == 0;
}

Disbursement disbursementOf(const RowView& row)
{
    return {.loanNo = row.integer(LoanNo),
            .date = row.date(ReceivedOn),
            .amount = row.money(Amount),
            .months = row.optional<int>(LoanMonths),
            .closed = row.flag(LoanClosed),
            .broughtIn = isOpeningMeeting(row[ReceivedAt])};
}

Position positionOf(const RowView& row, const Value& meetingNo)
{
    const Money paid = row.money(Paid);
    return {.loanNo = row.integer(PositionLoanNo),
            .meetingNo = meetingNo.toInt(),
            .date = row.date(MeetingDate),
            .paid = paid,
            .interestPaid = row.money(InterestPaid),
            .paidToDate = row.money(PaidBefore) + paid,
            .interestPaidToDate = row.money(InterestToDate),
            .balance = row.money(Balance),
            .interestBalance = row.money(InterestBalance),
            .months = row.optional<int>(Months),
            .closed = row.flag(Closed),
            .broughtIn = isOpeningMeeting(meetingNo)};
}

/// An import can repeat a position, which must count once: the first of each meeting and loan stays.
void dropRepeats(std::vector<Position>& positions)
{
    std::vector<std::tuple<int, int, size_t>> keys;
    keys.reserve(positions.size());
    for (size_t index = 0; index < positions.size(); ++index)
        keys.emplace_back(positions[index].meetingNo, positions[index].loanNo, index);
    std::ranges::sort(keys);
    std::vector<bool> repeats(positions.size());
    for (size_t key = 1; key < keys.size(); ++key) {
        const auto& [meetingNo, loanNo, index] = keys[key];
        repeats[index] = meetingNo == std::get<0>(keys[key - 1]) && loanNo == std::get<1>(keys[key - 1]);
    }
    size_t kept = 0;
    for (size_t index = 0; index < positions.size(); ++index) {
        if (!repeats[index])
            positions[kept++] = positions[index];
    }
    positions.resize(kept);
}

LoanBook readBook(Database& gConn, const LoanTables& tables, int groupCode, const ReportRequest& request,
                  const LastMeeting& lastMeeting)
{
    const Period& period = request.period;
    LoanBook book{period, request.today, lastMeeting};
    gConn.forEach([&](const RowView& row) { book.disbursements.push_back(disbursementOf(row)); },
                  tables.disbursements + " WHERE GroupCode = ? ORDER BY UID", groupCode);
    if (!book.hasLoans())
        return book;

    const Sql ofPeriod(
        " t WHERE t.GroupCode = ? AND (+t.MtgNo = ? OR t.MtgDate BETWEEN ? AND ?) ORDER BY t.MtgNo, t.UID", groupCode,
        book.lastMeeting.number, period.from, period.to);
    gConn.forEach([&](const RowView& row) { book.positions.push_back(positionOf(row, row[MeetingNo])); },
                  "SELECT " + tables.positionColumns + " FROM " + tables.positions + ofPeriod);
    dropRepeats(book.positions);
    return book;
}

std::optional<int> groupCodeOf(const RowView& row, int column)
{
    const Value code = row[column];
    const auto* whole = std::get_if<qint64>(&code.stored());
    return whole && std::in_range<int>(*whole) ? std::optional<int>(static_cast<int>(*whole)) : std::nullopt;
}

// Tallies over the rows that meet a condition

LoanTally disbursed(const LoanBook& book, const auto& counts)
{
    LoanTally tally;
    for (const Disbursement& disbursement : book.disbursements) {
        if (counts(disbursement)) {
            ++tally.count;
            tally.principal += disbursement.amount;
        }
    }
    return tally;
}

LoanTally positioned(const LoanBook& book, Money Position::*principal, Money Position::*interest, const auto& counts)
{
    LoanTally tally;
    for (const Position& position : book.positions) {
        if (counts(position)) {
            ++tally.count;
            tally.principal += position.*principal;
            tally.interest += position.*interest;
        }
    }
    return tally;
}

Tally unlessNone(const LoanTally& tally)
{
    return tally.count > 0 ? Tally(tally) : std::nullopt;
}

Tally unlessNothingOwed(const Tally& tally)
{
    return tally && tally->principal.isPositive() ? tally : std::nullopt;
}

bool isGivenInPeriod(const LoanBook& book, const Disbursement& loan)
{
    return book.period.contains(loan.date) && !loan.broughtIn;
}

/// Principal was repaid at the meeting itself, and not before the books began, as the opening meeting records it.
bool isRepayment(const Position& position)
{
    return position.paid.isPositive() && !position.broughtIn;
}

bool isAtLastMeeting(const LoanBook& book, const Position& position)
{
    return position.meetingNo == book.lastMeeting.number;
}

/// A loan's last word in the period: at the period's last meeting, or at the one that closed it.
bool isFinal(const LoanBook& book, const Position& position)
{
    return isAtLastMeeting(book, position) || (position.closed && book.period.contains(position.date));
}

/// Of two meetings on the period's last meeting day, the later one tells where a loan stands.
bool isLastOnLastDay(const LoanBook& book, const Position& position)
{
    return position.date == book.lastMeeting.date && std::ranges::none_of(book.positions, [&](const Position& other) {
               return other.loanNo == position.loanNo && other.date == position.date
                      && other.meetingNo > position.meetingNo;
           });
}

// The measures

Tally taken(const LoanBook& book)
{
    return unlessNone(
        disbursed(book, [&](const Disbursement& loan) { return isGivenInPeriod(book, loan) || !loan.closed; }));
}

Tally newLoans(const LoanBook& book)
{
    return unlessNone(disbursed(book, [&](const Disbursement& loan) { return isGivenInPeriod(book, loan); }));
}

Tally finished(const LoanBook& book)
{
    return disbursed(book, [&](const Disbursement& loan) { return isGivenInPeriod(book, loan) && loan.closed; });
}

Tally repaidToDate(const LoanBook& book)
{
    return positioned(book, &Position::paidToDate, &Position::interestPaidToDate,
                      [&](const Position& position) { return isFinal(book, position); });
}

/// The same, of the loans on which principal was paid at that very meeting.
Tally repaidToDateIfPaying(const LoanBook& book)
{
    return positioned(book, &Position::paidToDate, &Position::interestPaidToDate,
                      [&](const Position& position) { return isFinal(book, position) && isRepayment(position); });
}

/// Counts repayments, not loans.
Tally repaidInPeriod(const LoanBook& book)
{
    return positioned(book, &Position::paid, &Position::interestPaid, [&](const Position& position) {
        return book.period.contains(position.date) && isRepayment(position);
    });
}

/// All loans of the last meeting, but only when none of them had principal repaid there.
Tally noneRepaid(const LoanBook& book)
{
    const auto atLastMeeting = [&](const Position& position) { return isAtLastMeeting(book, position); };
    const LoanTally repaid = positioned(book, &Position::paid, &Position::interestPaid, [&](const Position& position) {
        return atLastMeeting(position) && !position.broughtIn;
    });
    return repaid.principal.isZero()
               ? unlessNone(positioned(book, &Position::paid, &Position::interestPaid, atLastMeeting))
               : std::nullopt;
}

Tally outstanding(const LoanBook& book)
{
    return unlessNone(positioned(book, &Position::balance, &Position::interestBalance, [&](const Position& position) {
        return isAtLastMeeting(book, position) && !position.closed;
    }));
}

Tally outstandingIfOwed(const LoanBook& book)
{
    return unlessNothingOwed(outstanding(book));
}

/// A loan counts once, as soon as any of its disbursements has passed its period.
Tally overdue(const LoanBook& book)
{
    return unlessNothingOwed(
        positioned(book, &Position::balance, &Position::interestBalance, [&](const Position& position) {
            return isLastOnLastDay(book, position)
                   && std::ranges::any_of(book.disbursements, [&](const Disbursement& loan) {
                          return loan.loanNo == position.loanNo
                                 && isOverdue(loan.date, position.months ? position.months : loan.months, book.today);
                      });
        }));
}

Tally activeMembers(const LoanBook& book)
{
    return LoanTally{book.activeMembers};
}

const QStringList withAmount{"No.", "Amount"};
const QStringList withPrincipal{"No.", "Principal"};
const QStringList withInterest{"No.", "Principal", "Interest"};

} // namespace

bool LoanBook::hasLoans() const
{
    return taken(*this).has_value();
}

namespace {

/// What the whole tables give a group.
struct GroupReading {
    struct Kind {
        bool hasLoans = false;
        /// The positions of the last meeting, and of them those dated in the period.
        qint64 storedAtLastMeeting = 0;
        qint64 datedAtLastMeeting = 0;
        /// The UID of each of the book's positions, as they were read.
        std::vector<qint64> uids;
    };

    LoanBooks::OfGroup books;
    Kind received;
    Kind given;
    /// A meeting number that is stored as neither a whole number nor Null, which the tables' order does not follow.
    bool odd = false;
};

/// Puts the positions in the order of the per-group query, Null meeting numbers first, then by number and UID; then
/// leaves out repeats.
void putInOrder(std::vector<Position>& positions, std::vector<qint64>& uids)
{
    const auto key = [&](size_t index) {
        const Position& position = positions[index];
        const bool numbered = position.meetingNo != 0 || position.broughtIn;
        return std::tuple(numbered, position.meetingNo, uids[index]);
    };
    bool ordered = true;
    for (size_t index = 1; ordered && index < positions.size(); ++index)
        ordered = key(index - 1) < key(index);
    if (!ordered) {
        std::vector<size_t> order(positions.size());
        std::iota(order.begin(), order.end(), size_t(0));
        std::ranges::sort(order, {}, key);
        std::vector<Position> sorted;
        sorted.reserve(positions.size());
        for (const size_t index : order)
            sorted.push_back(positions[index]);
        positions = std::move(sorted);
    }
    std::vector<qint64>().swap(uids);
    dropRepeats(positions);
}

} // namespace

LoanBooks::LoanBooks(Database& gConn, const ReportRequest& request, const std::vector<int>& groupCodes, Reading reading)
    : m_gConn(gConn)
    , m_request(request)
{
    if (reading == Reading::AsTheAreaNeeds)
        reading = readsWholeTables(gConn, std::ssize(groupCodes)) ? Reading::AllAtOnce : Reading::GroupByGroup;
    if (reading == Reading::AllAtOnce)
        readAll(groupCodes);
}

LoanBooks::~LoanBooks() = default;

void LoanBooks::readAll(const std::vector<int>& groupCodes)
{
    const Period& period = m_request.period;
    std::unordered_map<int, GroupReading> groups;
    for (const int groupCode : groupCodes) {
        OfGroup& books = groups[groupCode].books;
        books.received = {period, m_request.today};
        books.given = {period, m_request.today};
    }
    // A meeting's rows are stored together, so the group of one row is mostly that of the row before.
    std::optional<int> lastCode;
    GroupReading* lastGroup = nullptr;
    const auto groupOf = [&](const RowView& row, int column) -> GroupReading* {
        const std::optional<int> code = groupCodeOf(row, column);
        if (code != lastCode) {
            const auto found = code ? groups.find(*code) : groups.end();
            lastCode = code;
            lastGroup = found == groups.end() ? nullptr : &found->second;
        }
        return lastGroup;
    };

    m_gConn.forEach(
        [&](const RowView& row) {
            if (GroupReading* group = groupOf(row, 0)) {
                group->odd = group->odd || !(row.isWhole(1) || row.isNull(1));
                group->books.received.lastMeeting =
                    group->books.given.lastMeeting = {row.optional<int>(1), row.date(2)};
            }
        },
        "SELECT GroupCode, max(MtgNo) AS MtgNo, max(MtgDate) AS MtgDate FROM dtMtg WHERE MtgDate BETWEEN ? AND ? "
        "GROUP BY GroupCode",
        period.from, period.to);
    m_gConn.forEach(
        [&](const RowView& row) {
            if (GroupReading* group = groupOf(row, 0))
                group->books.given.activeMembers = row.int64(1);
        },
        "SELECT GroupCode, count(Group_M_Code) FROM tblMstGpMem NOT INDEXED WHERE Status = 'A' GROUP BY GroupCode");

    std::vector<int> inIndexOrder;
    for (const auto& [groupCode, group] : groups)
        inIndexOrder.push_back(groupCode);
    std::ranges::sort(inIndexOrder);

    const auto readKind = [&](const LoanTables& tables, LoanBook OfGroup::*book,
                              GroupReading::Kind GroupReading::*kind) {
        m_gConn.forEach(
            [&](const RowView& row) {
                if (GroupReading* group = groupOf(row, LoanGroup))
                    (group->books.*book).disbursements.push_back(disbursementOf(row));
            },
            tables.disbursements + " NOT INDEXED");
        for (auto& [groupCode, group] : groups)
            (group.*kind).hasLoans = (group.books.*book).hasLoans();

        const auto keep = [&](const RowView& row) {
            GroupReading* group = groupOf(row, PositionGroup);
            if (!group || !(group->*kind).hasLoans)
                return;
            const Value meetingNo = row[MeetingNo];
            const auto* whole = std::get_if<qint64>(&meetingNo.stored());
            group->odd = group->odd || (!whole && !meetingNo.isNull());
            if (whole && *whole == (group->books.*book).lastMeeting.number)
                ++(group->*kind).datedAtLastMeeting;
            (group->books.*book).positions.push_back(positionOf(row, meetingNo));
            (group->*kind).uids.push_back(row.int64(PositionUid));
        };
        // The rows dated in the period, then those of each group's last meeting that are not, where its index holds
        // more of them than are dated in the period. The index is counted before the pass, which would push its pages
        // out of the cache.
        for (const int groupCode : inIndexOrder) {
            GroupReading& group = groups.at(groupCode);
            const std::optional<int> last = (group.books.*book).lastMeeting.number;
            if ((group.*kind).hasLoans && !group.odd && last) {
                (group.*kind).storedAtLastMeeting = m_gConn.scalar<qint64>(
                    "SELECT count(*) FROM " + tables.positions + " WHERE GroupCode = ? AND MtgNo = ?", groupCode, last);
            }
        }
        const QString columns = "SELECT " + tables.positionColumns + " FROM " + tables.positions + " t";
        m_gConn.forEach(keep, columns + " NOT INDEXED WHERE t.MtgDate BETWEEN ? AND ?", period.from, period.to);
        for (const int groupCode : inIndexOrder) {
            const GroupReading& group = groups.at(groupCode);
            if (!group.odd && (group.*kind).storedAtLastMeeting > (group.*kind).datedAtLastMeeting) {
                m_gConn.forEach(
                    keep,
                    columns + " WHERE t.GroupCode = ? AND t.MtgNo = ? AND NOT ifnull(t.MtgDate BETWEEN ? AND ?, 0)",
                    groupCode, (group.books.*book).lastMeeting.number, period.from, period.to);
            }
        }
    };
    readKind(groupLoanTables, &OfGroup::received, &GroupReading::received);
    readKind(memberLoanTables, &OfGroup::given, &GroupReading::given);

    // A group with odd meeting numbers is read alone, in the order that the database gives them.
    for (auto& [groupCode, group] : groups) {
        if (group.odd)
            continue;
        putInOrder(group.books.received.positions, group.received.uids);
        putInOrder(group.books.given.positions, group.given.uids);
        m_read.emplace(groupCode, std::move(group.books));
    }
}

LoanBooks::OfGroup LoanBooks::take(int groupCode)
{
    if (auto read = m_read.extract(groupCode))
        return std::move(read.mapped());
    const LastMeeting lastMeeting = lastMeetingIn(m_gConn, groupCode, m_request.period);
    OfGroup books{readBook(m_gConn, groupLoanTables, groupCode, m_request, lastMeeting),
                  readBook(m_gConn, memberLoanTables, groupCode, m_request, lastMeeting)};
    books.given.activeMembers = m_gConn.scalar<qint64>(
        "SELECT count(Group_M_Code) FROM tblMstGpMem WHERE GroupCode = ? AND Status = 'A'", groupCode);
    return books;
}

const std::vector<LoanMeasure>& groupLoanMeasures()
{
    static const std::vector<LoanMeasure> measures{
        {"Loans Taken", withAmount, taken},
        {"New Loans", withAmount, newLoans},
        {"Loans Repaid Cumulative", withInterest, repaidToDate},
        {"Loans Repaid", withInterest, repaidToDateIfPaying},
        {"No Loans Repaid", {"No."}, noneRepaid},
        {"Loans Outstanding", withInterest, outstanding},
        {"Loans Overdue", withAmount, overdue, true},
        {"Loans Finished", withPrincipal, finished},
    };
    return measures;
}

const std::vector<LoanMeasure>& memberLoanMeasures()
{
    static const std::vector<LoanMeasure> measures{
        {"Loans Taken", withAmount, taken},
        {"Active Members", {}, activeMembers},
        {"New Loans", withAmount, newLoans},
        {"Loans Repaid Cumulative", withInterest, repaidToDate},
        {"Loans Repaid", withInterest, repaidInPeriod},
        {"No Loans Repaid", {"No."}, noneRepaid},
        {"Loans Outstanding", withPrincipal, outstandingIfOwed},
        {"Loans Overdue", withAmount, overdue, true},
        {"Loans Finished", withPrincipal, finished},
    };
    return measures;
}

} // namespace vittaram
