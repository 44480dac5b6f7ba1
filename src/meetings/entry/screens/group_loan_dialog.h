#pragma once

#include "meetings/entry/group_loans.h"
#include "meetings/entry/screens/meeting_controls.h"
#include "ui/pick_list.h"

namespace vittaram {

/// A loan that the group receives from a bank, or a further disbursement of one.
class frmPopUpNewLoan : public Screen
{
public:
    /// Without a stored disbursement a new one is entered.
    frmPopUpNewLoan(const Host& host, MeetingBook& book, std::optional<GroupLoanReceipt> stored);

    /// The older Transfer, which no button calls: it wants a mode for every type, and takes the interest as typed.
    void TransferGroupLoan();

private:
    void setFilters();
    void Form_Load() override;
    void FillBankName();
    void showStored(const GroupLoanReceipt& receipt);
    bool offerFurtherDisbursement();
    void showMode(const QString& mode);
    void showForType(bool withInterest);
    void showRealisation(bool shown);
    void computeInterest();
    bool isCashCredit() const { return cmbLT->text() == loanKind::cashCredit; }

    void cmbLoanNo_Change();
    void cmbLT_Click();
    void txtAmt_LostFocus();
    void checkWithinSanction(AmountBox* box);
    void txtInrstRate_LostFocus();
    /// Whether the rate lies within what the loan's rate may be, once there is a period; empties it if not.
    bool checkRate();
    bool dtLoanTaken_Validate();
    bool dtRealisation_Validate();

    bool checkDetails(bool needsMode);
    bool checkRealisation(const Period& period);
    GroupLoanReceipt entered() const;
    void store(const GroupLoanReceipt& receipt);
    void cmdSave_Click();
    void cmddelete_Click();

    MeetingBook& m_book;
    const Meeting& m_meeting = m_book.meeting();
    const std::optional<GroupLoanReceipt> m_stored;
    std::vector<UndisbursedLoan> m_undisbursed;
    /// What the bank has still to pay out on the loan that is chosen for a further disbursement.
    std::optional<Money> m_remaining;

    PickList* cmbInstitution = add<PickList>("cmbInstitution");
    PickList* cmbLoanNo = add<PickList>("cmbLoanNo");
    ShownValue* lblLoanNo = add<ShownValue>("lblLoanNo");
    QLabel* lblInstNo = add<QLabel>("lblInstNo", "Disbursement No");
    ShownValue* lblInstallmentNo = add<ShownValue>("lblInstallmentNo");
    DateBox* dtLoanTaken = add<DateBox>("dtLoanTaken");
    FixedList* cmbLT =
        add<FixedList>("cmbLT", QStringList{loanKind::flat, loanKind::reducing, loanKind::emi, loanKind::cashCredit});
    AmountBox* txtAmtApp = add<AmountBox>("txtAmtApp");
    AmountBox* txtDrawingLimit = add<AmountBox>("txtDrawingLimit");
    QLabel* Label3 = add<QLabel>("Label3", "Amount Disbursed");
    AmountBox* txtAmt = add<AmountBox>("txtAmt");
    AmountBox* txtPeriod = add<AmountBox>("txtPeriod");
    AmountBox* txtInrstRate = add<AmountBox>("txtInrstRate");
    QLabel* Label11 = add<QLabel>("Label11", "Interest");
    AmountBox* txtInterest = add<AmountBox>("txtInterest");
    QLabel* Label5 = add<QLabel>("Label5", "Mode of Payment");
    FixedList* cmbModePayment = add<FixedList>("cmbModePayment", receiptModes(m_meeting));
    QLabel* Label8 = add<QLabel>("Label8", "Date Cheque Realisation");
    DateBox* dtRealisation = add<DateBox>("dtRealisation");
    Button* cmdSave = add<Button>("cmdSave", "&Transfer");
    Button* cmddelete = add<Button>("cmddelete", "&Delete");
    Button* cmdExit = addCloseButton("cmdExit", "&Close");
};

} // namespace vittaram
