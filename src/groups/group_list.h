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
    MeetingStanding meetings;
    QString MeetingFrequency;
    std::optional<int> MtgFreqValue;
    std::optional<int> MtgFreq;
    bool Bank_Acc = false;
};

struct GroupFilter {
    AreaPath area;
    bool onlyIntensive = false;
};

/// In the order of gGroupOrderBy.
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
