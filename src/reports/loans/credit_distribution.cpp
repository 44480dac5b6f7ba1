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

/// The columns of a member's credit, read by their place: a report of many groups reads 30,000 rows and more of them.
enum CreditColumn { Code, Name, OldLoans, OldAmount, NewLoans, NewAmount, OpenLoans, Balance };

/// Every member who has ever borrowed, in the order of CreditColumn. An old loan was given before the period and is
/// still open; a loan brought into the opening meeting was given before the books began.
std::vector<Row> creditOfMembers(Database& gConn, int groupCode, const Period& period)
{
    static const QString query = QString(R"(
        SELECT m.Group_M_Code, m.MemberName, OldLoans, OldAmount, NewLoans, NewAmount, OpenLoans, Balance
        FROM (SELECT Group_M_Code, nullif(sum(IsOld), 0) AS OldLoans, sum(CASE WHEN IsOld THEN Amount END) AS OldAmount,
                     nullif(sum(IsNew), 0) AS NewLoans, sum(CASE WHEN IsNew THEN Amount END) AS NewAmount
              FROM (SELECT Group_M_Code, Amount,
                           (MtgDate < ?2 OR (MtgNo IS 0 AND MtgDate <= ?3)) AND NOT ifnull(CompletionFlag, 0) AS IsOld,
                           MtgDate BETWEEN ?2 AND ?3 AND %2 AS IsNew
                    FROM dtMtgDetLoan WHERE GroupCode = ?1)
              GROUP BY Group_M_Code) lent
        CROSS JOIN tblMstGpMem m ON m.GroupCode = ?1 AND m.Group_M_Code = lent.Group_M_Code
        LEFT JOIN (SELECT Group_M_Code, count(Loan_Ref) AS OpenLoans, sum(Loan_Cl) AS Balance FROM dtMtgDetLoanTxn t
                   WHERE GroupCode = ?1 AND NOT ifnull(CompletionFlag, 0) AND %1
                       AND MtgNo = (SELECT max(MtgNo) FROM dtMtg WHERE GroupCode = ?1 AND MtgDate BETWEEN ?2 AND ?3)
                   GROUP BY Group_M_Code) owed ON owed.Group_M_Code = lent.Group_M_Code
        ORDER BY m.Group_M_Code)")
                                     .arg(isNoRepeat, isActivityMeeting);
    return gConn.all(query, groupCode, period.from, period.to);
}

/// What each member of a group repaid in the period, by the member's code, added up as the database's sum() adds it up.
/// What the opening meeting records as repaid was repaid before the books began. The codes are all stored in columns
/// of one affinity, where two of them are the same exactly when their kinds and values are.
class Repayments
{
public:
    Repayments(Database& gConn, int groupCode, const Period& period)
    {
        static const QString query =
            QString("SELECT Group_M_Code, %1 FROM dtMtgDet WHERE GroupCode = ? AND MtgDate BETWEEN ? AND ? AND %2")
                .arg(sumOfColumns({"Loan1_Repaid", "Loan2_Repaid", "Loan3_Repaid", "Interest1_Repaid",
                                   "Interest2_Repaid", "Interest3_Repaid", "Penalty"}),
                     isActivityMeeting);
        gConn.forEach([this](const RowView& row) { add(row); }, query, groupCode, period.from, period.to);
    }
    Q_DISABLE_COPY_MOVE(Repayments)
    ~Repayments() = default;

    /// What the member of this code repaid; none where the period holds no row of hers.
    std::optional<Money> of(const Value& code) const
    {
        const CompensatedSum* sum = nullptr;
        if (const auto* whole = std::get_if<qint64>(&code.stored())) {
            const auto found = m_byWholeCode.find(*whole);
            sum = found == m_byWholeCode.end() ? nullptr : &found->second;
        } else {
            const auto found = m_byOtherCode.find(code.stored());
            sum = found == m_byOtherCode.end() ? nullptr : &found->second;
        }
        return sum ? sum->result().as<std::optional<Money>>() : std::nullopt;
    }

private:
    /// Nearly every code is a whole number, and the rows of a meeting come member after member: a whole code is looked
    /// for first where the last one was, then beside it.
    void add(const RowView& row)
    {
        const std::optional<qint64> code = row.whole(0);
        if (!code) {
            row.addTo(m_byOtherCode[row[0].stored()], 1);
            return;
        }
        if (m_last == m_byWholeCode.end() || m_last->first != *code) {
            const auto next = m_last == m_byWholeCode.end() ? m_last : std::next(m_last);
            m_last =
                next != m_byWholeCode.end() && next->first == *code ? next : m_byWholeCode.try_emplace(*code).first;
        }
        row.addTo(m_last->second, 1);
    }

    std::map<qint64, CompensatedSum> m_byWholeCode;
    std::map<qint64, CompensatedSum>::iterator m_last = m_byWholeCode.end();
    std::map<Value::Stored, CompensatedSum> m_byOtherCode;
};

CellContents cellsOf(const Row& member, const Repayments& repaid)
{
    const std::vector<Value>& credit = member.values();
    return {credit[Code].toInt(),
            credit[Name].toText(),
            credit[OldLoans].as<std::optional<qint64>>(),
            credit[OldAmount].as<std::optional<Money>>(),
            credit[NewLoans].as<std::optional<qint64>>(),
            credit[NewAmount].as<std::optional<Money>>(),
            credit[OldLoans].toInt64() + credit[NewLoans].toInt64(),
            credit[OldAmount].toMoney() + credit[NewAmount].toMoney(),
            repaid.of(credit[Code]),
            credit[OpenLoans].toInt64(),
            credit[Balance].as<std::optional<Money>>(),
            {}};
}

} // namespace

Workbook RptMemCreditDist(Database& gConn, const ReportRequest& request)
{
    AreaReport report(distributionLayout(request));
    for (const Row& group : areaRows(gConn, request.area)) {
        const ReportPlace place = placeOf(group);
        const std::vector<Row> members = creditOfMembers(gConn, place.groupCode, request.period);
        if (members.empty())
            continue;
        const Repayments repaid(gConn, place.groupCode, request.period);
        auto rowsToTotal = static_cast<int>(members.size());
        for (const Row& member : members) {
            const int row = report.addRow(place, cellsOf(member, repaid));
            report.sheet().set(row, shareColumn, shareOfTotal(row, row + rowsToTotal--, balanceColumn));
        }
    }
    Workbook workbook = report.finish();
    workbook.sheet().row(1).fontSize(firstRowFontSize);
    return workbook;
}

} // namespace vittaram
