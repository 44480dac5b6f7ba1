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

/// The columns of a member's loans, read by their place: a report of many groups reads 30,000 rows and more of them.
enum LoansColumn { Code, Name, OldLoans, OldAmount, NewLoans, NewAmount };

/// Every member who has ever borrowed, in the order of LoansColumn. An old loan was given before the period and is
/// still open; a loan brought into the opening meeting was given before the books began.
std::vector<Row> loansOfMembers(Database& gConn, int groupCode, const Period& period)
{
    static const QString query = QString(R"(
        SELECT m.Group_M_Code, m.MemberName, OldLoans, OldAmount, NewLoans, NewAmount
        FROM (SELECT Group_M_Code, nullif(sum(IsOld), 0) AS OldLoans, sum(CASE WHEN IsOld THEN Amount END) AS OldAmount,
                     nullif(sum(IsNew), 0) AS NewLoans, sum(CASE WHEN IsNew THEN Amount END) AS NewAmount
              FROM (SELECT Group_M_Code, Amount,
                           (MtgDate < ?2 OR (MtgNo IS 0 AND MtgDate <= ?3)) AND NOT ifnull(CompletionFlag, 0) AS IsOld,
                           MtgDate BETWEEN ?2 AND ?3 AND %1 AS IsNew
                    FROM dtMtgDetLoan WHERE GroupCode = ?1)
              GROUP BY Group_M_Code) lent
        CROSS JOIN tblMstGpMem m ON m.GroupCode = ?1 AND m.Group_M_Code = lent.Group_M_Code
        ORDER BY m.Group_M_Code)")
                                     .arg(isActivityMeeting);
    return gConn.all(query, groupCode, period.from, period.to);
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

CellContents cellsOf(const Row& member, const ByMember<CompensatedSum>& repaid, const ByMember<Owed>& owed)
{
    const std::vector<Value>& loans = member.values();
    const CompensatedSum* repayments = repaid.find(loans[Code]);
    static const Owed nothingOwed;
    const Owed* open = owed.find(loans[Code]);
    if (!open)
        open = &nothingOwed;
    return {loans[Code].toInt(),
            loans[Name].toText(),
            loans[OldLoans].as<std::optional<qint64>>(),
            loans[OldAmount].as<std::optional<Money>>(),
            loans[NewLoans].as<std::optional<qint64>>(),
            loans[NewAmount].as<std::optional<Money>>(),
            loans[OldLoans].toInt64() + loans[NewLoans].toInt64(),
            loans[OldAmount].toMoney() + loans[NewAmount].toMoney(),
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
        const std::vector<Row> members = loansOfMembers(gConn, place.groupCode, request.period);
        if (members.empty())
            continue;
        ByMember<Owed> owed;
        readOwed(gConn, place.groupCode, request.period, owed);
        ByMember<CompensatedSum> repaid;
        readRepaid(gConn, place.groupCode, request.period, repaid);
        auto rowsToTotal = static_cast<int>(members.size());
        for (const Row& member : members) {
            const int row = report.addRow(place, cellsOf(member, repaid, owed));
            report.sheet().set(row, shareColumn, shareOfTotal(row, row + rowsToTotal--, balanceColumn));
        }
    }
    Workbook workbook = report.finish();
    workbook.sheet().row(1).fontSize(firstRowFontSize);
    return workbook;
}

} // namespace vittaram
