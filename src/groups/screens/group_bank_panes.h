#pragma once

#include "groups/group_record.h"
#include "groups/register_lists.h"
#include "groups/screens/record_pane.h"
#include "groups/screens/register_rules.h"

namespace vittaram {

/// The group's bank account.
class GroupBankPane : public RecordPane
{
public:
    using AccountTest = std::function<bool(const BankAccountKey&)>;

    GroupBankPane(const Host& host, const RegisterLists& lists, const DatePicker* formation, AccountTest isOtherGroups);

    void showRecord(const ColumnValues& group) override;
    /// An account that has been saved cannot be taken away again.
    void setAccountFixed(bool fixed) { CheckBacc->setEnabled(!fixed); }
    bool passesChecks() const;
    void ShowGroupLoanLabel(bool shown);

    QString bankCode() const { return cmbBank->code(); }
    /// Empty where the branch is typed and so has no code.
    QString branchCode() const { return surveysHouseholds(context()) ? QString() : ddlBankBranch->code(); }
    QString ifscCode() const { return txtIFSCCode->text(); }

private:
    void CheckBacc_Click();
    void cmbBank_Change();
    bool txtAcno_Validate();

    const AccountTest m_isOtherGroups;

    QCheckBox* const CheckBacc = add<QCheckBox>("CheckBacc", "Has Account");
    PickList* const cmbBank = add<PickList>("cmbBank");
    PickList* const ddlBankBranch = add<PickList>("ddlBankBranch");
    TextBox* const txtBranchName = add<TextBox>("txtBranchName", latinNameKeys(true));
    TextBox* const txtAcno = add<TextBox>("txtAcno", latinNameKeys(true));
    TextBox* const txtIFSCCode = add<TextBox>("txtIFSCCode");
    DatePicker* const dtAccountOpening = add<DatePicker>("dtAccountOpening");
    QLabel* const lblGpLoanNodb = add<QLabel>("lblGpLoanNodb");
};

/// The group's cash-credit limit. It is the typed date that is stored; the picker beside it is only checked.
class CashCreditPane : public RecordPane
{
public:
    CashCreditPane(const Host& host, const DatePicker* formation);

    void showRecord(const ColumnValues& group) override;
    bool passesChecks() const;

private:
    const DatePicker* const m_formation;

    AmountBox* const txtCCLimit = add<AmountBox>("txtCCLimit", KeyFilter::digits());
    DateBox* const txtCCDate = add<DateBox>("txtCCDate");
    DatePicker* const DTCCDate = add<DatePicker>("DTCCDate");
};

} // namespace vittaram
