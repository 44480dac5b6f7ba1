#pragma once

#include "reports/layout/report_request.h"

// How far the groups reach the people of each village that has a group. Members count whatever their status.

namespace vittaram {

class Database;

/// Households and poor households, beside members and poor members.
Workbook RptUnivSocialMobilization(Database& gConn, const ReportRequest& request);
/// The members from the vulnerable sections. A village without members is left out.
Workbook RptVulnerableCoverage(Database& gConn, const ReportRequest& request);
/// The members who have a bank account, remittances, insurance or an open loan.
Workbook RptUnivFinInclusion(Database& gConn, const ReportRequest& request);

} // namespace vittaram
