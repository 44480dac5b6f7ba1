#pragma once

#include "areas/screens/area_lists.h"

namespace vittaram {

class frmMain;

/// Chooses the area and the group that the user works on by default.
class frmGrpSelect : public Screen
{
public:
    frmGrpSelect(const Host& host, frmMain& mainWindow);

private:
    void Form_Load() override;
    void FillGroupCombo();
    void cmdSave_Click();
    void LblNewGrp_Click();

    AreaListsOptions areaListOptions() const;
    bool chooseSavedSelection();
    std::optional<int> chosenGroup() const;
    void makeGroupCurrent();

    frmMain& m_mainWindow;
    AreaLists* m_areas = add<AreaLists>("areaLists", areaListOptions());
    PickList* cmbGroup = add<PickList>("cmbGroup");
    Button* LblNewGrp = add<Button>("LblNewGrp", "Add New Group ");
    Button* cmdSave = add<Button>("cmdSave", "Save");
    Button* cmdExit = addCloseButton("cmdExit", "Exit");
};

} // namespace vittaram
