#include "reports/loans/loan_report_parts.h"

#include "data/compensated_sum.h"

namespace vittaram {

AreaLayout loanLayout(AreaLayout layout)
{
    layout.centredHeader = true;
    layout.boldAreas = false;
    layout.firstGridColumn = 1;
    return layout;
}

void printTitleOnly(PageSetup& page)
{
    page.rightFooter = {};
    page.titleRows.reset();
}

void wrapHeads(Sheet& sheet, int row, int lines)
{
    constexpr int lineHeight = 13;
    sheet.row(row).wrap().height(lines * lineHeight);
}

Sql joinBank(const QString& codeColumn, int clientId)
{
    return Sql(" JOIN tblLuBank k ON k.rowid = (SELECT min(rowid) FROM tblLuBank WHERE BankCode = " + codeColumn
                   + " AND ClientId = ?) ",
               clientId);
}

QString sumOfColumns(const QStringList& columns)
{
    return figuresAdded(columns);
}

LastMeeting lastMeetingIn(Database& gConn, int groupCode, const Period& period)
{
    const Row last = gConn
                         .first("SELECT max(MtgNo) AS MtgNo, max(MtgDate) AS MtgDate FROM dtMtg "
                                "WHERE GroupCode = ? AND MtgDate BETWEEN ? AND ?",
                                groupCode, period.from, period.to)
                         .value();
    return {last.optional<int>("MtgNo"), last.date("MtgDate")};
}

Formula shareOfTotal(int row, int totalRow, int column)
{
    const Formula total = Formula::cell(totalRow, column);
    return Formula::ifZero(total, Formula::omitted(), Formula::cell(row, column) / total * 100);
}

} // namespace vittaram
