#pragma once

#include "ui/interactive.h"

namespace vittaram {

struct GroupMeetings;

/// What the meeting commands need of the windows around them.
struct MeetingLinks {
    /// Makes the group register show a group's new meeting state.
    std::function<void()> RefreshGroupGrid = [] {};
    /// Shows the meeting screen for the current group's latest meeting, over the given window.
    std::function<void(Interactive& opener)> enterMeeting = [](Interactive&) {};
};

/// The four meeting commands of the group register's menu, for the group of its current row.
class MeetingCommands
{
public:
    MeetingCommands(Interactive& groupRegister, int groupCode, MeetingLinks links);

    void mnuMtgGen_Click();
    void mnuMtgEnter_Click();
    void mnuMtgClose_Click();
    void mnuMtgReOpen_Click();

private:
    void makeCurrent();
    bool confirm(const QString& question, const GroupMeetings& group);

    Interactive& m_register;
    Database& gConn;
    int m_groupCode;
    MeetingLinks m_links;
};

} // namespace vittaram
