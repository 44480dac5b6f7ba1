#include "exchange/source_areas.h"

#include "exchange/farmer_import.h"
#include "exchange/tables.h"

namespace vittaram {

namespace {

/// The one state of the online system that a user without a state of their own is offered.
constexpr auto onlineState = "Vendura";

AreaTable onlineTable(AreaLevel level)
{
    static constexpr std::array<AreaTable, 5> tables{{
        {"tblMstState", "StateCode", "StateName"},
        {"tblMstDistrict", "DistrictCode", "DistrictName"},
        {"tblMstBlock", "BlockCode", "BlockName"},
        {"tblMstCluster", "ClusterCode", "ClusterName"},
        {"tblMstVillage", "VillageCode", "VillageName"},
    }};
    return tables.at(static_cast<size_t>(level));
}

/// The file must have the columns that the condition reads.
Choices listed(SourceFile& file, const AreaTable& table, const Sql& condition, const QStringList& conditionColumns)
{
    file.require(table.name, QStringList{table.codeColumn, table.nameColumn} + conditionColumns);
    return file.database().choices(
        Sql(QString("SELECT DISTINCT %1, %2 FROM %3 WHERE ").arg(table.codeColumn, table.nameColumn, table.name))
        + condition + QString(" ORDER BY %1 COLLATE NOCASE, %2 + 0").arg(table.nameColumn, table.codeColumn));
}

bool hasRow(SourceFile& file, const AreaTable& table, const Sql& condition = "1",
            const QStringList& conditionColumns = {})
{
    file.require(table.name, conditionColumns);
    return file.database().exists(Sql(QString("SELECT 1 FROM %1 WHERE ").arg(table.name)) + condition);
}

Choices withAll(Choices entries, bool offered)
{
    if (offered)
        entries.insert(entries.begin(), {allCode, allName});
    return entries;
}

} // namespace

OnlineAreas::OnlineAreas(std::shared_ptr<SourceFile> file, const Context& context)
    : m_file(std::move(file))
    , m_ownState(listScope(context).state)
{
}

Choices OnlineAreas::entries(AreaLevel level, const AreaPath& parents) const
{
    const AreaTable table = onlineTable(level);
    // StateCd is the code that users carry; StateCode is the source's own.
    if (level == AreaLevel::State) {
        return m_ownState.isEmpty() ? listed(*m_file, table, Sql("StateName = ? COLLATE NOCASE", onlineState), {})
                                    : listed(*m_file, table, sameNumber("StateCd", m_ownState), {"StateCd"});
    }
    if (parents.state.isEmpty())
        return {};

    const Sql inState("StateCode = ?", parents.state);
    Sql condition = inState;
    QStringList columns{"StateCode"};
    bool underAll = false;
    for (const AreaLevel above : areaLevels) {
        if (above > AreaLevel::State && above < level) {
            condition += Sql(QString(" AND %1 = ?").arg(onlineTable(above).codeColumn), parents[above]);
            columns += onlineTable(above).codeColumn;
            underAll = parents[above] == allCode;
        }
    }
    if (underAll) {
        return withAll({},
                       level == AreaLevel::Village ? hasAny(level) : hasRow(*m_file, table, inState, {"StateCode"}));
    }
    return withAll(listed(*m_file, table, condition, columns), hasAny(level));
}

bool OnlineAreas::hasAny(AreaLevel level) const
{
    return hasRow(*m_file, onlineTable(level));
}

FarmerAreas::FarmerAreas(std::shared_ptr<SourceFile> file, const Context& context, QString sourceClient)
    : m_file(std::move(file))
    , m_clientId(context.gClientID)
    , m_scope(listScope(context))
    , m_sourceClient(std::move(sourceClient))
{
}

Choices FarmerAreas::clientsOf(SourceFile& file)
{
    file.require("tblmstClient", {"ClientId", "Client"});
    return file.database().choices("SELECT ClientId, Client FROM tblmstClient ORDER BY _rowid_");
}

AreaTable FarmerAreas::tableOf(AreaLevel level) const
{
    static constexpr std::array<AreaTable, 5> tables{{
        {"tblMstState", "StateCd", "StateNm"},
        {"tblMstStateDist", "DistrictCd", "DistrictNm"},
        {"tblMstStateDistBlock", "BlockCd", "BlockNm"},
        {"tblMstCluster", "ClusterCd", "ClusterNm"},
        {"tblMstVillage", "VillageCd", "VillageNm"},
    }};
    if (level == AreaLevel::Panchayat && m_clientId == 3)
        return {"tblMstCluster", "ClusterCode", "ClusterName"};
    return tables.at(static_cast<size_t>(level));
}

Choices FarmerAreas::entries(AreaLevel level, const AreaPath& parents) const
{
    const AreaTable table = tableOf(level);
    if (level == AreaLevel::State) {
        return m_scope.state.isEmpty() ? withAll(listed(*m_file, table, "1", {}), hasAny(level))
                                       : listed(*m_file, table, sameNumber("StateCd", m_scope.state), {});
    }
    if (parents.state.isEmpty())
        return {};

    const Sql inState("StateCd = ?", parents.state);
    if (level == AreaLevel::District && !m_scope.district.isEmpty())
        return listed(*m_file, table, inState + " AND " + sameNumber("DistrictCd", m_scope.district), {"StateCd"});

    const bool byClient = m_clientId == farmersClient;
    Sql condition = byClient ? sameNumber("ClientID", m_sourceClient) : inState;
    QStringList columns{byClient ? "ClientID" : "StateCd"};
    for (const AreaLevel above : areaLevels) {
        if (above > AreaLevel::State && above < level) {
            condition += " AND " + sameNumber(tableOf(above).codeColumn, parents[above]);
            columns += tableOf(above).codeColumn;
        }
    }
    return withAll(listed(*m_file, table, condition, columns), hasAny(level));
}

bool FarmerAreas::hasAny(AreaLevel level) const
{
    return hasRow(*m_file, tableOf(level));
}

} // namespace vittaram
