#include "reports/accounting/report_run.h"

#include "areas/area_filter.h"

#include <QRegularExpression>

namespace vittaram {

namespace {

constexpr int nameLengthOnTab = 20;

Choices groupsWithMeetings(Database& gConn, const AreaPath& village)
{
    return gConn.choices("SELECT GroupCode, Group_Name FROM tblMstGp g WHERE " + areaFilter(village)
                         + " AND EXISTS (SELECT 1 FROM dtMtg WHERE GroupCode = g.GroupCode) "
                           "ORDER BY Group_Name, GroupCode");
}

QString sheetName(QString groupName, int sheetNumber)
{
    static const QRegularExpression refused(R"([:\\/?*\[\]]|^')");
    groupName.replace(refused, "_").truncate(nameLengthOnTab);
    if (!groupName.isValidUtf16())
        groupName.chop(1);
    return groupName + QString::number(sheetNumber);
}

} // namespace

Choices statementGroupChoices(Database& gConn, const AreaPath& village)
{
    Choices groups = groupsWithMeetings(gConn, village);
    if (gConn.exists("SELECT 1 FROM tblMstGp"))
        groups.insert(groups.begin(), {allCode, allName});
    return groups;
}

Choices groupsToReport(Database& gConn, const ReportRequest& request)
{
    Choices groups = groupsWithMeetings(gConn, request.area);
    if (request.groupCode != 0)
        std::erase_if(groups, [&](const Choice& group) { return group.code.toInt() != request.groupCode; });
    return groups;
}

Workbook statementsOfGroups(Database& gConn, ReportRequest request, const Choices& groups, GroupStatement statement)
{
    Workbook workbook;
    for (const Choice& group : groups) {
        if (!statement) {
            workbook.addSheet();
            continue;
        }
        request.groupCode = group.code.toInt();
        request.groupName = group.name;
        statement(workbook.addSheet(sheetName(group.name, workbook.sheetCount() + 1)), gConn, request);
    }
    workbook.addSheet();
    return workbook;
}

} // namespace vittaram
