#include "reports/additional/form_lists.h"

#include "areas/area_filter.h"
#include "core/numbers.h"
#include "reports/additional/form_queries.h"

namespace vittaram {

namespace {

Choices groupsWhere(Database& gConn, const Sql& condition)
{
    return gConn.choices("SELECT GroupCode, Group_Name FROM tblMstGp g WHERE " + condition + " ORDER BY rowid");
}

} // namespace

AreaPath formScope(const Context& context)
{
    const auto confining = [](const QString& code) { return leadingNumber(code) > 0 ? code : QString(); };
    return {.district = confining(context.gUserDistCode), .block = confining(context.gUserBlockCode)};
}

FormAreas::FormAreas(Database& gConn, States states)
    : m_database(gConn)
    , m_states(std::move(states))
{
}

Choices FormAreas::entries(AreaLevel level, const AreaPath& parents) const
{
    if (level == AreaLevel::State)
        return {{allCode, allName}};

    const AreaTable table = areaTable(level, FourthLevel::Cluster);
    Sql sql = QString("SELECT DISTINCT %1, %2 FROM %3 WHERE 1").arg(table.codeColumn, table.nameColumn, table.name);
    if (level == AreaLevel::District && m_states.ofDistricts)
        sql += " AND StateCode IN " + Sql::list(*m_states.ofDistricts);
    if (level == AreaLevel::Block && m_states.ofBlocks)
        sql += " AND StateCode IN " + Sql::list(*m_states.ofBlocks);
    for (const AreaLevel above : formLevels) {
        if (above < level)
            sql += Sql(" AND " + areaColumn(above, FourthLevel::Cluster) + " = ?", nullIfEmpty(parents[above]));
    }
    return m_database.choices(sql + QString(" ORDER BY %1 + 0, 1, 2").arg(table.codeColumn));
}

bool FormAreas::hasAny(AreaLevel level) const
{
    return HierarchyTables(m_database, std::nullopt, FourthLevel::Cluster).hasAny(level);
}

Choices formGroupsOfVillage(Database& gConn, const AreaPath& village)
{
    return groupsWhere(gConn, exactlyIn(village, AreaLevel::Village, FourthLevel::Cluster));
}

Choices groupsInScope(Database& gConn, const AreaPath& scope)
{
    return groupsWhere(gConn, withinGivenCodes(scope));
}

Sql withinGivenCodes(const AreaPath& codes)
{
    Sql condition("1");
    for (const AreaLevel level : formLevels) {
        if (!codes[level].isEmpty())
            condition += Sql(" AND g." + areaColumn(level, FourthLevel::Cluster) + " = ?", codes[level]);
    }
    return condition;
}

Choices reportingLevels(Database& gConn)
{
    return gConn.choices("SELECT levelCode, levelName FROM tblMstRptlevel ORDER BY levelCode");
}

Choices banksByCode(Database& gConn, int clientId)
{
    return gConn.choices("SELECT BankCode, BankName FROM tblLuBank WHERE ClientId = ? ORDER BY BankCode + 0, BankCode",
                         clientId);
}

Choices fundingSources(Database& gConn)
{
    return gConn.choices("SELECT FundCode, FundingName FROM tblMstfunding ORDER BY FundCode");
}

} // namespace vittaram
