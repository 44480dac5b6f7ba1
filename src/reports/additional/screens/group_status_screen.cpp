#include "reports/additional/screens/group_status_screen.h"

#include "reports/additional/form_lists.h"
#include "ui/style.h"

namespace vittaram {

SHGFILTER::SHGFILTER(const Host& host)
    : Screen(host, "SHGFILTER", "SHG FILTER REPORT")
{
    // It has no button that closes it, and only its choices are lost.
    closeOnEscape();
    cmbDist->setMinimumContentsLength(22);
    setLook(Command1, Look::Strong);
    setBody(column(heading("Group Status Display", "Label17"), form({{Label1, cmbDist}}), stretch, buttons(Command1)));
}

void SHGFILTER::Form_Load()
{
    FillDataCombo(cmbDist, FormAreas(context().gConn).entries(AreaLevel::District, {}));
    cmbDist->chooseFirst();
}

} // namespace vittaram
