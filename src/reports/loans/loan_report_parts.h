#pragma once

#include "core/dates.h"
#include "reports/layout/area_report.h"

// What the loan reports share.

namespace vittaram {

inline constexpr Rgb overdueRed = 0xFF0000;
/// Of the empty first row, in the reports that list members.
inline constexpr int firstRowFontSize = 10;

/// The layout with plain area names, a centred header and grid lines from the first column.
AreaLayout loanLayout(AreaLayout layout);

/// Leaves the printed pages without a page number and without repeated heads.
void printTitleOnly(PageSetup& page);

/// Lets the heads of a row break into so many lines, where they are wider than their columns.
void wrapHeads(Sheet& sheet, int row, int lines);

/// Joins as `k` the client's bank whose code the given column holds; a bank that is listed twice joins once.
Sql joinBank(const QString& codeColumn, int clientId);

/// The sum of some columns of one row, in which an empty one counts as 0.
QString sumOfColumns(const QStringList& columns);

/// The highest number and the latest date among a group's meetings in a period; none when it did not meet.
struct LastMeeting {
    std::optional<int> number;
    QDate date;
};

LastMeeting lastMeetingIn(Database& gConn, int groupCode, const Period& period);

/// One row's figure as a percentage of the total below it; 0 where that is 0.
Formula shareOfTotal(int row, int totalRow, int column);

} // namespace vittaram
