#include "workarea/saved_selection.h"

#include "areas/area_filter.h"

namespace vittaram {

namespace {

Value panchayatOf(Database& gConn, const AreaPath& village)
{
    return gConn.scalar<Value>("SELECT PanchayatCode FROM tblMst5Village WHERE StateCode = ? AND DistrictCode = ? "
                               "AND BlockCode = ? AND ClusterCode = ? AND VillCode = ? ORDER BY rowid",
                               village.state, village.district, village.block, village.panchayat, village.village);
}

} // namespace

std::optional<SavedSelection> savedSelection(Context& context)
{
    Database& gConn = context.gConn;
    const std::optional<Row> row =
        gConn.first("SELECT * FROM tblControl WHERE UserName = ? ORDER BY rowid", context.gUserName);
    if (!row)
        return std::nullopt;

    SavedSelection selection;
    selection.codes = areaOf(*row);
    selection.names = HierarchyTables(gConn, std::nullopt).names(selection.codes);
    selection.clusterCode = row->isNull("ClusterCode") ? selection.codes.panchayat : row->text("ClusterCode");

    const std::optional<Row> group =
        gConn.first(Sql("SELECT GroupCode, Group_Name FROM tblMstGp WHERE GroupCode = ? AND ", (*row)["GroupCode"])
                    + allEqual(areaFields(selection.codes)));
    if (group) {
        selection.groupCode = group->integer("GroupCode");
        selection.groupName = group->text("Group_Name");
    }
    return selection;
}

void adoptSelection(Context& context, const SavedSelection& selection)
{
    context.gSelDistrictCode = selection.codes.district;
    context.gSelBlockCode = selection.codes.block;
    context.gSelPanchayatCode = selection.codes.panchayat;
    context.gSelVillageCode = selection.codes.village;
    if (selection.groupCode) {
        context.gGroupCode = selection.groupCode;
        context.gGroupName = selection.groupName;
    }
}

void forgetSelection(Context& context)
{
    adoptSelection(context, {});
    context.gGroupCode.reset();
    context.gGroupName.clear();
}

Choices groupsOfClusterVillage(Database& gConn, const AreaPath& village)
{
    // The register stores no cluster with a group; such a group belongs to the cluster of its village.
    return gConn.choices(R"(
        SELECT GroupCode, Group_Name FROM tblMstGp
        WHERE StateCode = ? AND DistrictCode = ? AND BlockCode = ? AND VillageCode = ?
          AND (ClusterCode = ? OR (ClusterCode IS NULL AND PanchayatCode = ?))
        ORDER BY rowid)",
                         village.state, village.district, village.block, village.village, village.panchayat,
                         panchayatOf(gConn, village));
}

void saveClusterSelection(Context& context, const AreaPath& village, std::optional<int> groupCode)
{
    Fields fields = areaFields(village, FourthLevel::Cluster);
    fields.insert(fields.end(), {{"PanchayatCode", panchayatOf(context.gConn, village)},
                                 {"GroupCode", groupCode},
                                 {"MachineID", context.gMachineID}});
    context.gConn.updateOrInsert("tblControl", fields, {{"UserName", context.gUserName}});
}

} // namespace vittaram
