#pragma once

#include "reports/additional/group_tables.h"

// The sheets into which the report forms export their tables.

namespace vittaram {

/// Thin lines around a block of cells, and between them or not.
void SetCellBorders(Range block, bool insideLines = true);
/// The same over a solid fill.
void SetCellBordersColor(Range block, Rgb colour, bool insideLines = true);

Workbook socioEconomicSheet(const ResultTable& table, const std::optional<ActiveMemberCounts>& counts,
                            const ReportRequest& request);

/// A group's table under a title and the names of the group and its areas.
Workbook groupTableSheet(const QString& title, const ResultTable& table, const ReportRequest& request);

Workbook groupSummarySheet(const ResultTable& table, const QString& filteredOn);

/// The table and nothing else.
Workbook plainTableSheet(const ResultTable& table);

} // namespace vittaram
