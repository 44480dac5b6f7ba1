#include "meetings/entry/screens/older_cell_editors.h"

#include "meetings/entry/member_loans.h"

namespace vittaram {

namespace {

constexpr int freeTextColumn = 2;

} // namespace

OlderCellEditors::OlderCellEditors(const Host& host, MemberGridPane* members, const Choices& otherChoices)
    : Pane(host)
    , m_members(members)
{
    setBody(row(txtEdit, cmbLoanProduct, cmbOther));
    FillDataCombo(cmbLoanProduct, loanProductChoices(context().gConn));
    FillDataCombo(cmbOther, otherChoices);
}

void OlderCellEditors::copyText()
{
    if (m_members->editedColumn() == freeTextColumn)
        m_members->writeEditedCell(txtEdit->text());
}

void OlderCellEditors::copyLoanProduct()
{
    m_members->writeEditedCell(cmbLoanProduct->code());
}

void OlderCellEditors::copyOtherChoice()
{
    m_members->writeEditedCell(cmbOther->code());
}

} // namespace vittaram
