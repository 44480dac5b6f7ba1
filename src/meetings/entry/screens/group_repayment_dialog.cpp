#include "meetings/entry/screens/group_repayment_dialog.h"

#include "ui/style.h"

namespace vittaram {

namespace {

const QString title = "Loan Payment";

} // namespace

frmPopUpLoanPmt::frmPopUpLoanPmt(const Host& host, MeetingBook& book, int loanNo)
    : Screen(host, "frmPopUpLoanPmt", title)
    , m_book(book)
    , m_loan(book.meeting().groupLoan(loanNo))
{
    setBody(column(form({{"Loan No", lblLoanNo}, {"Amount", lblAmt}}, 2),
                   row(box({}, table({{stretch, "Principal", "Interest"},
                                      {"Paid Before", txtPrinB, txtIntB},
                                      {"Paid Today", txtPAmt, txtIAmt}})),
                       box({}, form({{"Date Payment (dd/mm/yyyy)", dtPayment},
                                     {"Mode of Payment", cmbMode},
                                     {Label9, dtRealisation}}))),
                   buttons(cmdSave, cmdExit)));
    keepPlaceWhenHidden({Label9, dtRealisation});
    cmbMode->setMinimumContentsLength(11);
    txtPAmt->setFilter(KeyFilter::digits("."));
    txtIAmt->setFilter(KeyFilter::digits("."));
    txtPAmt->setRule(figureRule("dtLoanGpTxn", "Paid"));
    txtIAmt->setRule(figureRule("dtLoanGpTxn", "InterestPaid"));
    enableAll({txtPrinB, txtIntB}, false);
    setLook(cmdSave, Look::Primary);
    markWriting({cmdSave});

    onChange(cmbMode, [this] { showAll({Label9, dtRealisation}, cmbMode->text() == paymentMode::cheque); });
    onLeave(dtPayment, &frmPopUpLoanPmt::dtPayment_Validate);
    onLeave(dtRealisation, &frmPopUpLoanPmt::dtRealisation_Validate);
    onFocus(dtRealisation, [this] {
        if (dtPayment->isBlank())
            inform("Enter Date of Loan Payment", title);
    });
    onClick(cmdSave, &frmPopUpLoanPmt::cmdSave_Click);
}

void frmPopUpLoanPmt::Form_Load()
{
    const GroupLoanPayment& payment = m_loan.payment;
    lblLoanNo->setNum(m_loan.loanNo);
    lblAmt->setAmount(m_loan.amount);
    txtPrinB->setAmount(m_loan.repaidBefore);
    txtIntB->setAmount(m_loan.interestPaidBefore);
    txtPAmt->setAmount(payment.principal);
    txtPAmt->selectAll();
    txtIAmt->setAmount(payment.interest);
    const QString mode = payment.mode.isEmpty() ? repaymentModes(m_meeting).back() : payment.mode;
    cmbMode->setOrAdd({mode, mode});
    dtPayment->setDate(payment.paid.isValid() ? payment.paid : m_meeting.date);
    dtRealisation->setDate(payment.realised);

    // A cheque that the bank has honoured can no longer be changed.
    enableAll({dtRealisation, cmdSave}, !payment.realised.isValid());
    enableAll({txtPAmt, txtIAmt, dtPayment, cmbMode}, !payment.realised.isValid() && !m_book.isViewMode());
}

bool frmPopUpLoanPmt::dtPayment_Validate()
{
    const QDate received = firstReceiptDate(m_meeting, m_loan.loanNo);
    if (hasImpossibleMonth(dtPayment) || (received.isValid() && !dtPayment->date().isValid()))
        return refuseInvalidDate(dtPayment, title);
    if (received.isValid())
        checkPaymentDate({received, m_meeting.date});
    return true;
}

bool frmPopUpLoanPmt::checkPaymentDate(const Period& period)
{
    if (checkDateWithin(dtPayment, period))
        return true;
    dtPayment->setDate(m_meeting.date);
    return false;
}

bool frmPopUpLoanPmt::dtRealisation_Validate()
{
    if (dtPayment->isBlank() || dtRealisation->isBlank()) {
        dtRealisation->clear();
        return true;
    }
    const QDate paid = dtPayment->date();
    if (!paid.isValid() || !dtRealisation->date().isValid())
        return refuseInvalidDate(dtRealisation, title);

    const Period period = m_book.isViewMode() ? latestMeetingsPeriod(context().gConn, m_meeting.groupCode, paid)
                                              : chequePeriod(m_meeting, paid);
    if (!checkDateWithin(dtRealisation, period))
        dtRealisation->clear();
    return true;
}

bool frmPopUpLoanPmt::checkAmount(AmountBox* box, const std::optional<Refusal>& refusal)
{
    if (passes(refusal, Icon::None))
        return true;
    box->setAmount({});
    return false;
}

void frmPopUpLoanPmt::cmdSave_Click()
{
    if (m_book.isViewMode()) {
        if (dtRealisation->date().isValid())
            realiseRepayment(m_book, m_loan.loanNo, dtRealisation->date());
        close();
        return;
    }

    const GroupLoanPayment payment{txtPAmt->amount(), txtIAmt->amount(), cmbMode->text(), dtPayment->date(),
                                   dtRealisation->date()};
    if (!checkAmount(txtIAmt, checkGroupLoanInterest(m_loan, payment.interest))
        || !checkPaymentDate(m_meeting.entryPeriod())
        || !checkAmount(txtPAmt, checkGroupLoanPrincipal(m_loan, payment.principal)))
        return;
    if (payment.principal == m_loan.principalDue()
        && !confirm("Principal amount cleared. Want to close the loan?", applicationTitle, Icon::None))
        return;
    repayGroupLoan(m_book, m_loan.loanNo, payment);
    close();
}

} // namespace vittaram
