#pragma once

#include "reports/layout/report_request.h"

// Whether a loan is closed, and whether it is overdue, is judged as of today and not as of the period's end.
// A loan whose bank or purpose is not listed is left out wherever that name is shown.
// What the opening meeting brings in was lent, received and repaid before the books began: it counts in balances and
// in loans still open, and in no period's loans given, received or repaid. A bank loan brought in is overdue by the
// months since the day it was taken, and the list of bank loans outstanding places it by that day.

namespace vittaram {

class Database;

// What the groups have borrowed

/// The open loans that groups received in the period, as they stand now. Overdue ones are red.
Workbook RptGroupLoanOutstanding(Database& gConn, const ReportRequest& request);
/// What each lender paid out to each group in the period.
Workbook RptGpLoanSource(Database& gConn, const ReportRequest& request);
/// One row of figures for each group, on the loans that it took and those that it gave.
Workbook RptLoanSummary(Database& gConn, const ReportRequest& request);

// What the members have borrowed

/// What each borrower has repaid and owes at her group's latest meeting, if that lies in the period.
Workbook RptMemberLoanOutstanding(Database& gConn, const ReportRequest& request);
/// The same for a single village. No option of the reports screen leads to it.
Workbook RptMemberLoanOutstandingOld(Database& gConn, const ReportRequest& request);
/// The member loans that each group gave in the period, by purpose.
Workbook RptGroupLoanPurpose(Database& gConn, const ReportRequest& request);
/// Each borrower's old and new loans, her repayments in the period and her share of what the group is owed.
Workbook RptMemCreditDist(Database& gConn, const ReportRequest& request);

// The open member loans of one group after its latest meeting

/// With the instalment of a month and what has been repaid.
ReportOutcome RptLoanRegister(Database& gConn, const ReportRequest& request);
/// With what is to be collected at the next meeting. The captions are those of dkpnlabels.
ReportOutcome RptDKPN2(Database& gConn, const ReportRequest& request);

} // namespace vittaram
