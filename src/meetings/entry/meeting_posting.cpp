#include "core/error.h"
#include "meetings/accrual.h"
#include "meetings/entry/meeting_rows.h"

#include <QRegularExpression>

#include <cmath>

namespace vittaram {

namespace {

/// The figures of a meeting that it may not write: an entry at or beyond the limit, which no box takes, and any figure
/// at or beyond the largest that is read. A figure stored far beyond the limit is read as that largest one, and
/// writing it back, or a closing balance made from it, would change the books without a word. Totals and balances may
/// pass the limit itself.
class FiguresBeyondLimit
{
public:
    /// Notes the figures among the fields that would be written for a place of the meeting.
    const Fields& of(const QString& place, const Fields& fields)
    {
        static const QRegularExpression entry(QRegularExpression::anchoredPattern(
            "Sav_Comp|Sav_Vol|Withdrawal|Penalty|PrinDemand|IntDemand|Loan\\d_Repaid|Interest\\d_Repaid|Loan_Paid"
            "|Loan_PaidInt|Paid|InterestPaid|UserClosingBalance|DepositedCash|WithdrawnCash"));
        for (const auto& [column, value] : fields) {
            const auto* figure = std::get_if<double>(&value.stored());
            const Money bound = entry.match(column).hasMatch() ? Money::limit() : Money::largestStored();
            if (figure && !(std::abs(*figure) < bound.toDouble()))
                m_named += QString("%1: %2 is %3").arg(place, column, Money::fromDouble(*figure).toString());
        }
        return fields;
    }

    /// Throws, where there are any, an Error that names them; the transaction of the writing takes back what it wrote.
    void refuse() const
    {
        if (m_named.isEmpty())
            return;
        throw Error("The meeting was not saved. Please correct these figures, which are too large: an entry must be "
                    "less than "
                    + Money::limit().toString() + ", and no figure can be " + Money::largestStored().toString()
                    + " or more.\n" + m_named.join('\n'));
    }

private:
    QStringList m_named;
};

Fields slotFields(const HeldLoan& loan, int slot)
{
    const auto column = [slot](const char* pattern) { return slotColumn(pattern, slot + 1); };
    return {{column("Loan%1_No"), loan.isFree() ? Value() : Value(loan.number)},
            {column("Loan%1_Org"), loan.lent},
            {column("Loan%1_OB"), loan.opening},
            {column("Loan%1_Repaid"), loan.repaid},
            {column("Loan%1_RepaidCum"), loan.repaidToDate()},
            {column("Loan%1_CB"), loan.closing()},
            {column("Interest%1_Repaid"), loan.interestPaid},
            {column("Loan%1_int_CB"), loan.interestPaidToDate()},
            {column("Interest%1_Current"), loan.interestPaidToDate()}};
}

QString placeOf(const MeetingMember& member)
{
    return QString("member %1 (%2)").arg(member.code).arg(member.name);
}

void storeMemberRow(Database& gConn, const Meeting& meeting, const MeetingMember& member, FiguresBeyondLimit& beyond)
{
    Fields fields{{"Attendance", meeting.isOpening() ? QString(" ") : member.attendance},
                  {"ZeroMtgAttn", meeting.isOpening() ? member.meetingsAttended : std::nullopt},
                  {"Sav_Comp", member.compulsory},
                  {"Sav_Comp_CB", member.compulsoryClosing()},
                  {"Sav_Vol", member.voluntary},
                  {"Sav_Vol_CB", member.voluntaryClosing()},
                  {"ClBal", member.voluntaryClosing()},
                  {"Withdrawal", member.withdrawal},
                  {"Penalty", member.penalty},
                  {"PrinDemand", member.principalDemand},
                  {"IntDemand", member.interestDemand},
                  {"Loan_Availed", member.borrowed}};
    // A number whose loan row is missing stays, so that the repairs can still rebuild that loan.
    if (member.newLoan || member.borrowed.isZero())
        fields.push_back({"Loan_Code", member.newLoan ? member.newLoan->number : 0});
    for (int slot = 0; slot < loanSlotCount; ++slot)
        std::ranges::move(slotFields(member.loans[slot], slot), std::back_inserter(fields));
    gConn.update("dtMtgDet", beyond.of(placeOf(member), fields), {{"UID", member.uid}});
}

void storeRepayment(Database& gConn, const Meeting& meeting, const MeetingMember& member, const HeldLoan& loan,
                    FiguresBeyondLimit& beyond)
{
    const QString place = QString("%1, loan %2").arg(placeOf(member)).arg(loan.number);
    const Sql positions = "SELECT UID, Loan_Op, Loan_OpInt FROM dtMtgDetLoanTxn WHERE "
                          + allEqual(keyOf(meeting, {{"Loan_Ref", loan.number}, {"Group_M_Code", member.code}}));
    for (const Row& position : gConn.all(positions)) {
        gConn.update("dtMtgDetLoanTxn",
                     beyond.of(place, {{"Loan_Paid", loan.repaid},
                                       {"Loan_PaidInt", loan.interestPaid},
                                       {"Loan_Cl", position.money("Loan_Op") - loan.repaid},
                                       {"Loan_ClInt", position.money("Loan_OpInt") + loan.interestPaid}}),
                     {{"UID", position["UID"]}});
    }
}

void storeBankAndCash(Database& gConn, const Meeting& meeting, const CashSummary& summary, FiguresBeyondLimit& beyond)
{
    Fields fields{{"Deposited_Date", meeting.bank.passbookDate}, {"UserClosingBalance", meeting.bank.passbookBalance},
                  {"OtherReceipts", meeting.cash.otherReceipts}, {"OtherPayments", meeting.cash.otherPayments},
                  {"DepositedCash", meeting.cash.toBank},        {"WithdrawnCash", meeting.cash.fromBank},
                  {"ClosingBalanceCash", summary.inTransit}};
    if (meeting.hasBankAccount) {
        fields.push_back({"OpeningBalance", meeting.bank.opening});
        fields.push_back({"ClosingBalance", summary.closingBank});
    }
    updateBankPosition(gConn, meeting, beyond.of("bank and cash", fields));
}

void storeGroupLoan(Database& gConn, const Meeting& meeting, const GroupLoanAccount& loan, FiguresBeyondLimit& beyond)
{
    const GroupLoanPayment& payment = loan.payment;
    Fields fields{{"Paid", payment.principal},
                  {"InterestPaid", payment.interest},
                  {"Bal_Principal", loan.principalBalance()},
                  {"Bal_Interest", loan.interestBalance()},
                  {"Mode_Payment", nullIfEmpty(payment.mode)}};
    if (payment.paid.isValid())
        fields.push_back({"Date_Payment", payment.paid});
    if (payment.paid.isValid() && payment.realised.isValid())
        fields.push_back({"Date_Realisation", payment.realised});
    gConn.update("dtLoanGpTxn", beyond.of(QString("group loan %1").arg(loan.loanNo), fields),
                 keyOf(meeting, {{"LoanNo", loan.loanNo}}));
}

} // namespace

void storeMeeting(Database& gConn, const Meeting& meeting, QDate today)
{
    FiguresBeyondLimit beyond;
    for (const MeetingMember& member : meeting.members) {
        storeMemberRow(gConn, meeting, member, beyond);
        for (const HeldLoan& loan : member.loans) {
            if (!loan.isFree())
                storeRepayment(gConn, meeting, member, loan, beyond);
        }
    }
    for (const GroupLoanAccount& loan : meeting.groupLoans)
        storeGroupLoan(gConn, meeting, loan, beyond);

    const CashSummary summary = subTotalLower(meeting);
    gConn.update("dtMtg", beyond.of("meeting", {{"ClBal", summary.closingCash}, {"CreatedOn", today}}), keyOf(meeting));
    storeBankAndCash(gConn, meeting, summary, beyond);
    beyond.refuse();

    // Interest accrues on the principal that the repayments have left.
    AccrueLoanInterest(gConn, meeting.groupCode, meeting.number);
}

void Save_Cashtransit(Database& gConn, const Meeting& meeting)
{
    updateBankPosition(gConn, meeting, {{"ClosingBalanceCash", subTotalLower(meeting).inTransit}});
}

void updateBankPosition(Database& gConn, const Meeting& meeting, const Fields& fields)
{
    const auto uid = gConn.scalar<std::optional<qint64>>("SELECT min(+UID) FROM Financial_Transactions WHERE "
                                                         + allEqual(keyOf(meeting)));
    if (uid)
        gConn.update("Financial_Transactions", fields, {{"UID", *uid}});
    else
        gConn.insert("Financial_Transactions", keyOf(meeting, fields));
}

} // namespace vittaram
