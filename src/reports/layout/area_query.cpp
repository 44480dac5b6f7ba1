#include "reports/layout/area_query.h"

#include "areas/area_filter.h"

namespace vittaram {

namespace {

const char* const placeColumns = R"(
    SELECT g.StateCode, g.DistrictCode, g.BlockCode, g.PanchayatCode, g.VillageCode, g.GroupCode, g.Group_Name,
           d.DistName, b.BlockName, p.PanchayatName, v.VillName)";

// Nothing keeps an area from being stored twice, and its groups must count once: so each level joins its first row.
const char* const groupsWithAreas = R"(
    FROM tblMstGp g
    CROSS JOIN tblMst2District d ON d.rowid = (
        SELECT min(rowid) FROM tblMst2District WHERE StateCode = g.StateCode AND DistCode = g.DistrictCode
            AND StateCode IN (SELECT StateCode FROM tblMst1State))
    CROSS JOIN tblMst3Block b ON b.rowid = (
        SELECT min(rowid) FROM tblMst3Block WHERE StateCode = g.StateCode AND DistrictCode = g.DistrictCode
            AND BlockCode = g.BlockCode)
    CROSS JOIN tblMst4Panchayat p ON p.rowid = (
        SELECT min(rowid) FROM tblMst4Panchayat WHERE StateCode = g.StateCode AND DistrictCode = g.DistrictCode
            AND BlockCode = g.BlockCode AND PanchayatCode = g.PanchayatCode)
    CROSS JOIN tblMst5Village v ON v.rowid = (
        SELECT min(rowid) FROM tblMst5Village WHERE StateCode = g.StateCode AND DistrictCode = g.DistrictCode
            AND BlockCode = g.BlockCode AND PanchayatCode = g.PanchayatCode AND VillCode = g.VillageCode)
)";

const QString villageOrder = R"(
    ORDER BY g.StateCode, d.DistName, d.DistCode + 0, d.rowid, b.BlockName, b.BlockCode + 0, b.rowid,
             p.PanchayatName, p.PanchayatCode + 0, p.rowid, v.VillName, v.VillCode + 0, v.rowid)";

Sql unlessEmpty(const char* joint, const Sql& piece)
{
    return piece.text().isEmpty() ? Sql() : joint + piece;
}

} // namespace

Rows areaRows(Database& gConn, const AreaPath& area, const AreaQuery& query)
{
    const bool perVillage = query.per == AreaQuery::Per::Village;
    const Sql thenBy = unlessEmpty(", ", query.thenBy);

    Sql sql = placeColumns + unlessEmpty(", ", query.columns) + groupsWithAreas + query.joins;
    sql += " WHERE " + areaFilter(area, "g");
    if (!query.condition.text().isEmpty())
        sql += " AND (" + query.condition + ")";
    if (query.per != AreaQuery::Per::JoinedRow)
        sql += (perVillage ? " GROUP BY v.rowid" : " GROUP BY g.GroupCode") + thenBy;
    const char* groupOrder = query.groupsByCode ? ", g.GroupCode" : ", g.Group_Name, g.GroupCode";
    return gConn.query(sql + villageOrder + (perVillage ? "" : groupOrder) + thenBy);
}

ReportPlace placeOf(const Row& areaRow)
{
    return {areaOf(areaRow),
            {{},
             areaRow.text("DistName"),
             areaRow.text("BlockName"),
             areaRow.text("PanchayatName"),
             areaRow.text("VillName")},
            areaRow.integer("GroupCode"),
            areaRow.text("Group_Name")};
}

bool readsWholeTables(Database& gConn, qsizetype groups)
{
    constexpr qsizetype fewGroups = 100;
    return groups >= fewGroups && groups * 2 >= gConn.scalar<qint64>("SELECT count(*) FROM tblMstGp");
}

QString receivedOn(const QString& alias)
{
    return QString("CASE WHEN %1MtgNo IS 0 THEN coalesce(%1Date_LoanTaken, %1MtgDate) ELSE %1MtgDate END").arg(alias);
}

Choices groupsOfVillage(Database& gConn, const AreaPath& village)
{
    const auto isOpen = [&](AreaLevel level) { return level != AreaLevel::State && village[level] == allCode; };
    if (std::ranges::any_of(areaLevels, isOpen))
        return {};
    return gConn.choices("SELECT GroupCode, Group_Name FROM tblMstGp WHERE " + areaFilter(village)
                         + " ORDER BY Group_Name, GroupCode");
}

} // namespace vittaram
