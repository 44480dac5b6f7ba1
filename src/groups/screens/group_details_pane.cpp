#include "groups/screens/group_details_pane.h"

#include "groups/screens/register_rules.h"

namespace vittaram {

GroupDetailsPane::GroupDetailsPane(const Host& host, const RegisterLists& lists, const DatePicker* formation)
    : RecordPane(host)
    , m_fundings(add<FundingPane>("fundings", lists.fundingAgencies, formation))
{
    dtTraining->setCanBeEmpty();
    // It belongs to the village, and is changed with the village.
    txtContactDet->setEnabled(false);
    keepPlaceWhenHidden({lbldtTraining, dtTraining});

    QGridLayout* notes = form({{numberedLabel(65, "Contact Details"), row(txtContactPerson, txtContactDet)},
                               {numberedLabel(19, "Description"), txtDescription},
                               {numberedLabel(20, "Remarks"), txtRemarks},
                               {chkInsurance, txtInsuranceScheme}});
    setBody(column(
        notes, box("Micro Investment", row(numberedLabel(21, "Plan"), cmbMicroInv, lbldtTraining, dtTraining, stretch)),
        grow(m_fundings)));

    addFields({textField("ResponsiblePerson", txtContactPerson), textField("Description", txtDescription),
               textField("Remarks", txtRemarks), tickField("Insurance", chkInsurance),
               textField("InsuranceScheme", txtInsuranceScheme), yesNoField("Micro_Investment_plans", cmbMicroInv),
               dateField("Training_Date", dtTraining)});

    onChange(cmbMicroInv, &GroupDetailsPane::cmbMicroInv_Click);
    onChange(chkInsurance, &GroupDetailsPane::chkInsurance_Click);
    GroupDateRule{"Training"}.watch(*this, dtTraining, formation);
    cmbMicroInv_Click();
    chkInsurance_Click();
    DisableGroupFields(context(),
                       {txtContactPerson, txtDescription, txtRemarks, chkInsurance, cmbMicroInv, dtTraining});
}

void GroupDetailsPane::cmbMicroInv_Click()
{
    showAll({lbldtTraining, dtTraining}, saysYes(cmbMicroInv));
}

void GroupDetailsPane::chkInsurance_Click()
{
    txtInsuranceScheme->setEnabled(chkInsurance->isChecked());
    if (!chkInsurance->isChecked())
        txtInsuranceScheme->setText({});
}

} // namespace vittaram
