#pragma once

#include "data/database.h"
#include "reports/layout/report_request.h"

// The statements of one group for one financial year: the request's group, and its period.

namespace vittaram {

/// Fills one sheet of a workbook that has a sheet for each group.
using GroupStatement = void (*)(Sheet& sheet, Database& gConn, const ReportRequest& request);

void RptTrialBalance(Sheet& sheet, Database& gConn, const ReportRequest& request);
void RptCashBook(Sheet& sheet, Database& gConn, const ReportRequest& request);
void RptBankBook(Sheet& sheet, Database& gConn, const ReportRequest& request);
void RptMemberBalance(Sheet& sheet, Database& gConn, const ReportRequest& request);
void RptMemberPassbook(Sheet& sheet, Database& gConn, const ReportRequest& request);

// These make a workbook of their own. There is no ledger of a year in which the group did not meet.

std::optional<Workbook> RptGenLedgerCash(Database& gConn, const ReportRequest& request);
std::optional<Workbook> RptGenLedgerBank(Database& gConn, const ReportRequest& request);
Workbook RptBalanceSheet(Database& gConn, const ReportRequest& request);

/// "2011-2012"
QString financialYearText(int firstYear);

} // namespace vittaram
