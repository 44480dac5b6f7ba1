#include "reports/accounting/statement_frame.h"

namespace vittaram {

namespace {

constexpr int paddedCodeDigits = 7;

QString groupCodeText(StatementHeading::Code form, const ReportRequest& request)
{
    const QString code = QString::number(request.groupCode.value_or(0));
    return form == StatementHeading::Code::Plain ? code
                                                 : request.area.state + code.rightJustified(paddedCodeDigits, u'0');
}

} // namespace

QString financialYearText(int firstYear)
{
    return QString("%1-%2").arg(firstYear).arg(firstYear + 1);
}

void writeStatementHeading(Sheet& sheet, const StatementHeading& heading, const ReportRequest& request)
{
    setUpStatementPage(sheet);
    sheet.rows(1, heading.boldRows).bold();
    sheet.rows(1, 2).centre();
    sheet.range(1, 1, 1, heading.width).merge().set("Vendura State Livelihood Promotion Society");
    sheet.range(2, 1, 2, heading.width).merge().set(titleWithYear(heading.title, request));
    sheet.set(heading.nameRow, 1, groupNameLine(request));
    sheet.set(heading.nameRow + 1, 1, "Group Code:" + groupCodeText(heading.code, request));
    for (const auto& [level, address] : heading.areaCells)
        sheet.range(address).set(areaLine(level, request));
}

void setUpStatementPage(Sheet& sheet)
{
    sheet.page().centred = true;
    sheet.page().rightFooter = PageText::printDate();
}

void writeColumnHeads(Sheet& sheet, int row, CellContents heads)
{
    sheet.setRow(row, 1, std::move(heads));
    sheet.row(row).bold();
}

QString titleWithYear(const QString& title, const ReportRequest& request)
{
    return title + financialYearText(request.period.from.year());
}

QString groupNameLine(const ReportRequest& request)
{
    return "Name of Group:" + request.groupName;
}

QString areaLine(AreaLevel level, const ReportRequest& request)
{
    static const AreaPath labels{{}, "District:", "Block: ", "Panchayat:", "Village:"};
    return labels[level] + request.areaNames[level];
}

QString lastTransactionLine(QDate date, const ReportRequest& request)
{
    return "Date of Last Transaction:" + request.shortDate(date);
}

Sql ofGroupInYear(const ReportRequest& request)
{
    return Sql("GroupCode = ? AND MtgDate BETWEEN ? AND ?", request.groupCode, request.period.from, request.period.to);
}

std::optional<int> closingMeetingOf(Database& gConn, const ReportRequest& request)
{
    return gConn.scalar<std::optional<int>>("SELECT max(MtgNo) FROM dtMtg WHERE " + ofGroupInYear(request));
}

QDate lastMeetingDateOf(Database& gConn, const ReportRequest& request)
{
    return gConn.scalar<QDate>("SELECT max(MtgDate) FROM dtMtg WHERE " + ofGroupInYear(request));
}

} // namespace vittaram
