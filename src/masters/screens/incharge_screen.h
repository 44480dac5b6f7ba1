#pragma once

#include "areas/screens/area_lists.h"
#include "masters/screens/master_screen.h"

namespace vittaram {

/// The persons in charge of clusters.
class frmMasterIncharge : public MasterScreen
{
public:
    explicit frmMasterIncharge(const Host& host);

private:
    void Form_Load() override;
    void refreshGrid() override;
    void showRow(const Row& row) override;
    void clearFields(bool forNewRow) override;
    Fields enteredFields() const override;

    void btnSearch_Click();
    void SearchIncharge();
    void setHeadings(const QString& code, const QString& name);

    AreaLists* const m_search;
    AreaLists* const m_area;
    Button* const btnSearch = add<Button>("btnSearch", "Search");
    TextBox* const txtID = addDigitBox("txtID", 25);
    TextBox* const txtName = add<TextBox>("txtName");
};

} // namespace vittaram
