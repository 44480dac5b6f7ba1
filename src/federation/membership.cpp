#include "federation/membership.h"

#include "areas/area_filter.h"
#include "data/transaction.h"

namespace vittaram {

namespace {

Affiliate readGroup(const Row& row)
{
    return {row.integer("GroupCode"), std::nullopt, row.text("GroupName")};
}

Affiliate readMember(const Row& row)
{
    static const QStringList postLetters{"M", "P", "S", "T"};
    return {row.integer("GroupCode"), row.integer("Group_M_Code"), row.text("MemberName"),
            postLetters.value(row.integer("Designation_Code"))};
}

} // namespace

std::vector<Affiliate> unattachedGroups(Database& gConn, int federationId, const AreaPath& area)
{
    AreaPath open{allCode, area.district, area.block, area.panchayat, area.village};
    if (open == AreaPath{allCode})
        return {};
    for (const AreaLevel level : areaLevels) {
        if (open[level].isEmpty())
            open[level] = allCode;
    }
    return gConn.collect(readGroup,
                         "SELECT GroupCode, Group_Name AS GroupName FROM tblMstGp WHERE " + areaFilter(open)
                             + " AND GroupCode NOT IN (SELECT GroupCode FROM tblMstFederationGroups "
                               "WHERE FederationId = ?) ORDER BY rowid",
                         federationId);
}

std::vector<Affiliate> attachedGroups(Database& gConn, int federationId)
{
    return gConn.collect(
        readGroup, "SELECT GroupCode, GroupName FROM tblMstFederationGroups WHERE FederationId = ? ORDER BY rowid",
        federationId);
}

std::vector<Affiliate> unattachedMembers(Database& gConn, int federationId, int groupCode)
{
    return gConn.collect(readMember,
                         "SELECT GroupCode, Group_M_Code, MemberName, Designation_Code FROM tblMstGpMem m "
                         "WHERE GroupCode = ? AND Group_M_Code NOT IN (SELECT Group_M_Code FROM tblMstFederationMember "
                         "WHERE FederationId = ? AND GroupCode = m.GroupCode) ORDER BY rowid",
                         groupCode, federationId);
}

std::vector<Affiliate> attachedMembers(Database& gConn, int federationId)
{
    return gConn.collect(readMember,
                         "SELECT GroupCode, Group_M_Code, MemberName, Designation_Code FROM tblMstFederationMember f "
                         "JOIN tblMstGpMem USING (GroupCode, Group_M_Code) WHERE FederationId = ? ORDER BY f.rowid",
                         federationId);
}

void attachAffiliate(Database& gConn, int federationId, const Affiliate& affiliate)
{
    Transaction transaction(gConn);
    // A list that is out of date must not attach anybody twice.
    detachAffiliate(gConn, federationId, affiliate);
    const QString copied = "DistrictCode, BlockCode, PanchayatCode, VillageCode, GroupCode";
    if (affiliate.memberCode) {
        gConn.run(QString("INSERT INTO tblMstFederationMember (FederationId, %1, Group_M_Code) "
                          "SELECT ?, %1, Group_M_Code FROM tblMstGpMem WHERE GroupCode = ? AND Group_M_Code = ?")
                      .arg(copied),
                  federationId, affiliate.groupCode, affiliate.memberCode);
    } else {
        gConn.run(QString("INSERT INTO tblMstFederationGroups (FederationId, %1, GroupName) "
                          "SELECT ?, %1, Group_Name FROM tblMstGp WHERE GroupCode = ?")
                      .arg(copied),
                  federationId, affiliate.groupCode);
    }
    transaction.commit();
}

void detachAffiliate(Database& gConn, int federationId, const Affiliate& affiliate)
{
    if (affiliate.memberCode) {
        gConn.run("DELETE FROM tblMstFederationMember WHERE FederationId = ? AND GroupCode = ? AND Group_M_Code = ?",
                  federationId, affiliate.groupCode, affiliate.memberCode);
    } else {
        gConn.run("DELETE FROM tblMstFederationGroups WHERE FederationId = ? AND GroupCode = ?", federationId,
                  affiliate.groupCode);
    }
}

} // namespace vittaram
