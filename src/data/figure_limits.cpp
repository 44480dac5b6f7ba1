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

// What the register's and the meeting's boxes take, none of which takes a minus, and the balances that the meeting's
// own arithmetic keeps at 0 or more: a saving is withdrawn only as far as it goes.
const ColumnRule columnRules[] = {
    {"tblMstGp", "MnthCompSaving", counted},   {"tblMstGp", "InterestRate", entered},
    {"tblMstGp", "StartSavings", entered},     {"dtMtgDet", "Sav_Comp", entered},
    {"dtMtgDet", "Sav_Comp_OB", entered},      {"dtMtgDet", "Sav_Comp_CB", entered},
    {"dtMtgDet", "Sav_Vol", entered},          {"dtMtgDet", "Sav_Vol_OB", entered},
    {"dtMtgDet", "Sav_Vol_CB", entered},       {"dtMtgDet", "Withdrawal", entered},
    {"dtMtgDet", "Coll_Other", entered},       {"dtMtgDet", "Penalty", entered},
    {"dtMtgDet", "Loan_Availed", entered},     {"dtMtgDet", "Loan1_Repaid", entered},
    {"dtMtgDet", "Loan2_Repaid", entered},     {"dtMtgDet", "Loan3_Repaid", entered},
    {"dtMtgDet", "Interest1_Repaid", entered}, {"dtMtgDet", "Interest2_Repaid", entered},
    {"dtMtgDet", "Interest3_Repaid", entered}, {"dtMtgDetLoan", "Amount", entered},
    {"dtMtgDetLoan", "InterestRate", entered}, {"dtMtgDetLoanTxn", "Loan_Org", entered},
    {"dtMtgDetLoanTxn", "Loan_Paid", entered}, {"dtMtgDetLoanTxn", "Loan_PaidInt", entered},
    {"dtLoanGp", "Amount", entered},           {"dtLoanGp", "Amount_Disbursed", entered},
    {"dtLoanGp", "Amount_Approved", entered},  {"dtLoanGp", "InterestRate", entered},
    {"dtLoanGpTxn", "Amount", entered},        {"dtLoanGpTxn", "InterestRate", entered},
    {"dtLoanGpTxn", "Paid", entered},          {"dtLoanGpTxn", "InterestPaid", entered},
};

} // namespace

FigureRule figureRule(const QString& table, const QString& column)
{
    const auto* found = std::ranges::find_if(columnRules, [&](const ColumnRule& rule) {
        return table.compare(rule.table, Qt::CaseInsensitive) == 0
               && column.compare(rule.column, Qt::CaseInsensitive) == 0;
    });
    return found == std::end(columnRules) ? FigureRule{} : found->rule;
}

bool keepsFigureRule(double figure, const FigureRule& rule)
{
    return (rule.negative || figure >= 0) && (!rule.whole || std::trunc(figure) == figure);
}

QString figureRuleText(const FigureRule& rule, const QString& limit)
{
    const QString kind = rule.whole ? "a whole number" : "a number";
    return rule.negative ? kind + " below " + limit : kind + " from 0 below " + limit;
}

} // namespace vittaram
