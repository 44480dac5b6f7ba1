#include "meetings/entry/screens/member_columns.h"

#include "ui/grid.h"

namespace vittaram {

namespace {

using Member = MeetingMember;
using Totals = MemberTotals;

constexpr int amountWidth = 70;

template <typename Figure>
auto exact(Figure figure)
{
    return [figure](const auto& record) { return std::invoke(figure, record).toString(); };
}

template <typename Figure>
auto wholeRupees(Figure figure)
{
    return [figure](const Totals& totals) { return std::invoke(figure, totals).roundedHalfEven().toString(); };
}

auto ofNewLoan(QString (*text)(const MemberLoan&))
{
    return [text](const Member& member) { return member.newLoan ? text(*member.newLoan) : QString(); };
}

QString countText(std::optional<int> count)
{
    return count ? QString::number(*count) : QString();
}

} // namespace

std::vector<MemberGridColumn> memberGridColumns(bool openingMeeting)
{
    using namespace memberColumn;
    const QString in = "I N - F L O W";
    const QString out = "O U T - F L O W";
    const QString repayment = "Loan Repayment (Alt+1)";
    const QString disbursement = "Loan Disbursement (Alt+2)";
    const auto amount = [](int number, const QStringList& captions, auto figure, auto total) {
        return MemberGridColumn{number, captions, amountWidth, alignAmount, exact(figure), total};
    };

    return {
        {Code, {"S.No"}, 36, alignCentre, [](const Member& member) { return QString::number(member.code); }},
        {Name, {"Member's Name"}, 166, alignText, &Member::name},
        {Attendance,
         {"Att."},
         38,
         alignCentre,
         [openingMeeting](const Member& member) {
             return openingMeeting ? countText(member.meetingsAttended) : member.attendance;
         },
         [](const Totals& totals) { return QString::number(totals.attendance); }},
        amount(Compulsory, {in, "Comp. Saving", openingMeeting ? "Cum." : "Today"}, &Member::compulsory,
               exact(&Totals::compulsory)),
        amount(CompulsoryClosing, {in, "Comp. Saving", openingMeeting ? "Accrued" : "Cum."}, &Member::compulsoryClosing,
               wholeRupees(&Totals::compulsoryClosing)),
        amount(Voluntary, {in, "Vol. Saving", "Today"}, &Member::voluntary, exact(&Totals::voluntary)),
        amount(VoluntaryClosing, {in, "Vol. Saving", "Cum."}, &Member::voluntaryClosing,
               wholeRupees(&Totals::voluntaryClosing)),
        amount(Repaid, {in, repayment, "Today"}, &Member::principalRepaid, exact(&Totals::principalRepaid)),
        amount(RepaidToDate, {in, repayment, "Cum."}, &Member::principalRepaidToDate,
               exact(&Totals::principalRepaidToDate)),
        amount(Interest, {in, repayment, "Interest"}, &Member::interestPaid, exact(&Totals::interestPaid)),
        amount(Penalty, {in, "Penalty"}, &Member::penalty, exact(&Totals::penalties)),
        amount(Borrowed, {out, disbursement, "Amount"}, &Member::borrowed, exact(&Totals::lent)),
        {Months, {out, disbursement, "Period"}, 46, alignAmount, ofNewLoan([](const MemberLoan& loan) {
             return QString::number(loan.months);
         })},
        {Purpose, {out, disbursement, "Purpose"}, 100, alignText, &Member::newLoanPurpose},
        {Rate, {out, disbursement, "Int.%"}, 44, alignAmount, ofNewLoan([](const MemberLoan& loan) {
             return QString::number(loan.monthlyRate, 'f', 2);
         })},
        amount(Withdrawal, {out, "Withdrawal"}, &Member::withdrawal, exact(&Totals::withdrawals)),
        amount(VoluntaryBalance, {"Saving Balance", "Voluntary"}, &Member::voluntaryClosing,
               wholeRupees(&Totals::voluntaryClosing)),
        amount(SavingsBalance, {"Saving Balance", "Total"}, &Member::savingsClosing,
               wholeRupees(&Totals::savingsClosing)),
        {PurposeCode, {"Purp. Code"}, 38, alignCentre, ofNewLoan([](const MemberLoan& loan) {
             return countText(loan.purposeCode);
         })},
    };
}

Money MeetingMember::*typedAmountOf(int column)
{
    switch (column) {
    case memberColumn::Compulsory:
        return &Member::compulsory;
    case memberColumn::Voluntary:
        return &Member::voluntary;
    case memberColumn::Penalty:
        return &Member::penalty;
    case memberColumn::Withdrawal:
        return &Member::withdrawal;
    default:
        return nullptr;
    }
}

FigureRule typedRuleOf(int column)
{
    using namespace memberColumn;
    static const std::pair<int, const char*> stored[] = {{Attendance, "ZeroMtgAttn"},
                                                         {Compulsory, "Sav_Comp"},
                                                         {Voluntary, "Sav_Vol"},
                                                         {Penalty, "Penalty"},
                                                         {Withdrawal, "Withdrawal"}};
    const auto* found = std::ranges::find(stored, column, &std::pair<int, const char*>::first);
    return found == std::end(stored) ? FigureRule{} : figureRule("dtMtgDet", found->second);
}

} // namespace vittaram
