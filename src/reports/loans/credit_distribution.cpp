#include "reports/loans/loan_report_parts.h"
#include "reports/loans/loan_reports.h"

#include "data/compensated_sum.h"

#include <map>

namespace vittaram {

namespace {

using enum ReportColumn::Total;

constexpr int balanceColumn = 16;
constexpr int shareColumn = 17;

AreaLayout distributionLayout(const ReportRequest& request)
{
    const ReportColumns pair{{"Number", Sum}, {"Amount", Sum}};
    return loanLayout({
        .title = PageText::bold("Member Credit Distribution for the period: " + request.periodText()),
        .columns = ReportColumns{{"Group"}, {"Member Code", CountOfRows}, {"Member Name"}} + under("Old Loans", pair)
                   + under("New Loans", pair) + under("Total Loans", pair)
                   + under("Repayment (Amount+Interest+Penalty)", {{"Amount", Sum}}) + under("Loan Balance", pair)
                   + under("% Loan", {ReportColumn()}),
        .format = NumberFormat::Whole,
        .headerRow = 2,
        .firstTitleRow = 2,
        .namesGroups = true,
        .subtotals = AreaLayout::Subtotals::PerGroup,
        .subtotalLabel = "Total",
        .subtotalLabelColumn = 4,
        .subtotalsAsValues = true,
        .grandTotal = false,
    });
}

/// Figures kept by member code. The codes are all stored in columns of one affinity, where two of them are the same
/// exactly when their kinds and values are, as the database compares them. Nearly every code is a whole number, and a
/// query's rows come member after member: a whole code is looked for first where the last one was, then beside it.
template <typename Figures>
class ByMember
{
public:
    ByMember() = default;
    Q_DISABLE_COPY_MOVE(ByMember)
    ~ByMember() = default;

    /// The figures of the code in the row's first column, new ones where the code is not there yet.
    Figures& of(const RowView& row)
    {
        const std::optional<qint64> code = row.whole(0);
        if (!code)
            return m_byOtherCode[row[0].stored()];
        if (m_last == m_byWholeCode.end() || m_last->first != *code) {
            const auto next = m_last == m_byWholeCode.end() ? m_last : std::next(m_last);
            m_last =
                next != m_byWholeCode.end() && next->first == *code ? next : m_byWholeCode.try_emplace(*code).first;
        }
        return m_last->second;
    }

    /// None where no row had the code.
    const Figures* find(const Value& code) const
    {
        if (const auto* whole = std::get_if<qint64>(&code.stored())) {
            const auto found = m_byWholeCode.find(*whole);
            return found == m_byWholeCode.end() ? nullptr : &found->second;
        }
        const auto found = m_byOtherCode.find(code.stored());
        return found == m_byOtherCode.end() ? nullptr : &found->second;
    }

private:
    std::map<qint64, Figures> m_byWholeCode;
    typename std::map<qint64, Figures>::iterator m_last = m_byWholeCode.end();
    std::map<Value::Stored, Figures> m_byOtherCode;
};

/// A member's old and new loans: their counts, and their amounts added up as the database's sum() adds them up. An old
/// loan was given before the period and is still open; a loan brought into the opening meeting was given before the
/// books began.
struct Lent {
    qint64 oldLoans = 0;
    CompensatedSum oldAmount;
    qint64 newLoans = 0;
    CompensatedSum newAmount;
};

/// The loans of a group's members, row by row and added up here: the database would fill and sort a table of its own
/// for every group.
void readLoans(Database& gConn, int groupCode, const Period& period, ByMember<Lent>& lent)
{
    static const QString query = QString(R"(
        SELECT Group_M_Code, (MtgDate < ?2 OR (MtgNo IS 0 AND MtgDate <= ?3)) AND NOT ifnull(CompletionFlag, 0),
               MtgDate BETWEEN ?2 AND ?3 AND %1, Amount
        FROM dtMtgDetLoan WHERE GroupCode = ?1)")
                                     .arg(isActivityMeeting);
    gConn.forEach(
        [&](const RowView& row) {
            Lent& loans = lent.of(row);
            // Each test is 1, 0 or Null.
            if (row.whole(1) == 1) {
                ++loans.oldLoans;
                row.addTo(loans.oldAmount, 3);
            }
            if (row.whole(2) == 1) {
                ++loans.newLoans;
                row.addTo(loans.newAmount, 3);
            }
        },
        query, groupCode, period.from, period.to);
}

/// A member who has borrowed, in the order of the members' codes.
struct Borrower {
    Value code;
    Value name;
    const Lent* loans;
};

std::vector<Borrower> borrowers(Database& gConn, int groupCode, const ByMember<Lent>& lent)
{
    std::vector<Borrower> found;
    gConn.forEach(
        [&](const RowView& row) {
            // A code that is Null is the same as no other.
            if (const Value code = row[0]; !code.isNull()) {
                if (const Lent* loans = lent.find(code))
                    found.push_back({code, row[1], loans});
            }
        },
        "SELECT Group_M_Code, MemberName FROM tblMstGpMem WHERE GroupCode = ? ORDER BY Group_M_Code", groupCode);
    return found;
}

/// A member's open loans at the group's last meeting of the period, and their outstanding principal, as count() and
/// sum() give them.
struct Owed {
    Value openLoans;
    Value balance;
};

/// Asked apart from the loans, which spares the database a join on a grouped query for every group.
void readOwed(Database& gConn, int groupCode, const Period& period, ByMember<Owed>& owed)
{
    static const QString query = QString(R"(
        SELECT Group_M_Code, count(Loan_Ref), sum(Loan_Cl) FROM dtMtgDetLoanTxn t
        WHERE GroupCode = ?1 AND NOT ifnull(CompletionFlag, 0) AND %1
            AND MtgNo = (SELECT max(MtgNo) FROM dtMtg WHERE GroupCode = ?1 AND MtgDate BETWEEN ?2 AND ?3)
        GROUP BY Group_M_Code)")
                                     .arg(isNoRepeat);
    gConn.forEach(
        [&](const RowView& row) {
            owed.of(row) = {row[1], row[2]};
        },
        query, groupCode, period.from, period.to);
}

/// What each member repaid in the period, added up as the database's sum() adds it up. What the opening meeting records
/// as repaid was repaid before the books began.
void readRepaid(Database& gConn, int groupCode, const Period& period, ByMember<CompensatedSum>& repaid)
{
    static const QString query =
        QString("SELECT Group_M_Code, %1 FROM dtMtgDet WHERE GroupCode = ? AND MtgDate BETWEEN ? AND ? AND %2")
            .arg(sumOfColumns({"Loan1_Repaid", "Loan2_Repaid", "Loan3_Repaid", "Interest1_Repaid", "Interest2_Repaid",
                               "Interest3_Repaid", "Penalty"}),
                 isActivityMeeting);
    gConn.forEach([&](const RowView& row) { row.addTo(repaid.of(row), 1); }, query, groupCode, period.from, period.to);
}

CellContents cellsOf(const Borrower& member, const ByMember<CompensatedSum>& repaid, const ByMember<Owed>& owed)
{
    const Lent& loans = *member.loans;
    const auto counted = [](qint64 count) { return count == 0 ? std::nullopt : std::optional(count); };
    const CompensatedSum* repayments = repaid.find(member.code);
    static const Owed nothingOwed;
    const Owed* open = owed.find(member.code);
    if (!open)
        open = &nothingOwed;
    return {member.code.toInt(),
            member.name.toText(),
            counted(loans.oldLoans),
            loans.oldAmount.result().as<std::optional<Money>>(),
            counted(loans.newLoans),
            loans.newAmount.result().as<std::optional<Money>>(),
            loans.oldLoans + loans.newLoans,
            loans.oldAmount.result().toMoney() + loans.newAmount.result().toMoney(),
            repayments ? repayments->result().as<std::optional<Money>>() : std::nullopt,
            open->openLoans.toInt64(),
            open->balance.as<std::optional<Money>>(),
            {}};
}

} // namespace

Workbook RptMemCreditDist(Database& gConn, const ReportRequest& request)
{
    AreaReport report(distributionLayout(request));
    for (const Row& group : areaRows(gConn, request.area)) {
        const ReportPlace place = placeOf(group);
        ByMember<Lent> lent;
        readLoans(gConn, place.groupCode, request.period, lent);
        const std::vector<Borrower> members = borrowers(gConn, place.groupCode, lent);
        if (members.empty())
            continue;
        ByMember<Owed> owed;
        readOwed(gConn, place.groupCode, request.period, owed);
        ByMember<CompensatedSum> repaid;
        readRepaid(gConn, place.groupCode, request.period, repaid);
        auto rowsToTotal = static_cast<int>(members.size());
        for (const Borrower& member : members) {
            const int row = report.addRow(place, cellsOf(member, repaid, owed));
            report.sheet().set(row, shareColumn, shareOfTotal(row, row + rowsToTotal--, balanceColumn));
        }
    }
    Workbook workbook = report.finish();
    workbook.sheet().row(1).fontSize(firstRowFontSize);
    return workbook;
}

} // namespace vittaram
