#pragma once

#include "reports/layout/report_request.h"

// Sheets on all groups of the request's village, whose fourth level is a cluster.

namespace vittaram {

class Database;

using VillageSheetBuilder = Workbook(Database& gConn, const ReportRequest& request);

/// The open bank loans of each group; the overdue ones are shaded.
Workbook RptGpLoanOutstandingVillage(Database& gConn, const ReportRequest& request);
/// The bank loans that each group has repaid.
Workbook RptGpLoanFinished(Database& gConn, const ReportRequest& request);
/// The members of each group who have open loans, as at its latest meeting.
Workbook RptMemLoanOutstandingVillage(Database& gConn, const ReportRequest& request);
/// One sheet for each group, with all that happened at its latest meeting.
Workbook RptDKPNSheet(Database& gConn, const ReportRequest& request);

/// Rows 1 and 2 of these sheets: the title with the date beside it, and below them the four areas, evenly spread as
/// far as the date's column.
void writeVillageTitle(Sheet& sheet, const QString& title, int dateColumn, const ReportRequest& request);
/// Sets the type size of the columns, and a larger one for the title.
void setVillageSheetFont(Sheet& sheet, int lastColumn, int points);

} // namespace vittaram
