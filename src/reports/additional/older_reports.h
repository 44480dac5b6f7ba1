#pragma once

#include "reports/layout/report_request.h"

// Older reports on one panchayat, village or group. They take the request of the reports screen, which does not offer
// them. Here " All" leaves no level open: it is the code 0.

namespace vittaram {

class Database;

/// For each village of the panchayat: its groups, the active ones, and those that lent to members in the period.
Workbook RptCreditDistAnalysis(Database& gConn, const ReportRequest& request);
/// The heads of the table on interloaning, which has no body.
Workbook RptGroupwiseInterloaning(Database& gConn, const ReportRequest& request);
/// What each member of the group saved in the period.
Workbook RptAvgSavingPerGroup(Database& gConn, const ReportRequest& request);
/// For each group of the village: cash and bank balance at its latest meeting, and what its open bank loans brought in.
Workbook RptRatioFundsOld(Database& gConn, const ReportRequest& request);
/// For each village of the panchayat: the groups that still owe on an overdue bank loan, and those loans.
Workbook RptDefaulterSHGs(Database& gConn, const ReportRequest& request);
/// For each group of the village: the most, the least and the average cash at the close of the period's meetings.
Workbook RptAvgCashHandOld(Database& gConn, const ReportRequest& request);

} // namespace vittaram
