#pragma once

#include "context/context.h"

namespace vittaram {

/// How far a group's meetings have come.
struct MeetingStanding {
    /// None before the opening meeting.
    std::optional<int> lastNo;
    QDate lastDate;
    /// "O" while any of them is open, else "C"; empty without a meeting.
    QString Flag_Open;

    bool isOpen() const { return Flag_Open == "O"; }
};

MeetingStanding meetingStanding(Database& gConn, int groupCode);

/// A line of the register's list.
struct ListedGroup {
    int code = 0;
    QString name;
    AreaPath area;
    /// Without the state's.
    AreaPath areaNames;
    /// Read with the list only where the list is ordered by it: see ListedStandings.
    std::optional<MeetingStanding> meetings;
    QString MeetingFrequency;
    std::optional<int> MtgFreqValue;
    std::optional<int> MtgFreq;
    bool Bank_Acc = false;
};

/// Where listed groups' meetings stand, each group's read when it is first asked for. A list shows a few of its groups
/// at a time, and summing up the meetings of every group took longer than all else that opening the register does.
class ListedStandings
{
public:
    explicit ListedStandings(Database& gConn)
        : m_gConn(gConn)
    {
    }

    /// What the list read with the group, or else what the books hold when first asked, until forget().
    MeetingStanding of(const ListedGroup& group) const;
    /// For a list read anew.
    void forget() { m_read.clear(); }

private:
    Database& m_gConn;
    mutable std::unordered_map<int, MeetingStanding> m_read;
};

struct GroupFilter {
    AreaPath area;
    bool onlyIntensive = false;
};

/// In the order of gGroupOrderBy, with the meetings' standings where it orders by them.
std::vector<ListedGroup> listGroups(Context& context, const GroupFilter& filter);

/// Those whose name holds the text, in their order, as Group_Name LIKE '%text%' finds them. An empty text keeps all.
std::vector<ListedGroup> groupsNamed(std::vector<ListedGroup> groups, const QString& namePart);

/// The groups of an area in any state whose name holds the text, by area and name.
std::vector<ListedGroup> listGroupsByName(Database& gConn, AreaPath area, const QString& namePart);

/// Makes the column with this heading the list's order for the rest of the run, if the list can be ordered by it.
/// Tells whether it can.
bool orderGroupsBy(Context& context, const QString& heading, Qt::SortOrder direction);

struct GroupCount {
    /// Whatever name is searched for.
    int selected = 0;
    int inState = 0;
};

GroupCount countGroups(Database& gConn, const GroupFilter& filter);

/// Makes the group and its village the logged-in user's default selection.
void setDefaultGroup(Context& context, const ListedGroup& group);

} // namespace vittaram
