#pragma once

#include "masters/screens/master_screen.h"
#include "ui/pick_list.h"

namespace vittaram {

/// The named loan products with their terms. A product is never changed: Save always adds one.
class frmMasterLoanProduct : public MasterScreen
{
public:
    explicit frmMasterLoanProduct(const Host& host);

private:
    void Form_Load() override;
    void FillLoanProductCombos();
    void refuseAllButDigits(PickList* list);

    TextBox* const txtName = add<TextBox>("txtName");
    PickList* const cmbloantype = add<PickList>("cmbloantype");
    PickList* const cmbsource = add<PickList>("cmbsource");
    PickList* const cmbType = add<PickList>("cmbType");
};

} // namespace vittaram
