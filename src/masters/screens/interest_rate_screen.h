#pragma once

#include "masters/screens/master_screen.h"

namespace vittaram {

/// The pairs of interest rates on compulsory and voluntary savings.
class frmMasterRateofInterest : public MasterScreen
{
public:
    explicit frmMasterRateofInterest(const Host& host);

private:
    void showRow(const Row& row) override;
    void clearFields(bool forNewRow) override;

    TextBox* const txtcrate = addDigitBox("txtcrate", 3);
    TextBox* const txtvrate = addDigitBox("txtvrate", 3);
};

} // namespace vittaram
