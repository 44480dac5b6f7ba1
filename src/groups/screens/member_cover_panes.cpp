#include "groups/screens/member_cover_panes.h"

namespace vittaram {

MemberBankPane::MemberBankPane(const Host& host, const RegisterLists& lists, const GroupBankPane& groupBank,
                               AccountTest isOtherMembers)
    : RecordPane(host)
    , m_groupBank(groupBank)
    , m_isOtherMembers(std::move(isOtherMembers))
{
    FillDataCombo(cmbBankMem, lists.banks);
    setLimits("tblMstGpMem", {{txtAccMem, "Bank_AccNo"}, {txtIFSCMem, "Bank_IFSC"}});
    // Each line has its own columns, so that the bank's long name gets the room that its short caption leaves.
    QLayout* bank = form(
        {{numberedLabel(41, "Bank"), grow(cmbBankMem, 3)}, {numberedLabel(42, "Branch Name"), grow(ddlBranchMem, 2)}},
        2);
    QLayout* account = form(
        {{numberedLabel(43, "Account No"), grow(txtAccMem, 5)}, {numberedLabel(44, "IFSC Code"), grow(txtIFSCMem, 4)}},
        2);
    setBody(box({}, column(row(chkMemBankAcc, chkSameAsGroup, stretch), bank, account)));
    addFields({tickField("Mem_BankAcct", chkMemBankAcc), lookupField("BankCode", cmbBankMem),
               lookupField("Bank_Branch", ddlBranchMem), textField("Bank_AccNo", txtAccMem),
               textField("Bank_IFSC", txtIFSCMem)});

    onChange(chkMemBankAcc, &MemberBankPane::chkMemBankAcc_Click);
    onChange(chkSameAsGroup, &MemberBankPane::chkSameAsGroup_Click);
    onChange(cmbBankMem, &MemberBankPane::cmbBankMem_Change);
    onChange(ddlBranchMem, &MemberBankPane::ddlBranchMem_Change);
    onLeave(txtAccMem, &MemberBankPane::txtAccMem_Validate);
    chkMemBankAcc_Click();
}

void MemberBankPane::showRecord(const ColumnValues& member)
{
    chkSameAsGroup->setChecked(false);
    RecordPane::showRecord(member);
}

bool MemberBankPane::passesChecks() const
{
    const bool isComplete =
        cmbBankMem->hasChoice() && ddlBranchMem->hasChoice() && !txtAccMem->isBlank() && !txtIFSCMem->isBlank();
    return passes({{cmbBankMem, !chkMemBankAcc->isChecked() || isComplete, "Please enter Bank details"}});
}

void MemberBankPane::chkMemBankAcc_Click()
{
    enableAll({chkSameAsGroup, cmbBankMem, ddlBranchMem, txtAccMem, txtIFSCMem}, chkMemBankAcc->isChecked());
    if (chkMemBankAcc->isChecked())
        return;
    cmbBankMem->chooseNothing();
    txtAccMem->setText({});
    txtIFSCMem->setText({});
}

void MemberBankPane::chkSameAsGroup_Click()
{
    const bool same = chkSameAsGroup->isChecked();
    cmbBankMem->setCode(same ? m_groupBank.bankCode() : QString());
    ddlBranchMem->setCode(same ? m_groupBank.branchCode() : QString());
    txtIFSCMem->setText(same ? m_groupBank.ifscCode() : QString());
}

void MemberBankPane::cmbBankMem_Change()
{
    if (!chkMemBankAcc->isChecked()) {
        ddlBranchMem->chooseNothing();
        return;
    }
    // An emptied bank leaves its branches listed.
    if (!cmbBankMem->hasChoice())
        return;
    FillDataCombo(ddlBranchMem, branchesOfBank(context().gConn, cmbBankMem->code()));
    ddlBranchMem->chooseFirst();
}

void MemberBankPane::ddlBranchMem_Change()
{
    if (const std::optional<QString> ifsc = branchIfsc(context().gConn, cmbBankMem->code(), ddlBranchMem->code()))
        txtIFSCMem->setText(*ifsc);
}

void MemberBankPane::txtAccMem_Validate()
{
    if (txtAccMem->text().isEmpty() || !m_isOtherMembers({cmbBankMem->code(), ddlBranchMem->code(), txtAccMem->text()}))
        return;
    inform("Duplicate Account Number", "Bank Account");
    txtAccMem->setText({});
}

MemberInsurancePane::MemberInsurancePane(const Host& host)
    : RecordPane(host)
{
    setBody(box({}, column(row(chkMemInsurance, stretch, chkMemRemittance),
                           table({{chkHealth, chkCrop, chkLivestock}, {chkHome, chkLife, chkAuto}}))));
    addFields({tickField("Insurance", chkMemInsurance), tickField("HealthInsurance", chkHealth),
               tickField("CropInsurance", chkCrop), tickField("livestockInsurance", chkLivestock),
               tickField("homeInsurance", chkHome), tickField("LifeInsurance", chkLife),
               tickField("AutoInsurance", chkAuto), tickField("Remittance", chkMemRemittance)});
    onChange(chkMemInsurance, &MemberInsurancePane::chkMemInsurance_Click);
    chkMemInsurance_Click();
}

void MemberInsurancePane::chkMemInsurance_Click()
{
    for (QCheckBox* kind : {chkHealth, chkCrop, chkLivestock, chkHome, chkLife, chkAuto}) {
        kind->setEnabled(chkMemInsurance->isChecked());
        if (!chkMemInsurance->isChecked())
            kind->setChecked(false);
    }
}

} // namespace vittaram
