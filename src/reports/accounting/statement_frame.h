#pragma once

#include "reports/accounting/statements.h"

// What the statements of a financial year share: the heading of their sheets, and the rows that they cover.

namespace vittaram {

/// Where a statement puts the lines above its column heads. Cells are given by address.
struct StatementHeading {
    enum class Code {
        /// The state's code and the group's in seven digits.
        Padded,
        Plain,
    };

    const char* title;
    int width;
    int boldRows;
    /// The group's code stands below its name.
    int nameRow = 4;
    Code code = Code::Padded;
    std::map<AreaLevel, const char*> areaCells;
};

void writeStatementHeading(Sheet& sheet, const StatementHeading& heading, const ReportRequest& request);
void setUpStatementPage(Sheet& sheet);
void writeColumnHeads(Sheet& sheet, int row, CellContents heads);

/// "Cash Book for the year:2011-2012"
QString titleWithYear(const QString& title, const ReportRequest& request);
QString groupNameLine(const ReportRequest& request);
/// "Village:Devgaon"
QString areaLine(AreaLevel level, const ReportRequest& request);
QString lastTransactionLine(QDate date, const ReportRequest& request);

/// The condition for the group's rows that are dated within the year, in any table that has a MtgDate.
Sql ofGroupInYear(const ReportRequest& request);
/// The highest meeting number of the year.
std::optional<int> closingMeetingOf(Database& gConn, const ReportRequest& request);
/// No date when the group did not meet in the year.
QDate lastMeetingDateOf(Database& gConn, const ReportRequest& request);

/// The condition that pairs a meeting `m` with its bank position `f`, and with none of the vouchers stored beside it.
inline const QString isBankPositionOfMeeting = QStringLiteral(
    "f.UID = (SELECT min(+UID) FROM Financial_Transactions WHERE GroupCode = m.GroupCode AND MtgNo = m.MtgNo)");

} // namespace vittaram
