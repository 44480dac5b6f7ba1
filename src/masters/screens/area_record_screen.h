#pragma once

#include "masters/hierarchy.h"
#include "ui/screen.h"
#include "ui/text_box.h"

namespace vittaram {

/// One district, block, panchayat or village under its parents: to correct, to delete, or to add another beside it.
class frmAdminPopUp : public Screen
{
public:
    frmAdminPopUp(const Host& host, AreaRecord area);

private:
    struct LevelBoxes {
        TextBox* code;
        TextBox* name;
    };

    struct DetailBox {
        QString column;
        TextBox* box;
    };

    void Form_Load() override;
    void cmdAdd_Click();
    void cmdSave_Click();
    void cmddelete_Click();

    QLayout* addAreaLines();
    QWidget* addHouseholds();
    QWidget* addPopulation();
    TextBox* addCount(const QString& name, const QString& column);

    bool passesRequiredBoxes();
    AreaRecord enteredArea() const;
    Fields enteredDetails() const;

    const AreaRecord m_area;
    bool flagAdd = false;
    std::map<AreaLevel, LevelBoxes> m_levels;
    std::vector<DetailBox> m_contact;
    std::vector<DetailBox> m_counts;

    TextBox* txtCensus = nullptr;
    TextBox* txtContactPerson = nullptr;
    Button* const cmdAdd = add<Button>("cmdAdd", "&Add");
    Button* const cmdSave = add<Button>("cmdSave", "&Save");
    Button* const cmddelete = add<Button>("cmddelete", "&Delete");
    Button* const cmdExit = addCloseButton("cmdExit", "&Close");
};

} // namespace vittaram
