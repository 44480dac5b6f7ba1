#pragma once

#include "areas/screens/area_lists.h"
#include "ui/grid.h"
#include "ui/text_box.h"
#include "workarea/users.h"

#include <QCheckBox>

namespace vittaram {

/// Lists the users within the operator's scope; adds one, changes a password, deletes one.
class frmUsers : public Screen
{
public:
    explicit frmUsers(const Host& host);

private:
    void Form_Load() override;
    void FillUserGrid();
    void grdUser_Click();
    void cmdAdd_Click();
    void cmdSave_Click();
    void cmddelete_Click();
    void txtUser_Validate();
    void cmbUserLevel_Change();

    AreaListsOptions scopeListOptions() const;
    void showScopeLists(std::optional<AreaLevel> depth);
    void enableEntry(bool enabled);

    RecordGrid<UserAccount>* grdUser = add<RecordGrid<UserAccount>>("grdUser");
    TextBox* txtUser = add<TextBox>("txtUser");
    TextBox* txtPwd = add<TextBox>("txtPwd");
    PickList* cmbUserLevel = add<PickList>("cmbUserLevel");
    AreaLists* m_scope = add<AreaLists>("scopeLists", scopeListOptions());
    QCheckBox* chkLogged = add<QCheckBox>("chkLogged", "Is Logged on");
    QCheckBox* chkViewOnly = add<QCheckBox>("chkViewOnly", "View Only");
    Button* cmdAdd = add<Button>("cmdAdd", "Add");
    Button* cmdSave = add<Button>("cmdSave", "Save");
    Button* cmddelete = add<Button>("cmddelete", "Delete");
};

} // namespace vittaram
