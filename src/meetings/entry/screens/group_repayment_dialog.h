#pragma once

#include "meetings/entry/group_loans.h"
#include "meetings/entry/screens/meeting_controls.h"
#include "ui/pick_list.h"

namespace vittaram {

/// What the group repays in a meeting on one of its own loans.
class frmPopUpLoanPmt : public Screen
{
public:
    frmPopUpLoanPmt(const Host& host, MeetingBook& book, int loanNo);

private:
    void Form_Load() override;
    bool dtPayment_Validate();
    bool dtRealisation_Validate();
    bool checkAmount(AmountBox* box, const std::optional<Refusal>& refusal);
    bool checkPaymentDate(const Period& period);
    void cmdSave_Click();

    MeetingBook& m_book;
    const Meeting& m_meeting = m_book.meeting();
    const GroupLoanAccount m_loan;

    ShownAmount* lblLoanNo = add<ShownAmount>("lblLoanNo");
    ShownAmount* lblAmt = add<ShownAmount>("lblAmt");
    AmountBox* txtPrinB = add<AmountBox>("txtPrinB");
    AmountBox* txtIntB = add<AmountBox>("txtIntB");
    AmountBox* txtPAmt = add<AmountBox>("txtPAmt");
    AmountBox* txtIAmt = add<AmountBox>("txtIAmt");
    DateBox* dtPayment = add<DateBox>("dtPayment");
    FixedList* cmbMode = add<FixedList>("cmbMode", repaymentModes(m_meeting));
    QLabel* Label9 = add<QLabel>("Label9", "Date Cheque Realisation (dd/mm/yyyy)");
    DateBox* dtRealisation = add<DateBox>("dtRealisation");
    Button* cmdSave = add<Button>("cmdSave", "&Transfer");
    Button* cmdExit = addCloseButton("cmdExit", "&Close");
};

} // namespace vittaram
