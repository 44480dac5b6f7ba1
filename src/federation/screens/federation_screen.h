#pragma once

#include "areas/screens/area_lists.h"
#include "federation/screens/attach_pane.h"
#include "ui/text_box.h"

namespace vittaram {

/// The federations of one level, each with its groups and members.
class frmFederation : public Screen
{
public:
    frmFederation(const Host& host, FederationLevel level);

    // No control leads to these.
    void stepArea(AreaLevel level, int direction);
    void copyMemberRow() { m_members->copyRow(); }

private:
    void Form_Load() override;
    void gridfederation_Click();
    void cmblevel_Click();
    void GridFedSHG_Click();
    void btnAddNew_Click();
    void btnSave_Click();
    void btnDelete_Click();

    void FillFederationGrid();
    void FillGroupGrid();
    void FillMemberGrid();
    void showFederation(const std::optional<Federation>& federation);
    Federation enteredFederation() const;

    const FederationLevel gFederationLevel;
    /// The federation in the boxes; none until one is listed or Add New is pressed.
    std::optional<Federation> m_shown;

    RecordGrid<Federation>* const gridfederation = add<RecordGrid<Federation>>("gridfederation");
    TextBox* const txtfederationCd = add<TextBox>("txtfederationCd");
    TextBox* const txtFederation = add<TextBox>("txtFederation");
    FixedList* const cmblevel = add<FixedList>("cmblevel", QStringList{"District", "Block", "Panchayat", "Village"});
    AreaLists* const Framelvl = add<AreaLists>(
        "Framelvl", AreaListsOptions{.scoped = false, .stepButtons = false, .shape = AreaListsOptions::Shape::Strip});
    Button* const btnAddNew = add<Button>("btnAddNew", "&Add New");
    Button* const btnSave = add<Button>("btnSave", "&Save ");
    Button* const btnDelete = add<Button>("btnDelete", "Delete");
    Button* const btnClose = addCloseButton("btnClose", "Close");
    AttachPane* const m_groups = add<AttachPane>("groups", AttachPane::Kind::Groups);
    AttachPane* const m_members = add<AttachPane>("members", AttachPane::Kind::Members);
};

} // namespace vittaram
