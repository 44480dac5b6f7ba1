#include "groups/group_list.h"

#include "areas/area_filter.h"
#include "data/transaction.h"

namespace vittaram {

namespace {

const QString areaOrder = QStringLiteral("DistName, BlockName, PanchayatName, VillName");

// "O" sorts after "C", so one open meeting shows.
const QString standingColumns =
    QStringLiteral("max(m.MtgNo) AS MeetNo, max(m.MtgDate) AS LastOfMtgDate, max(m.Flag_Open) AS LastOfFlag_Open");

MeetingStanding standingOf(const Row& row)
{
    return {row.optional<int>("MeetNo"), row.date("LastOfMtgDate"), row.text("LastOfFlag_Open")};
}

ListedGroup listedGroupOf(const Row& row)
{
    return {
        .code = row.integer("GroupCode"),
        .name = row.text("Group_Name"),
        .area = areaOf(row),
        .areaNames = {{}, row.text("DistName"), row.text("BlockName"), row.text("PanchayatName"), row.text("VillName")},
        .meetings = standingOf(row),
        .MeetingFrequency = row.text("MeetingFrequency"),
        .MtgFreqValue = row.optional<int>("MtgFreqValue"),
        .MtgFreq = row.optional<int>("MtgFreq"),
        .Bank_Acc = row.flag("Bank_Acc")};
}

Sql conditionOf(const GroupFilter& filter)
{
    Sql condition = areaFilter(filter.area, "g");
    if (filter.onlyIntensive)
        condition += " AND g.ResponsiblePerson IN ('1', '4')";
    if (!filter.namePart.isEmpty())
        condition += Sql(R"( AND g.Group_Name LIKE ? ESCAPE '\')", "%" + likeLiteral(filter.namePart) + "%");
    return condition;
}

std::vector<ListedGroup> groupsWhere(Database& gConn, const Sql& condition, const QString& order)
{
    // Not through qdtMtg, which would sum up the meetings of every group for a list of ten.
    const Sql select = QString(R"(
        SELECT g.GroupCode AS GroupCode, Group_Name, StateCode, DistrictCode, BlockCode, PanchayatCode, VillageCode,
               MeetingFrequency, MtgFreqValue, MtgFreq, Bank_Acc, %1, %2
        FROM qMstGp g LEFT JOIN dtMtg m ON m.GroupCode = g.GroupCode
        WHERE )")
                           .arg(areaOrder, standingColumns);
    return gConn.collect(listedGroupOf,
                         select + condition + Sql(" GROUP BY g.GroupCode ORDER BY " + order + ", g.GroupCode"));
}

} // namespace

MeetingStanding meetingStanding(Database& gConn, int groupCode)
{
    return standingOf(
        gConn.first("SELECT " + standingColumns + " FROM dtMtg m WHERE GroupCode = ?", groupCode).value());
}

std::vector<ListedGroup> listGroups(Context& context, const GroupFilter& filter)
{
    Sql condition = conditionOf(filter);
    if (filter.area.state == allCode)
        condition += " AND VillName IS NOT NULL AND g.StateCode IN " + Sql::list(context.gClientStates);
    return groupsWhere(context.gConn, condition, context.gGroupOrderBy.isEmpty() ? areaOrder : context.gGroupOrderBy);
}

std::vector<ListedGroup> listGroupsByName(Database& gConn, GroupFilter filter)
{
    filter.area.state = allCode;
    filter.onlyIntensive = false;
    return groupsWhere(gConn, conditionOf(filter), areaOrder + ", Group_Name");
}

void orderGroupsBy(Context& context, const QString& heading, Qt::SortOrder direction)
{
    static const QHash<QString, QString> columns{{"Code", "g.GroupCode"},        {"Group Name", "Group_Name"},
                                                 {"District", "DistName"},       {"Block", "BlockName"},
                                                 {"Panchayat", "PanchayatName"}, {"Village", "VillName"},
                                                 {"Mtg Dt", "LastOfMtgDate"},    {"St", "LastOfFlag_Open"}};
    if (columns.contains(heading))
        context.gGroupOrderBy = columns[heading] + (direction == Qt::AscendingOrder ? " ASC" : " DESC");
}

GroupCount countGroups(Database& gConn, const GroupFilter& filter)
{
    const auto count = [&gConn](const GroupFilter& counted) {
        return gConn.scalar<int>("SELECT count(GroupCode) FROM tblMstGp g WHERE " + conditionOf(counted));
    };
    return {count({filter.area, filter.onlyIntensive}),
            count({{filter.area.state, allCode, allCode, allCode, allCode}})};
}

void setDefaultGroup(Context& context, const ListedGroup& group)
{
    Fields fields = areaFields(group.area);
    fields.insert(fields.end(), {{"UserName", context.gUserName}, {"GroupCode", group.code}});

    Transaction transaction(context.gConn);
    context.gConn.run("DELETE FROM tblControl WHERE UserName = ?", context.gUserName);
    context.gConn.insert("tblControl", fields);
    transaction.commit();
}

} // namespace vittaram
