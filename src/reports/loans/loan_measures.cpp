#include "reports/loans/loan_measures.h"

#include "data/compensated_sum.h"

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
    /// What was repaid on the loan before the meeting.
    Money (*paidBefore)(const RowView& position);
};

namespace DisbursementColumn {
enum : int { LoanNo, ReceivedAt, ReceivedOn, Amount, Months, Closed, GroupCode };
}

namespace PositionColumn {
enum : int {
    LoanNo,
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
    GroupCode,
    Uid,
    /// Of a member loan: what it owed as the meeting began, to be taken from PaidBefore, which holds what was lent.
    Opening
};
}

const LoanTables groupLoanTables{
    "SELECT LoanNo, MtgNo, " + receivedOn("")
        + " AS ReceivedOn, Amount, LoanPeriod AS Months, CompletionFlag, GroupCode FROM dtLoanGp",
    "LoanNo, MtgNo, MtgDate, Paid, InterestPaid, TD_Paid AS PaidBefore, "
        + figuresAdded({"TD_InterestPaid", "InterestPaid"})
        + " AS InterestToDate, Bal_Principal, Bal_Interest, NULL AS Months, CompletionFlag, t.GroupCode, t.UID",
    "dtLoanGpTxn",
    [](const RowView& position) { return position.money(PositionColumn::PaidBefore); },
};

const LoanTables memberLoanTables{
    "SELECT LoanNo, MtgNo, MtgDate AS ReceivedOn, Amount, NULL AS Months, CompletionFlag, GroupCode FROM dtMtgDetLoan",
    R"(Loan_Ref AS LoanNo, MtgNo, MtgDate, Loan_Paid AS Paid, Loan_PaidInt AS InterestPaid, Loan_Org AS PaidBefore,
       Loan_ClInt AS InterestToDate, Loan_Cl AS Bal_Principal, NULL AS Bal_Interest, Loan_Period AS Months,
       CompletionFlag, t.GroupCode, t.UID, Loan_Op)",
    "dtMtgDetLoanTxn",
    // As "ifnull(Loan_Org, 0) - ifnull(Loan_Op, 0)" gives it, without a million rows of arithmetic in the query.
    [](const RowView& position) {
        return position.moneyDifference(PositionColumn::PaidBefore, PositionColumn::Opening);
    },
};

/// A row without a meeting number is none of the opening meeting's.
bool isOpeningMeeting(const Value& meetingNo)
{
    return meetingNo.as<std::optional<int>>() == 0;
}

Disbursement disbursementOf(const RowView& row)
{
    using namespace DisbursementColumn;
    return {.loanNo = row.integer(LoanNo),
            .date = row.date(ReceivedOn),
            .amount = row.money(Amount),
            .months = row.optional<int>(Months),
            .closed = row.flag(Closed),
            .broughtIn = isOpeningMeeting(row[ReceivedAt])};
}

Position positionOf(const LoanTables& tables, const RowView& row, const Value& meetingNo)
{
    using namespace PositionColumn;
    const Money paid = row.money(Paid);
    return {.loanNo = row.integer(LoanNo),
            .meetingNo = meetingNo.toInt(),
            .date = row.date(MeetingDate),
            .paid = paid,
            .interestPaid = row.money(InterestPaid),
            .paidToDate = tables.paidBefore(row) + paid,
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
    if (book.disbursements.empty())
        return book;

    const Sql ofPeriod(
        " t WHERE t.GroupCode = ? AND (+t.MtgNo = ? OR t.MtgDate BETWEEN ? AND ?) ORDER BY t.MtgNo, t.UID", groupCode,
        book.lastMeeting.number, period.from, period.to);
    gConn.forEach(
        [&](const RowView& row) { book.positions.push_back(positionOf(tables, row, row[PositionColumn::MeetingNo])); },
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
    return taken(*this) || std::ranges::any_of(positions, [&](const Position& position) {
               return period.contains(position.date) || isAtLastMeeting(*this, position);
           });
}

namespace {

/// What the whole tables give a group.
struct GroupReading {
    struct Kind {
        bool hasDisbursements = false;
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

/// The groups whose books are read from the whole tables, found by the group code in a row.
class GroupsRead
{
public:
    GroupsRead(const std::vector<int>& groupCodes, const ReportRequest& request)
    {
        for (const int groupCode : groupCodes) {
            LoanBooks::OfGroup& books = m_groups[groupCode].books;
            books.received = {request.period, request.today};
            books.given = {request.period, request.today};
        }
        for (const auto& [groupCode, group] : m_groups)
            m_inIndexOrder.push_back(groupCode);
        std::ranges::sort(m_inIndexOrder);
    }

    /// None for a row of another group.
    GroupReading* of(const RowView& row, int column)
    {
        const std::optional<int> code = groupCodeOf(row, column);
        if (code != m_lastCode) {
            const auto found = code ? m_groups.find(*code) : m_groups.end();
            m_lastCode = code;
            m_lastGroup = found == m_groups.end() ? nullptr : &found->second;
        }
        return m_lastGroup;
    }

    GroupReading& at(int groupCode) { return m_groups.at(groupCode); }
    std::unordered_map<int, GroupReading>& all() { return m_groups; }
    const std::vector<int>& inIndexOrder() const { return m_inIndexOrder; }

private:
    std::unordered_map<int, GroupReading> m_groups;
    std::vector<int> m_inIndexOrder;
    // A meeting's rows are stored together, so the group of one row is mostly that of the row before.
    std::optional<int> m_lastCode;
    GroupReading* m_lastGroup = nullptr;
};

/// One kind of loans: where they are stored, and where a group's book of them and its reading lie.
struct LoanKind {
    const LoanTables& tables;
    LoanBook LoanBooks::OfGroup::*book;
    GroupReading::Kind GroupReading::*reading;

    LoanBook& bookOf(GroupReading& group) const { return group.books.*book; }
    GroupReading::Kind& readingOf(GroupReading& group) const { return group.*reading; }
};

/// The dates are compared as they are stored: the column's numeric affinity, which no date text takes, would have each
/// row try to read both sides as numbers.
void readLastMeetings(Database& gConn, const Period& period, GroupsRead& groups)
{
    gConn.forEach(
        [&](const RowView& row) {
            if (GroupReading* group = groups.of(row, 0)) {
                group->odd = group->odd || !(row.isWhole(1) || row.isNull(1));
                group->books.received.lastMeeting =
                    group->books.given.lastMeeting = {row.optional<int>(1), row.date(2)};
            }
        },
        "SELECT GroupCode, max(MtgNo) AS MtgNo, max(MtgDate) AS MtgDate FROM dtMtg WHERE +MtgDate BETWEEN ? AND ? "
        "GROUP BY GroupCode",
        period.from, period.to);
}

void readActiveMembers(Database& gConn, GroupsRead& groups)
{
    gConn.forEach(
        [&](const RowView& row) {
            if (GroupReading* group = groups.of(row, 0))
                group->books.given.activeMembers = row.int64(1);
        },
        "SELECT GroupCode, count(Group_M_Code) FROM tblMstGpMem NOT INDEXED WHERE Status = 'A' GROUP BY GroupCode");
}

void readDisbursements(Database& gConn, const LoanKind& kind, GroupsRead& groups)
{
    gConn.forEach(
        [&](const RowView& row) {
            if (GroupReading* group = groups.of(row, DisbursementColumn::GroupCode))
                kind.bookOf(*group).disbursements.push_back(disbursementOf(row));
        },
        kind.tables.disbursements + " NOT INDEXED");
    for (auto& [groupCode, group] : groups.all())
        kind.readingOf(group).hasDisbursements = !kind.bookOf(group).disbursements.empty();
}

/// The positions of each group's last meeting, counted in the index before the pass over the period, which would push
/// the index's pages out of the cache.
void countStoredAtLastMeeting(Database& gConn, const LoanKind& kind, GroupsRead& groups)
{
    for (const int groupCode : groups.inIndexOrder()) {
        GroupReading& group = groups.at(groupCode);
        const std::optional<int> last = kind.bookOf(group).lastMeeting.number;
        if (kind.readingOf(group).hasDisbursements && !group.odd && last) {
            kind.readingOf(group).storedAtLastMeeting = gConn.scalar<qint64>(
                "SELECT count(*) FROM " + kind.tables.positions + " WHERE GroupCode = ? AND MtgNo = ?", groupCode,
                last);
        }
    }
}

void keepPosition(const LoanKind& kind, GroupsRead& groups, const RowView& row)
{
    GroupReading* group = groups.of(row, PositionColumn::GroupCode);
    if (!group || !kind.readingOf(*group).hasDisbursements)
        return;
    const Value meetingNo = row[PositionColumn::MeetingNo];
    const auto* whole = std::get_if<qint64>(&meetingNo.stored());
    group->odd = group->odd || (!whole && !meetingNo.isNull());
    if (whole && *whole == kind.bookOf(*group).lastMeeting.number)
        ++kind.readingOf(*group).datedAtLastMeeting;
    kind.bookOf(*group).positions.push_back(positionOf(kind.tables, row, meetingNo));
    kind.readingOf(*group).uids.push_back(row.int64(PositionColumn::Uid));
}

QString positionsQuery(const LoanKind& kind)
{
    return "SELECT " + kind.tables.positionColumns + " FROM " + kind.tables.positions + " t";
}

/// The date is compared as it is stored, as readLastMeetings() compares it.
void readPositionsOfPeriod(Database& gConn, const LoanKind& kind, const Period& period, GroupsRead& groups)
{
    gConn.forEach([&](const RowView& row) { keepPosition(kind, groups, row); },
                  positionsQuery(kind) + " NOT INDEXED WHERE +t.MtgDate BETWEEN ? AND ?", period.from, period.to);
}

/// Only where the index holds more of the last meeting's positions than are dated in the period.
void readLastMeetingDatedElsewhere(Database& gConn, const LoanKind& kind, const Period& period, GroupsRead& groups)
{
    for (const int groupCode : groups.inIndexOrder()) {
        GroupReading& group = groups.at(groupCode);
        if (!group.odd && kind.readingOf(group).storedAtLastMeeting > kind.readingOf(group).datedAtLastMeeting) {
            gConn.forEach([&](const RowView& row) { keepPosition(kind, groups, row); },
                          positionsQuery(kind)
                              + " WHERE t.GroupCode = ? AND t.MtgNo = ? AND NOT ifnull(t.MtgDate BETWEEN ? AND ?, 0)",
                          groupCode, kind.bookOf(group).lastMeeting.number, period.from, period.to);
        }
    }
}

/// The loans, then the positions dated in the period, then those of each group's last meeting that are not.
void readKind(Database& gConn, const LoanKind& kind, const Period& period, GroupsRead& groups)
{
    readDisbursements(gConn, kind, groups);
    countStoredAtLastMeeting(gConn, kind, groups);
    readPositionsOfPeriod(gConn, kind, period, groups);
    readLastMeetingDatedElsewhere(gConn, kind, period, groups);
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
    GroupsRead groups(groupCodes, m_request);
    readLastMeetings(m_gConn, period, groups);
    readActiveMembers(m_gConn, groups);
    readKind(m_gConn, {groupLoanTables, &OfGroup::received, &GroupReading::received}, period, groups);
    readKind(m_gConn, {memberLoanTables, &OfGroup::given, &GroupReading::given}, period, groups);

    // A group with odd meeting numbers is read alone, in the order that the database gives them.
    for (auto& [groupCode, group] : groups.all()) {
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
