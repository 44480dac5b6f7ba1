#pragma once

#include "masters/screens/master_screen.h"
#include "ui/pick_list.h"

namespace vittaram {

/// The agencies that promote groups.
class frmMasterPromotedBy : public MasterScreen
{
public:
    explicit frmMasterPromotedBy(const Host& host);

private:
    TextBox* const txtID = add<TextBox>("txtID");
    TextBox* const txtName = add<TextBox>("txtName");
    TextBox* const txtName_Lang = add<TextBox>("txtName_Lang");
    PickList* const cmbType = add<PickList>("cmbType");
};

} // namespace vittaram
