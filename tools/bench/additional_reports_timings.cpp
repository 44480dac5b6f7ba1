#include "bench/bench.h"
#include "reports/additional/screens/group_form_screens.h"
#include "reports/additional/screens/summary_screens.h"

#include <QApplication>

namespace vittaram {

namespace {

constexpr double refreshTarget = 200;

/// Opens a screen on the district, leads its lists to a village and times the step to the next one.
template <typename Form>
void timeNextVillage(Bench& bench, const QString& what)
{
    Form screen(bench.host(bench.district()));
    screen.load();
    present(screen);
    for (const char* list : {"cmbDist", "cmbBlock", "cmbCluster", "cmbVillage"})
        control<PickList>(screen, list).chooseFirst();

    int rowsShown = 0;
    const auto step = [&] {
        control<PickList>(screen, "cmbVillage").step(1);
        QApplication::processEvents();
        rowsShown += screen.template findChild<Grid*>()->rowCount();
    };
    bench.report(what + ", next village", Bench::time(step, 5), refreshTarget);
    if (rowsShown == 0)
        throw Error(what + " has been timed without any rows.");
}

const Timing forms("additional", [](Bench& bench) {
    timeNextVillage<frmRptMemSocioEco>(bench, "Member socio-economic form");
    timeNextVillage<frmRptMemFinancialSummary>(bench, "Member financial form");
    timeNextVillage<frmRptGrpOutStadingLoan>(bench, "Group loan form");
    timeNextVillage<shgsum>(bench, "Group summary");
    timeNextVillage<shgmemsumm>(bench, "Member summary");
});

} // namespace

} // namespace vittaram
