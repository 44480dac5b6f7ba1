#include "gallery/gallery.h"
#include "reports/additional/older_reports.h"
#include "reports/additional/screens/group_form_screens.h"
#include "reports/additional/screens/group_status_screen.h"
#include "reports/additional/screens/summary_screens.h"
#include "reports/layout/area_query.h"

namespace vittaram {

namespace {

template <typename Form>
std::unique_ptr<Form> showAndExport(Gallery& gallery, const char* exportButton)
{
    auto screen = gallery.open<Form>();
    gallery.picture(*screen);
    gallery.report(*screen, exportButton);
    return screen;
}

const Scene groupForms("additional-group-forms", [](Gallery& gallery) {
    showAndExport<frmRptMemSocioEco>(gallery, "cmdExport");
    showAndExport<frmRptMemFinancialSummary>(gallery, "cmdExport");
    const auto loans = showAndExport<frmRptGrpOutStadingLoan>(gallery, "cmdExport");
    loans->showVillageSheet(RptGpLoanOutstandingVillage, "Village loans outstanding");
    loans->showVillageSheet(RptGpLoanFinished, "Village loans finished");
    loans->showVillageSheet(RptMemLoanOutstandingVillage, "Village member loans");
    loans->showVillageSheet(RptDKPNSheet, "DKPN Sheet");
});

const Scene summaries("additional-summaries", [](Gallery& gallery) {
    const auto groups = showAndExport<shgsum>(gallery, "CommandButton1");
    pick(*groups, "cmblevel", "Village");
    gallery.picture(*groups, "villages");
    showAndExport<shgmemsumm>(gallery, "CommandButton1");
    gallery.show<SHGFILTER>();
});

const Scene olderSheets("additional-older", [](Gallery& gallery) {
    ReportRequest request(gallery.context());
    const ReportPlace place = placeOf(areaRows(gallery.db(), request.area).next().value());
    request.area = place.codes;
    request.areaNames = place.names;
    request.groupCode = place.groupCode;
    request.period = {request.today.addYears(-1), request.today};

    gallery.sheet(RptCreditDistAnalysis(gallery.db(), request), "Credit distribution");
    gallery.sheet(RptGroupwiseInterloaning(gallery.db(), request), "Interloaning");
    gallery.sheet(RptAvgSavingPerGroup(gallery.db(), request), "Average saving");
    gallery.sheet(RptRatioFundsOld(gallery.db(), request), "Ratio of funds");
    gallery.sheet(RptDefaulterSHGs(gallery.db(), request), "Defaulters");
    gallery.sheet(RptAvgCashHandOld(gallery.db(), request), "Cash in hand");
});

} // namespace

} // namespace vittaram
