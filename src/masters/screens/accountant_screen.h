#pragma once

#include "areas/screens/area_lists.h"
#include "masters/accountants.h"
#include "ui/grid.h"
#include "ui/text_box.h"

namespace vittaram {

/// The book-keepers of each village.
class frmAccountant : public Screen
{
public:
    /// Opens on the user's default selection, as the group register does.
    explicit frmAccountant(const Host& host);

    void FillDistrictCombo();

private:
    void Form_Load() override;
    void GridAccountant_Click();
    void btnAddNew_Click();
    void btnSave_Click();
    void btnDelete_Click();
    void RefreshAccountantGrid();

    void showAccountant(const std::optional<VillageAccountant>& accountant);

    /// The accountant in the boxes; none until a row is shown or Add New is pressed.
    std::optional<VillageAccountant> m_shown;

    AreaLists* const m_areas = add<AreaLists>("areas");
    RecordGrid<VillageAccountant>* const GridAccountant = add<RecordGrid<VillageAccountant>>("GridAccountant");
    TextBox* const txtAccountantNm = add<TextBox>("txtAccountantNm");
    TextBox* const txtAccountantAge = add<TextBox>("txtAccountantAge", KeyFilter::digits());
    PickList* const cmbEdu = add<PickList>("cmbEdu");
    Button* const btnAddNew = add<Button>("btnAddNew", "&Add New");
    Button* const btnSave = add<Button>("btnSave", "&Save ");
    Button* const btnDelete = add<Button>("btnDelete", "Delete");
    Button* const btnClose = addCloseButton("btnClose", "Close");
};

} // namespace vittaram
