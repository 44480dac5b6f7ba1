#include "data/figure_limits.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace vittaram {

namespace {

struct ColumnRule {
    const char* table;
    const char* column;
    FigureRule rule;
};

constexpr FigureRule entered{.negative = false};
constexpr FigureRule counted{.negative = false, .whole = true};
// A member's loan is lent at 1 to 6 in a hundred a month, over a period of two digits at most.
constexpr FigureRule memberLoanRate{.negative = false, .least = 1, .most = 6};
constexpr FigureRule memberLoanMonths{.negative = false, .whole = true, .least = 1, .most = 99};
// A group's loan is taken at up to 99.99 in a hundred a year, for a month at least: whole months, as its column keeps.
constexpr FigureRule groupLoanRate{.negative = false, .most = 99.99};
constexpr FigureRule groupLoanMonths{.negative = false, .whole = true, .least = 1};

// What the register's and the meeting's boxes take, none of which takes a minus, and the balances that the meeting's
// own arithmetic keeps at 0 or more: a saving is withdrawn only as far as it goes.
const ColumnRule columnRules[] = {
    {"tblMstGp", "MnthCompSaving", counted},
    {"tblMstGp", "InterestRate", entered},
    {"tblMstGp", "StartSavings", entered},
    {"dtMtgDet", "ZeroMtgAttn", counted},
    {"dtMtgDet", "Sav_Comp", entered},
    {"dtMtgDet", "Sav_Comp_OB", entered},
    {"dtMtgDet", "Sav_Comp_CB", entered},
    {"dtMtgDet", "Sav_Vol", entered},
    {"dtMtgDet", "Sav_Vol_OB", entered},
    {"dtMtgDet", "Sav_Vol_CB", entered},
    {"dtMtgDet", "Withdrawal", entered},
    {"dtMtgDet", "Coll_Other", entered},
    {"dtMtgDet", "Penalty", entered},
    {"dtMtgDet", "Loan_Availed", entered},
    {"dtMtgDet", "Loan1_Repaid", entered},
    {"dtMtgDet", "Loan2_Repaid", entered},
    {"dtMtgDet", "Loan3_Repaid", entered},
    {"dtMtgDet", "Interest1_Repaid", entered},
    {"dtMtgDet", "Interest2_Repaid", entered},
    {"dtMtgDet", "Interest3_Repaid", entered},
    {"dtMtgDet", "PrinDemand", entered},
    {"dtMtgDet", "IntDemand", entered},
    {"dtMtgDetLoan", "Amount", entered},
    {"dtMtgDetLoan", "InterestRate", memberLoanRate},
    {"dtMtgDetLoan", "Period", memberLoanMonths},
    {"dtMtgDetLoanTxn", "Loan_Org", entered},
    {"dtMtgDetLoanTxn", "Loan_Paid", entered},
    {"dtMtgDetLoanTxn", "Loan_PaidInt", entered},
    {"dtLoanGp", "Amount", entered},
    {"dtLoanGp", "Amount_Disbursed", entered},
    {"dtLoanGp", "Amount_Approved", entered},
    {"dtLoanGp", "DrawingLimit", entered},
    {"dtLoanGp", "InterestTot", entered},
    {"dtLoanGp", "InterestRate", groupLoanRate},
    {"dtLoanGp", "LoanPeriod", groupLoanMonths},
    {"dtLoanGpTxn", "Amount", entered},
    // The loan's own rate, which its receipt writes into each position.
    {"dtLoanGpTxn", "InterestRate", groupLoanRate},
    {"dtLoanGpTxn", "Paid", entered},
    {"dtLoanGpTxn", "InterestPaid", entered},
    {"Financial_Transactions", "UserClosingBalance", entered},
    {"Financial_Transactions", "DepositedCash", entered},
    {"Financial_Transactions", "WithdrawnCash", entered},
    {"Financial_Transactions", "Deposite", entered},
    {"Financial_Transactions", "Withdraw", entered},
    {"Financial_Transactions_Oth", "Deposit_Receipt", entered},
    {"Financial_Transactions_Oth", "Withdrawal_Payment", entered},
};

QString boundText(double number)
{
    return QString::number(number, 'g', 15);
}

} // namespace

FigureRule figureRule(const QString& table, const QString& column)
{
    const auto* found = std::ranges::find_if(columnRules, [&](const ColumnRule& rule) {
        return table.compare(rule.table, Qt::CaseInsensitive) == 0
               && column.compare(rule.column, Qt::CaseInsensitive) == 0;
    });
    return found == std::end(columnRules) ? FigureRule{} : found->rule;
}

bool isWithinFigureRange(double figure, const FigureRule& rule)
{
    return (!rule.least || figure >= *rule.least) && (!rule.most || figure <= *rule.most);
}

bool keepsFigureRule(double figure, const FigureRule& rule)
{
    return (rule.negative || figure >= 0) && (!rule.whole || std::trunc(figure) == figure)
           && isWithinFigureRange(figure, rule);
}

QString figureRuleText(const FigureRule& rule, const QString& limit)
{
    const QString kind = rule.whole ? "a whole number" : "a number";
    const QString upTo = rule.most ? " to " + boundText(*rule.most) : " below " + limit;
    if (rule.least || !rule.negative)
        return kind + " from " + boundText(rule.least.value_or(0)) + upTo;
    return rule.most ? kind + " of at most " + boundText(*rule.most) : kind + upTo;
}

} // namespace vittaram
