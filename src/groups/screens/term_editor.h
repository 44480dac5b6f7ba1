#pragma once

#include "groups/office_terms.h"
#include "ui/date_picker.h"
#include "ui/pick_list.h"

namespace vittaram {

enum class LeadMode { New, Modify, Delete };

/// Adds, ends or deletes one term of office.
class frmLead : public Screen
{
public:
    /// A new term needs only its group and its office.
    frmLead(const Host& host, LeadMode gLeadMode, OfficeTerm term);

    /// Whether the user left by Exit.
    bool wasExited() const { return m_exited; }

private:
    void Form_Load() override;
    bool txtJoiningDt_Validate();
    void cmdSave_Click();
    void SaveLeadInfo();
    void cmdDel_Click();

    const LeadMode gLeadMode;
    const OfficeTerm m_term;
    bool m_exited = false;

    PickList* const cmbName = add<PickList>("cmbName");
    DatePicker* const txtJoiningDt = add<DatePicker>("txtJoiningDt");
    DatePicker* const txtLeavingDt = add<DatePicker>("txtLeavingDt");
    Button* const cmdSave = add<Button>("cmdSave", "&Save");
    Button* const cmdDel = add<Button>("cmdDel", "&Delete");
    Button* const cmdExit = addCloseButton("cmdExit", "&Exit");
};

} // namespace vittaram
