#pragma once

#include "groups/member_record.h"
#include "groups/screens/group_bank_panes.h"

namespace vittaram {

/// A member's own bank account.
class MemberBankPane : public RecordPane
{
public:
    using AccountTest = std::function<bool(const BankAccountKey&)>;

    MemberBankPane(const Host& host, const RegisterLists& lists, const GroupBankPane& groupBank,
                   AccountTest isOtherMembers);

    void showRecord(const ColumnValues& member) override;
    bool passesChecks() const;

private:
    void chkMemBankAcc_Click();
    void chkSameAsGroup_Click();
    void cmbBankMem_Change();
    void ddlBranchMem_Change();
    void txtAccMem_Validate();

    const GroupBankPane& m_groupBank;
    const AccountTest m_isOtherMembers;

    QCheckBox* const chkMemBankAcc = add<QCheckBox>("chkMemBankAcc", "Bank Account");
    QCheckBox* const chkSameAsGroup = add<QCheckBox>("chkSameAsGroup", "Same as Group");
    PickList* const cmbBankMem = add<PickList>("cmbBankMem");
    PickList* const ddlBranchMem = add<PickList>("ddlBranchMem");
    TextBox* const txtAccMem = add<TextBox>("txtAccMem", KeyFilter::digits());
    TextBox* const txtIFSCMem = add<TextBox>("txtIFSCMem");
};

/// What a member is insured against, and whether she receives remittances.
class MemberInsurancePane : public RecordPane
{
public:
    explicit MemberInsurancePane(const Host& host);

private:
    void chkMemInsurance_Click();

    QCheckBox* const chkMemInsurance = add<QCheckBox>("chkMemInsurance", "Insurance");
    QCheckBox* const chkHealth = add<QCheckBox>("chkHealth", "Health");
    QCheckBox* const chkCrop = add<QCheckBox>("chkCrop", "Crop");
    QCheckBox* const chkLivestock = add<QCheckBox>("chkLivestock", "Livestock");
    QCheckBox* const chkHome = add<QCheckBox>("chkHome", "Home");
    QCheckBox* const chkLife = add<QCheckBox>("chkLife", "Life");
    QCheckBox* const chkAuto = add<QCheckBox>("chkAuto", "Auto");
    QCheckBox* const chkMemRemittance = add<QCheckBox>("chkMemRemittance", "Remittance");
};

} // namespace vittaram
