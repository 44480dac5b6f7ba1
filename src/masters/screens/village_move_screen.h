#pragma once

#include "areas/screens/area_lists.h"

namespace vittaram {

/// Moves a village, with all that is registered in it, to another cluster.
class frmVillageClusterisation : public Screen
{
public:
    explicit frmVillageClusterisation(const Host& host);

private:
    void Form_Load() override;
    void cmdMove_Click();

    AreaLists* const m_existing;
    AreaLists* const m_target;
    Button* const cmdMove = add<Button>("cmdMove", "&Move");
    Button* const cmbClose = addCloseButton("cmbClose", "&Close");
};

} // namespace vittaram
