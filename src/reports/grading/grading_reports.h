#pragma once

#include "reports/layout/report_request.h"

// These judge each group by its grading records from the request's first month to its last. A group that was not graded
// for any of them is listed and counted, but has no norms and no grade. Members count whatever their status.

namespace vittaram {

class Database;

/// Every group with its norms and its grade.
Workbook RptGradingStatus(Database& gConn, const ReportRequest& request);
/// How many groups of each village have grade I, II and III.
Workbook RptGradingSummary(Database& gConn, const ReportRequest& request);
/// Every group with its members, age, norms and training.
Workbook RptRevolvingFundStatus(Database& gConn, const ReportRequest& request);
/// The share of each village's groups that have grade I, and the share that are trained.
Workbook RptRevolvingFundSummary(Database& gConn, const ReportRequest& request);

} // namespace vittaram
