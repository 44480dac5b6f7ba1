#pragma once

#include "reports/additional/result_table.h"
#include "reports/layout/report_request.h"

// The tables of the request's group. Without a group they have no rows.

namespace vittaram {

class Database;

/// Every member, by status and name.
ResultTable socioEconomicTable(Database& gConn, const ReportRequest& request);

struct ActiveMemberCounts {
    int all = 0;
    int male = 0;
    int female = 0;
};

/// Nothing for a group without any member.
std::optional<ActiveMemberCounts> activeMemberCounts(Database& gConn, const ReportRequest& request);

/// The members with an open loan, each with the balances that she brought into her own last meeting.
ResultTable memberFinanceTable(Database& gConn, const ReportRequest& request);

/// The bank loans as they stood at the last meeting that dealt with any, also one that was closed there.
ResultTable groupLoanTable(Database& gConn, const ReportRequest& request);

} // namespace vittaram
