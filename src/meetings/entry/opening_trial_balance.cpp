#include "meetings/entry/opening_trial_balance.h"

#include "data/compensated_sum.h"
#include "meetings/entry/meeting.h"

namespace vittaram {

namespace {

enum Column { CodeColumn = 1, HeadColumn, DebitColumn, CreditColumn };

constexpr int headingRow = 5;
constexpr int leastLastRow = 37;

struct Line {
    int code;
    QString head;
    std::optional<Money> amount;
    Column side = DebitColumn;
};

/// The sums of one group's opening meeting. A sum over no rows is empty.
class OpeningSums
{
public:
    OpeningSums(Database& gConn, int groupCode)
        : m_database(gConn)
        , m_groupCode(groupCode)
    {
    }

    std::optional<Money> of(const QString& table, const QString& amount, const Sql& condition = {}) const
    {
        return m_database.scalar<std::optional<Money>>(
            Sql("SELECT sum(" + amount + ") FROM " + table + " WHERE GroupCode = ? AND MtgNo = 0", m_groupCode)
            + condition);
    }

    std::optional<Money> received(const std::vector<int>& subHeads) const
    {
        return of("Financial_Transactions_Oth", "Deposit_Receipt", " AND AUID IN " + Sql::list(subHeads));
    }

    std::optional<Money> paid(const std::vector<int>& subHeads) const
    {
        return of("Financial_Transactions_Oth", "Withdrawal_Payment", " AND AUID IN " + Sql::list(subHeads));
    }

    std::optional<Money> inTransit() const
    {
        const auto row = m_database.first(
            "SELECT * FROM Financial_Transactions WHERE GroupCode = ? AND MtgNo = 0 ORDER BY UID", m_groupCode);
        if (!row)
            return {};
        return row->money("OpeningBalanceCash") + row->money("DepositedCash") - row->money("WithdrawnCash")
               - row->money("Deposited") + row->money("Withdrawn");
    }

private:
    Database& m_database;
    int m_groupCode;
};

QString shownHead(const QString& description)
{
    static const QHash<QString, QString> renamed{{"Loan Received from Bank", "Loan Received from Bank/VO"},
                                                 {"Receipt from VO_CIF", "Livelihood support fund"},
                                                 {"Principal Repayment Bank", "Principal Repayment Bank/VO"},
                                                 {"Stationary, Stamp etc ", "Wages, Travel, Bank Charges, Stationery"},
                                                 {"Other Contribution for Social Cause", "Other Expenses"}};
    return renamed.value(description, description);
}

Line chartLine(const Row& row, const OpeningSums& sums)
{
    const int code = row.integer("Head");
    const QString head = shownHead(row.text("Description"));
    switch (code) {
    case 1112:
        // The closing savings are already net of withdrawals.
        return {code, head, sums.of("dtMtgDet", figuresAdded({"Sav_Vol_CB", "Sav_Comp_CB"})), CreditColumn};
    case 1113:
        return {code, head, sums.of("dtLoanGp", "Amount"), CreditColumn};
    case 4211:
        return {code, head, sums.paid({9, 69})};
    case 4112:
        return {code, head, sums.paid({90, 73, 68})};
    case 2512:
        return {code, head, sums.paid({10, 63})};
    case 1114:
    case 3111:
    case 3119:
    case 3211:
        return {code, head, sums.received({row.integer("UID")}), CreditColumn};
    default:
        return {code, head};
    }
}

std::vector<Line> linesOf(Database& gConn, int groupCode)
{
    const OpeningSums sums(gConn, groupCode);
    std::vector<Line> lines{{1111, "Reserve Fund", sums.received({1}), CreditColumn},
                            {1131, "Interest payable on Borrowings"},
                            {1141, "Revolving Fund", sums.received({2, 25}), CreditColumn},
                            {1191, "Surplus or Deficit"},
                            {2011, "Deposits (RD/FD others )"},
                            {2012, "Investments"},
                            {2013, "Payment for Purchasing Asset"},
                            {2111, "Loans Disbursed", sums.of("dtMtgDet", "Loan_Availed")},
                            {2114, "Principal Repayment Bank", sums.of("dtLoanGpTxn", "Paid")},
                            {2519, "Cash in Hand", sums.of("dtMtg", "ClBal")},
                            {2520, "Cash at bank", sums.of("Financial_Transactions", "ClosingBalance")},
                            {2610, "Cash Bank transit account", sums.inTransit()},
                            {3011, "Loans Repayment", sums.of("dtMtgDetLoanTxn", "Loan_Paid"), CreditColumn},
                            {3120, "Interest from Loans", sums.of("dtMtgDetLoanTxn", "Loan_PaidInt"), CreditColumn},
                            {3121, "Interest from Bank", sums.received({23}), CreditColumn},
                            {3212, "Penalty, Fine", sums.of("dtMtgDet", "Penalty"), CreditColumn},
                            {3219, "Other Collections", sums.received({22, 92, 88}), CreditColumn},
                            {4119, "Interest Paid on Borrowings", sums.of("dtLoanGpTxn", "InterestPaid")},
                            {4312, "Bad Debts"},
                            {4313, "Group expenditure"}};
    for (const Row& row : gConn.all("SELECT UID, Head, Description FROM Ac_SubHead WHERE SubHead = '0' ORDER BY UID"))
        lines.push_back(chartLine(row, sums));
    std::ranges::stable_sort(lines, {}, &Line::code);
    return lines;
}

void writeHeading(Sheet& sheet, const MeetingGroup& group, const QString& date)
{
    sheet.page().centred = true;
    sheet.page().rightFooter = PageText::printDate();
    sheet.rows(1, headingRow + 1).bold();
    sheet.rows(1, 2).centre();
    sheet.range("A1:D1").merge().set("Vendura State Livelihood Promotion Society");
    sheet.range("A2:B2").merge().set("Name of Group:" + group.name);
    sheet.range("C2:D2").merge().set("Date of Last Transaction:" + date);
    sheet.setRow(3, CodeColumn,
                 {"Group Code:" + QString::number(group.code), {}, "Panchayat:" + group.areaNames.panchayat});
    sheet.setRow(4, CodeColumn, {"Block: " + group.areaNames.block, {}, "Village:" + group.areaNames.village});
    sheet.setRow(headingRow, CodeColumn, {"A/C Code", "Account Head", "Debit", "Credit"});
}

} // namespace

std::optional<Workbook> openingTrialBalance(Context& context, const MeetingGroup& group)
{
    const auto opening = context.gConn.first("SELECT MtgDate FROM dtMtg WHERE GroupCode = ? AND MtgNo = 0", group.code);
    if (!opening)
        return {};

    Workbook workbook;
    Sheet& sheet = workbook.addSheet();
    writeHeading(sheet, group, context.shortDate(opening->date("MtgDate")));

    int row = headingRow;
    Money debit;
    Money credit;
    for (const Line& line : linesOf(context.gConn, group.code)) {
        sheet.setRow(++row, CodeColumn, {line.code, line.head});
        sheet.set(row, line.side, line.amount);
        (line.side == DebitColumn ? debit : credit) += orZero(line.amount);
    }

    const int lastRow = std::max(row, leastLastRow);
    sheet.set(lastRow + 1, CodeColumn, "Difference");
    if (debit > credit)
        sheet.set(lastRow + 1, DebitColumn, debit - credit);
    else
        sheet.set(lastRow + 1, CreditColumn, debit == credit ? CellContent("NIL") : credit - debit);
    sheet.setRow(lastRow + 2, CodeColumn, {"Total", {}, debit, credit});

    sheet.rows(lastRow + 1, lastRow + 4).bold();
    sheet.range(lastRow + 1, DebitColumn, lastRow + 2, CreditColumn).right();
    sheet.range(headingRow, CodeColumn, lastRow, CreditColumn).grid();
    sheet.column(CodeColumn).width(10);
    sheet.column(HeadColumn).autoFit();
    sheet.columns(DebitColumn, CreditColumn).width(16);
    return workbook;
}

} // namespace vittaram
