#pragma once

#include "areas/area_source.h"
#include "reports/layout/report_request.h"

// The reports on the vouchers of a period. They take the vouchers of every group: the request's area, whose fourth
// level is a cluster, only selects the stored opening balances, and its group only labels the sheet.

namespace vittaram {

/// The areas of the one state for which these reports are made.
class VoucherAreas : public HierarchyTables
{
public:
    explicit VoucherAreas(Database& gConn);

    Choices entries(AreaLevel level, const AreaPath& parents) const override;
};

Choices voucherGroupChoices(Database& gConn, const AreaPath& village);

Workbook ShowDayBook(Database& gConn, const ReportRequest& request);
Workbook ShowGenLedger(Database& gConn, const ReportRequest& request);

} // namespace vittaram
