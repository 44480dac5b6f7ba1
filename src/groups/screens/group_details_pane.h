#pragma once

#include "groups/register_lists.h"
#include "groups/screens/funding_pane.h"
#include "groups/screens/record_pane.h"

namespace vittaram {

/// The group's contact and notes, its micro-investment plan and insurance scheme, and who supports it.
class GroupDetailsPane : public RecordPane
{
public:
    GroupDetailsPane(const Host& host, const RegisterLists& lists, const DatePicker* formation);

    FundingPane& fundings() const { return *m_fundings; }
    void showVillageContact(const QString& contact) { txtContactDet->setText(contact); }

private:
    void cmbMicroInv_Click();
    void chkInsurance_Click();

    TextBox* const txtContactPerson = add<TextBox>("txtContactPerson");
    TextBox* const txtContactDet = add<TextBox>("txtContactDet");
    TextBox* const txtDescription = add<TextBox>("txtDescription");
    TextBox* const txtRemarks = add<TextBox>("txtRemarks");
    QCheckBox* const chkInsurance = add<QCheckBox>("chkInsurance", "Insurance Scheme");
    TextBox* const txtInsuranceScheme = add<TextBox>("txtInsuranceScheme");
    PickList* const cmbMicroInv = add<PickList>("cmbMicroInv");
    QLabel* const lbldtTraining = add<QLabel>("lbldtTraining", "Training Date");
    DatePicker* const dtTraining = add<DatePicker>("dtTraining");
    FundingPane* const m_fundings;
};

} // namespace vittaram
