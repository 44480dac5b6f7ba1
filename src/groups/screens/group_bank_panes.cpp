#include "groups/screens/group_bank_panes.h"

#include "ui/grid.h"
#include "ui/style.h"

namespace vittaram {

namespace {

const GroupDateRule cashCreditRule{"Cash Credit", 6};

} // namespace

GroupBankPane::GroupBankPane(const Host& host, const RegisterLists& lists, const DatePicker* formation,
                             AccountTest isOtherGroups)
    : RecordPane(host)
    , m_isOtherGroups(std::move(isOtherGroups))
{
    FillDataCombo(cmbBank, lists.banks);
    setLimits("tblMstGp", {{txtBranchName, "Bank_Branch"}, {txtAcno, "Bank_AccNo"}});
    setLook(lblGpLoanNodb, Look::Value);
    ShowGroupLoanLabel(false);

    QGridLayout* account = form({{numberedRequiredLabel(11, "Bank"), cmbBank},
                                 {numberedLabel(12, "Branch Name"), row(ddlBankBranch, txtBranchName)},
                                 {numberedRequiredLabel(13, "Account No"), txtAcno},
                                 {numberedRequiredLabel(14, "IFSC Code"), txtIFSCCode},
                                 {numberedLabel(15, "Opening Date"), dtAccountOpening}});
    setBody(row(grow(column(CheckBacc, account, lblGpLoanNodb, stretch), 2), stretch));

    addFields({tickField("Bank_Acc", CheckBacc), neverNull(lookupField("BankCode", cmbBank)),
               surveysHouseholds(context()) ? textField("Bank_Branch", txtBranchName)
                                            : neverNull(lookupField("Bank_Branch", ddlBankBranch)),
               textField("Bank_AccNo", txtAcno), textField("IFSCCode", txtIFSCCode),
               dateField("AccOp_Date", dtAccountOpening)});

    onChange(CheckBacc, &GroupBankPane::CheckBacc_Click);
    onChange(cmbBank, &GroupBankPane::cmbBank_Change);
    onLeave(txtAcno, &GroupBankPane::txtAcno_Validate);
    for (QWidget* partOfAccount : std::array<QWidget*, 3>{cmbBank, ddlBankBranch, txtBranchName})
        onLeave(partOfAccount, [this] { txtAcno_Validate(); });
    GroupDateRule{"Account Opening"}.watch(*this, dtAccountOpening, formation);
    CheckBacc_Click();
}

void GroupBankPane::showRecord(const ColumnValues& group)
{
    RecordPane::showRecord(group);
    if (!dtAccountOpening->date().isValid())
        dtAccountOpening->setDate(context().clock.today());
}

bool GroupBankPane::passesChecks() const
{
    const auto sent = [this](const Check& check) { return unlessSentOnline(context(), check); };
    return !CheckBacc->isChecked()
           || (passesMarking(sent({cmbBank, cmbBank->hasChoice(), "Please Select Bank  "}))
               && passesMarking(sent({txtAcno, !txtAcno->isBlank(), "Please Select bank account number "}))
               && passesMarking(sent({txtIFSCCode, !txtIFSCCode->isBlank(), "Please enter IFSC Code "})));
}

void GroupBankPane::ShowGroupLoanLabel(bool shown)
{
    lblGpLoanNodb->setVisible(shown);
    if (!shown)
        lblGpLoanNodb->clear();
}

void GroupBankPane::CheckBacc_Click()
{
    if (!CheckBacc->isChecked()) {
        cmbBank->chooseNothing();
        for (TextBox* box : {txtBranchName, txtAcno, txtIFSCCode})
            box->setText({});
    }
    enableAll({cmbBank, ddlBankBranch, txtBranchName, txtAcno, txtIFSCCode, dtAccountOpening},
              CheckBacc->isChecked() && !keepsGroupsOnline(context()));
    DisableGroupFields(context(), {CheckBacc});
}

void GroupBankPane::cmbBank_Change()
{
    FillDataCombo(ddlBankBranch, branchesOfBank(context().gConn, cmbBank->code()));
    ddlBankBranch->chooseFirst();
}

bool GroupBankPane::txtAcno_Validate()
{
    ColumnValues account;
    enterInto(account);
    if (txtAcno->text().isEmpty()
        || !m_isOtherGroups({account.text("BankCode"), account.text("Bank_Branch"), account.text("Bank_AccNo")}))
        return true;
    inform("Duplicate Account Number", "Bank Account");
    txtAcno->setText({});
    return false;
}

CashCreditPane::CashCreditPane(const Host& host, const DatePicker* formation)
    : RecordPane(host)
    , m_formation(formation)
{
    txtCCLimit->setAlignment(alignAmount | Qt::AlignVCenter);
    setBody(row(grow(column(form({{numberedLabel(55, "Cash credit limit"), txtCCLimit},
                                  {numberedLabel(57, "Cash credit date"), row(txtCCDate, DTCCDate)}}),
                            stretch),
                     2),
                stretch));
    addFields({amountField("CCLimit", txtCCLimit), dateField("CCDate", txtCCDate)});
    cashCreditRule.watch(*this, DTCCDate, formation);
    DisableGroupFields(context(), {txtCCLimit, txtCCDate});
}

void CashCreditPane::showRecord(const ColumnValues& group)
{
    RecordPane::showRecord(group);
    DTCCDate->setDate(context().clock.today());
}

bool CashCreditPane::passesChecks() const
{
    const QDate date = txtCCDate->date();
    const QDate latest = context().clock.today().addMonths(cashCreditRule.monthsAhead);
    return txtCCDate->text().isEmpty()
           || passes({{txtCCDate, date.isValid(), "Invalid Date"},
                      {nullptr, date >= m_formation->date(), cashCreditRule.tooEarly()},
                      {nullptr, date <= latest, cashCreditRule.tooLate()}},
                     applicationTitle, Icon::None);
}

} // namespace vittaram
