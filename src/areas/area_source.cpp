#include "areas/area_source.h"

#include "areas/area_filter.h"

namespace vittaram {

AreaTable areaTable(AreaLevel level, FourthLevel fourth)
{
    static constexpr std::array<AreaTable, 5> tables{{
        {"tblMst1State", "StateCode", "StateName"},
        {"tblMst2District", "DistCode", "DistName"},
        {"tblMst3Block", "BlockCode", "BlockName"},
        {"tblMst4Panchayat", "PanchayatCode", "PanchayatName"},
        {"tblMst5Village", "VillCode", "VillName"},
    }};
    if (level == AreaLevel::Panchayat && fourth == FourthLevel::Cluster)
        return {"tblMst4Cluster", "ClusterCode", "ClusterName"};
    return tables.at(static_cast<size_t>(level));
}

HierarchyTables::HierarchyTables(Database& database, std::optional<std::vector<int>> states, FourthLevel fourth)
    : m_database(database)
    , m_states(std::move(states))
    , m_fourth(fourth)
{
}

Choices HierarchyTables::entries(AreaLevel level, const AreaPath& parents) const
{
    const AreaTable table = areaTable(level, m_fourth);
    Sql sql = QString("SELECT DISTINCT %1, %2 FROM %3 WHERE 1").arg(table.codeColumn, table.nameColumn, table.name);
    if (level == AreaLevel::State && m_states)
        sql += " AND StateCode IN " + Sql::list(*m_states);
    for (const AreaLevel above : areaLevels) {
        if (above < level)
            sql += Sql(" AND " + areaColumn(above, m_fourth) + " = ?", parents[above]);
    }
    return m_database.choices(sql + QString(" ORDER BY %1, %2 + 0").arg(table.nameColumn, table.codeColumn));
}

bool HierarchyTables::hasAny(AreaLevel level) const
{
    return m_database.exists(QString("SELECT 1 FROM %1").arg(areaTable(level, m_fourth).name));
}

AreaPath HierarchyTables::names(const AreaPath& codes) const
{
    AreaPath found;
    for (const AreaLevel level : areaLevels) {
        const Choices areas = entries(level, codes);
        if (const auto area = std::ranges::find(areas, codes[level], &Choice::code); area != areas.end())
            found[level] = area->name;
    }
    return found;
}

AreaPath listScope(const Context& context)
{
    AreaPath scope = context.userScope();
    if (context.gUserLevel > districtUserLevel)
        scope.state.clear();
    return scope;
}

} // namespace vittaram
