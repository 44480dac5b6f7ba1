#include "groups/member_changes.h"

#include "data/transaction.h"

namespace vittaram {

namespace {

/// The tables that name a member before she has been in a meeting.
constexpr std::array memberTables{"tblMstGpMem", "tblLeadInfo", "tblMstFederationMember"};

bool hasMet(Database& gConn, MemberKey member)
{
    return gConn.exists("SELECT 1 FROM dtMtgDet WHERE " + allEqual(member.fields()));
}

} // namespace

RemovalObstacle removalObstacle(Database& gConn, MemberKey member)
{
    const Sql hers = allEqual(member.fields());
    if (gConn.exists("SELECT 1 FROM dtMtgDetLoan WHERE NOT ifnull(CompletionFlag, 0) AND " + hers))
        return RemovalObstacle::OpenLoan;
    if (gConn.exists(Sql("SELECT 1 FROM dtMtgDet WHERE MtgNo = (SELECT max(MtgNo) FROM dtMtg WHERE GroupCode = ?) "
                         "AND (Sav_Comp_CB > 0 OR Sav_Vol_CB > 0) AND ",
                         member.groupCode)
                     + hers))
        return RemovalObstacle::Savings;
    return RemovalObstacle::None;
}

void removeMember(Database& gConn, MemberKey member)
{
    Transaction transaction(gConn);
    if (hasMet(gConn, member)) {
        gConn.update("tblMstGpMem", {{"Status", statusCode(MemberStatus::Removed)}}, member.fields());
    } else {
        for (const QString table : memberTables)
            gConn.run(Sql("DELETE FROM " + table + " WHERE ") + allEqual(member.fields()));
    }
    transaction.commit();
}

void exchangeMemberCodes(Database& gConn, int groupCode, int first, int second)
{
    // No two members may share a code even for a moment, so one of them steps aside to a code that nobody has.
    constexpr int aside = -1;
    Transaction transaction(gConn);
    for (const char* table : memberTables) {
        for (const auto& [from, to] : {std::pair{second, aside}, {first, second}, {aside, first}})
            gConn.update(table, {{"Group_M_Code", to}}, MemberKey{groupCode, from}.fields());
    }
    transaction.commit();
}

std::vector<MeetingMemberInfo> meetingMemberInfos(Database& gConn, int groupCode, int meetingNo)
{
    const auto read = [](const Row& row) {
        return MeetingMemberInfo{row.text("Group_Name"), row.integer("Group_M_Code"), row.text("MemberName"),
                                 row.text("Status"),     row.text("Head_Household"),  row.text("Description")};
    };
    return gConn.collect(read, R"(
        SELECT g.Group_Name, d.Group_M_Code, d.MemberName, d.Status, m.Head_Household, m.Description
        FROM dtMtgDet d
        JOIN tblMstGp g ON g.GroupCode = d.GroupCode
        JOIN tblMstGpMem m ON m.GroupCode = d.GroupCode AND m.Group_M_Code = d.Group_M_Code
        WHERE d.GroupCode = ? AND d.MtgNo = ?
        ORDER BY d.Group_M_Code)",
                         groupCode, meetingNo);
}

void changeMemberStatus(Database& gConn, MemberKey member, int meetingNo, const QString& status)
{
    Fields inMeeting = member.fields();
    inMeeting.push_back({"MtgNo", meetingNo});

    Transaction transaction(gConn);
    gConn.update("tblMstGpMem", {{"Status", status}}, member.fields());
    gConn.update("dtMtgDet", {{"Status", status}}, inMeeting);
    transaction.commit();
}

} // namespace vittaram
