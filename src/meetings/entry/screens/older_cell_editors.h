#pragma once

#include "meetings/entry/screens/member_grid_pane.h"
#include "ui/pick_list.h"

namespace vittaram {

/// A box and two lists that once floated over the member grid. No screen has them: txtDataEntry has taken their place.
class OlderCellEditors : public Pane
{
public:
    OlderCellEditors(const Host& host, MemberGridPane* members, const Choices& otherChoices);

    // Each of these hands its editor's value to the cell that was edited last.
    void copyText();
    void copyLoanProduct();
    void copyOtherChoice();

    void hideText() { txtEdit->hide(); }
    void hideLoanProducts() { cmbLoanProduct->hide(); }
    void hideOtherChoices() { cmbOther->hide(); }

private:
    MemberGridPane* m_members;
    TextBox* txtEdit = add<TextBox>("txtEdit");
    PickList* cmbLoanProduct = add<PickList>("cmbLoanProduct");
    PickList* cmbOther = add<PickList>("cmbOther");
};

} // namespace vittaram
