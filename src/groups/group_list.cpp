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
        .meetings = row.has("MeetNo") ? std::optional(standingOf(row)) : std::nullopt,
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
    return condition;
}

/// Which meetings the standings are summed up from. A list of a whole state holds most groups of the books, whose
/// meetings one pass over them all reads sooner than a look-up for each group; a smaller area's groups are looked up.
/// Either way only the listed groups' standings are joined.
enum class Meetings { All, OfListed };

Meetings meetingsFor(const AreaPath& area)
{
    return area.district == allCode ? Meetings::All : Meetings::OfListed;
}

std::vector<ListedGroup> groupsWhere(Database& gConn, const Sql& condition, const QString& order, Meetings meetings)
{
    const QString groupColumns = QString(R"(
        SELECT g.GroupCode AS GroupCode, Group_Name, StateCode, DistrictCode, BlockCode, PanchayatCode, VillageCode,
               MeetingFrequency, MtgFreqValue, MtgFreq, Bank_Acc, %1)")
                                     .arg(areaOrder);
    const Sql ordered = " WHERE " + condition + Sql(" ORDER BY " + order + ", g.GroupCode");
    // Only an order by a standing (LastOfMtgDate, LastOfFlag_Open) needs those of every group: else ListedStandings
    // reads those of the groups on view.
    if (!order.contains("LastOf"))
        return gConn.collect(listedGroupOf, groupColumns + " FROM qMstGp g" + ordered);

    // Summed up before they meet their group: joined first, each meeting would look up the area names and pass
    // through the sort.
    const Sql ofListed = meetings == Meetings::OfListed
                             ? "WHERE GroupCode IN (SELECT g.GroupCode FROM qMstGp g WHERE " + condition + ")"
                             : Sql();
    const Sql standings =
        Sql("SELECT GroupCode, " + standingColumns + " FROM dtMtg m ") + ofListed + " GROUP BY GroupCode";
    return gConn.collect(listedGroupOf, groupColumns
                                            + ", MeetNo, LastOfMtgDate, LastOfFlag_Open FROM qMstGp g LEFT JOIN ("
                                            + standings + ") m ON m.GroupCode = g.GroupCode" + ordered);
}

/// LIKE's own folding: A to Z match either case, every other character only itself.
QString foldedAsLike(QString text)
{
    for (QChar& character : text) {
        if (character >= u'A' && character <= u'Z')
            character = QChar(character.unicode() + (u'a' - u'A'));
    }
    return text;
}

} // namespace

MeetingStanding meetingStanding(Database& gConn, int groupCode)
{
    return standingOf(
        gConn.first("SELECT " + standingColumns + " FROM dtMtg m WHERE GroupCode = ?", groupCode).value());
}

MeetingStanding ListedStandings::of(const ListedGroup& group) const
{
    if (group.meetings)
        return *group.meetings;
    auto read = m_read.find(group.code);
    if (read == m_read.end())
        read = m_read.emplace(group.code, meetingStanding(m_gConn, group.code)).first;
    return read->second;
}

std::vector<ListedGroup> listGroups(Context& context, const GroupFilter& filter)
{
    Sql condition = conditionOf(filter);
    if (filter.area.state == allCode)
        condition += " AND VillName IS NOT NULL AND g.StateCode IN " + Sql::list(context.gClientStates);
    return groupsWhere(context.gConn, condition, context.gGroupOrderBy.isEmpty() ? areaOrder : context.gGroupOrderBy,
                       meetingsFor(filter.area));
}

std::vector<ListedGroup> groupsNamed(std::vector<ListedGroup> groups, const QString& namePart)
{
    if (namePart.isEmpty())
        return groups;
    const QString part = foldedAsLike(namePart);
    std::erase_if(groups, [&part](const ListedGroup& group) { return !foldedAsLike(group.name).contains(part); });
    return groups;
}

std::vector<ListedGroup> listGroupsByName(Database& gConn, AreaPath area, const QString& namePart)
{
    area.state = allCode;
    return groupsNamed(groupsWhere(gConn, conditionOf({area}), areaOrder + ", Group_Name", meetingsFor(area)),
                       namePart);
}

bool orderGroupsBy(Context& context, const QString& heading, Qt::SortOrder direction)
{
    static const QHash<QString, QString> columns{{"Code", "g.GroupCode"},        {"Group Name", "Group_Name"},
                                                 {"District", "DistName"},       {"Block", "BlockName"},
                                                 {"Panchayat", "PanchayatName"}, {"Village", "VillName"},
                                                 {"Mtg Dt", "LastOfMtgDate"},    {"St", "LastOfFlag_Open"}};
    if (!columns.contains(heading))
        return false;
    context.gGroupOrderBy = columns[heading] + (direction == Qt::AscendingOrder ? " ASC" : " DESC");
    return true;
}

GroupCount countGroups(Database& gConn, const GroupFilter& filter)
{
    const auto count = [&gConn](const GroupFilter& counted) {
        return gConn.scalar<int>("SELECT count(GroupCode) FROM tblMstGp g WHERE " + conditionOf(counted));
    };
    const GroupFilter wholeState{{filter.area.state, allCode, allCode, allCode, allCode}};
    const int selected = count(filter);
    // A whole state without the intensive ones alone is counted once.
    const bool same = filter.area == wholeState.area && !filter.onlyIntensive;
    return {selected, same ? selected : count(wholeState)};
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
