#pragma once

#include "reports/accounting/statements.h"

namespace vittaram {

/// " All" and the groups of a village that have had a meeting, in whatever year.
Choices statementGroupChoices(Database& gConn, const AreaPath& village);

/// The request's group, or for code 0 all those of its village, as far as they have had a meeting. Ordered by name.
Choices groupsToReport(Database& gConn, const ReportRequest& request);

/// A sheet for each group and a spare one. Without a statement they all stay empty.
Workbook statementsOfGroups(Database& gConn, ReportRequest request, const Choices& groups, GroupStatement statement);

} // namespace vittaram
