#include "reports/grading/screens/grading_screen.h"

#include "meetings/stored_figures.h"
#include "reports/grading/grading_records.h"
#include "ui/busy_pointer.h"
#include "ui/style.h"

namespace vittaram {

frmSHGGrading::frmSHGGrading(const Host& host)
    : Screen(host, "frmSHGGrading", "SHG Grading")
{
    // It has no button that closes it, and only its choices are lost.
    closeOnEscape();
    areas->addField("Group", cmbGroup);
    areas->addField("From", row(dtFrom, stretch, "To", dtTo));
    areas->setMinimumWidth(400);
    setBody(column(heading("SHG Grading"), areas, stretch, buttons(cmdGenerateGrading)));
    setLook(cmdGenerateGrading, Look::Primary);
    markWriting({cmdGenerateGrading});

    onChange(areas, &frmSHGGrading::FillGroupCombo);
    onClick(cmdGenerateGrading, &frmSHGGrading::cmdGenerateGrading_Click);
}

void frmSHGGrading::Form_Load()
{
    areas->load();
    const QDate today = context().clock.today();
    dtFrom->setDate(today.addMonths(-6));
    dtTo->setDate(today.addMonths(-1));
}

void frmSHGGrading::FillGroupCombo()
{
    // Emptied first: a group of the village before must never be graded under this area's codes.
    cmbGroup->fill({});
    FillDataCombo(cmbGroup, groupsToGrade(context().gConn, areas->codes()));
    cmbGroup->chooseFirst();
}

void frmSHGGrading::cmdGenerateGrading_Click()
{
    if (!cmbGroup->hasChoice())
        return;
    {
        const BusyPointer busy;
        const int groupCode = cmbGroup->code().toInt();
        namingFiguresToMend(context().gConn, {.groupCode = groupCode}, [&] {
            generateGrading(context().gConn, groupCode, areas->codes(), {dtFrom->date(), dtTo->date()});
        });
    }
    inform("SHG Grading generated", "SHG Grading");
}

} // namespace vittaram
