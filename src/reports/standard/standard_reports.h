#pragma once

#include "reports/layout/report_request.h"

// Groups and members count whatever their status, and a group's latest meeting counts even while it is open.
// The opening meeting states what a group brought in from before its books. It counts in balances, in all that was
// saved or lent to date and in the cumulative saving of a period, and never among a month's savers.

namespace vittaram {

class Database;

// Who the groups are

/// The groups of each village by their age in calendar months.
Workbook RptAgeProfile(Database& gConn, const ReportRequest& request);
/// The share of each village's groups that each bank has.
Workbook RptSHGBankers(Database& gConn, const ReportRequest& request);
/// Every group with its bank account and the make-up of its members.
Workbook RptSHGDirectory(Database& gConn, const ReportRequest& request);
/// The groups formed this calendar year or the last that have no micro investment plan.
Workbook RptSHGMicroFinance(Database& gConn, const ReportRequest& request);

// What the members save and borrow

/// What each member of one group saved in the period.
ReportOutcome RptCumSaving(Database& gConn, const ReportRequest& request);
/// How many members of each group saved in the first month.
ReportOutcome RptMemSavingMonthly(Database& gConn, const ReportRequest& request);
/// How many members of each group have had one loan, two loans and so on.
Workbook RptTotLoansPerMem(Database& gConn, const ReportRequest& request);
/// All that each member has paid in, and all that she has been lent.
Workbook RptAvgSavingMember(Database& gConn, const ReportRequest& request);

// Where the groups' money lies

/// Cash and bank balance at the latest meeting, and what was received on the bank loans that are still open.
Workbook RptRatioFunds(Database& gConn, const ReportRequest& request);
/// Cash and bank balance at the latest meeting, and what the members owe.
Workbook RptAmtUnused(Database& gConn, const ReportRequest& request);
/// The members' saving balances at the latest meeting, and what they owe.
Workbook RptCumSavLoanOS(Database& gConn, const ReportRequest& request);
/// The highest, lowest and mean closing cash of the period's meetings.
Workbook RptAvgCashHand(Database& gConn, const ReportRequest& request);

} // namespace vittaram
