#include "masters/village_move.h"

#include "areas/area_filter.h"
#include "core/numbers.h"
#include "data/transaction.h"

namespace vittaram {

AreaPath villageMoveScope(const Context& context)
{
    const auto confining = [](const QString& code) { return leadingNumber(code) > 0 ? code : QString(); };
    AreaPath scope = listScope(context);
    scope.district = context.gUserLevel > districtUserLevel ? QString() : confining(scope.district);
    scope.block = confining(scope.block);
    scope.panchayat = confining(scope.panchayat);
    return scope;
}

bool moveVillage(Database& gConn, const AreaPath& village, const AreaPath& cluster)
{
    if (leadingNumber(village.village) <= 0 || leadingNumber(cluster.panchayat) <= 0 || cluster.district.isEmpty()
        || cluster.block.isEmpty() || cluster.state != village.state)
        return false;

    Transaction transaction(gConn);
    const std::optional<Row> row =
        gConn.first("SELECT rowid AS RowId, PanchayatCode FROM tblMst5Village WHERE StateCode = ? "
                    "AND DistrictCode = ? AND BlockCode = ? AND ClusterCode = ? AND VillCode = ?",
                    village.state, village.district, village.block, village.panchayat, village.village);
    if (!row)
        return false;

    // Imports can bring one village code twice; the other village and its groups must stay where they are.
    Fields ofVillage{{"VillageCode", village.village}};
    if (gConn.scalar<int>("SELECT count(*) FROM tblMst5Village WHERE VillCode = ?", village.village) > 1) {
        ofVillage.insert(ofVillage.end(), {{"DistrictCode", village.district},
                                           {"BlockCode", village.block},
                                           {"PanchayatCode", (*row)["PanchayatCode"]}});
    }

    // A panchayat belongs to its block, so in another block the village hangs under the cluster's own code.
    Fields place{{"DistrictCode", cluster.district}, {"BlockCode", cluster.block}};
    if (cluster.district != village.district || cluster.block != village.block) {
        place.push_back({"PanchayatCode", cluster.panchayat});
        gConn.update("tblMstAccountent", place, ofVillage);
    }
    place.push_back({"ClusterCode", cluster.panchayat});
    gConn.update("tblMst5Village", place, {{"rowid", (*row)["RowId"]}});
    for (const char* table : {"tblMstGp", "tblMstGpMem", "tblControl", "tblSHGGrading"})
        gConn.update(table, place, ofVillage);
    transaction.commit();
    return true;
}

} // namespace vittaram
