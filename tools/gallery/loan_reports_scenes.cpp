#include "gallery/gallery.h"
#include "reports/layout/area_query.h"
#include "reports/loans/loan_reports.h"

namespace vittaram {

namespace {

/// The one loan report that the reports screen does not offer.
const Scene village("reports-village-loans", [](Gallery& gallery) {
    ReportRequest request(gallery.context());
    const ReportPlace place = placeOf(areaRows(gallery.db(), request.area).next().value());
    request.area = place.codes;
    request.areaNames = place.names;
    request.period = {request.today.addYears(-2), request.today};
    gallery.sheet(RptMemberLoanOutstandingOld(gallery.db(), request), "outstanding");
});

} // namespace

} // namespace vittaram
