#include "federation/federations.h"

#include "areas/area_filter.h"
#include "data/transaction.h"

namespace vittaram {

namespace {

const QMap<AreaLevel, QString> areaLetters{
    {AreaLevel::District, "D"}, {AreaLevel::Block, "B"}, {AreaLevel::Panchayat, "P"}, {AreaLevel::Village, "V"}};

Federation readFederation(const Row& row)
{
    Federation federation{row.integer("FederationId"),
                          row["GroupLevel"].as<FederationLevel>(),
                          row.text("FederationCode"),
                          row.text("FederationNm"),
                          std::nullopt,
                          areaOf(row)};
    if (const QList<AreaLevel> levels = areaLetters.keys(row.text("Federationlevel")); !levels.isEmpty())
        federation.areaLevel = levels.first();
    return federation;
}

Fields changeableFields(const Federation& federation)
{
    const AreaLevel deepest = federation.areaLevel.value();
    Fields fields{{"FederationNm", federation.name}, {"Federationlevel", areaLetters[deepest]}};
    for (const AreaLevel level : areaLetters.keys())
        fields.push_back({areaColumn(level), level <= deepest ? federation.area[level] : QString()});
    return fields;
}

} // namespace

std::vector<Federation> federationsOf(Context& context, FederationLevel level)
{
    return context.gConn.collect(
        readFederation,
        "SELECT f.*, (SELECT min(StateCode) FROM tblMst2District WHERE DistCode = f.DistrictCode AND StateCode IN "
            + Sql::list(context.gClientStates)
            + ") AS StateCode FROM tblMstFederation f WHERE GroupLevel = ? "
              "ORDER BY FederationId",
        level);
}

void addFederation(Database& gConn, const Federation& federation)
{
    Fields fields = changeableFields(federation);
    fields.insert(fields.end(), {{"GroupLevel", federation.level}, {"FederationCode", federation.code}});
    gConn.insert("tblMstFederation", fields);
}

std::optional<Refusal> refuseFederationChange(Database& gConn, const Federation& federation)
{
    // The column ignores case, but a code written otherwise is still another code.
    if (gConn.exists("SELECT 1 FROM tblMstFederation WHERE FederationId = ? AND FederationCode <> ? COLLATE BINARY",
                     federation.id, federation.code))
        return Refusal{"Federation code cannot be changed"};
    return std::nullopt;
}

bool updateFederation(Database& gConn, const Federation& federation)
{
    return gConn.update("tblMstFederation", changeableFields(federation), {{"FederationId", federation.id}}) > 0;
}

void deleteFederation(Database& gConn, int federationId)
{
    Transaction transaction(gConn);
    for (const char* table : {"tblMstFederation", "tblMstFederationGroups", "tblMstFederationMember"})
        gConn.run(QString("DELETE FROM %1 WHERE FederationId = ?").arg(table), federationId);
    transaction.commit();
}

} // namespace vittaram
