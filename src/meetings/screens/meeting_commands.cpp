#include "meetings/screens/meeting_commands.h"

#include "meetings/repairs.h"
#include "meetings/screens/generation_screen.h"

namespace vittaram {

MeetingCommands::MeetingCommands(Interactive& groupRegister, int groupCode, MeetingLinks links)
    : m_register(groupRegister)
    , gConn(groupRegister.context().gConn)
    , m_groupCode(groupCode)
    , m_links(std::move(links))
{
}

void MeetingCommands::mnuMtgGen_Click()
{
    makeCurrent();
    if (!m_register.context().gViewOnly)
        BuildMtgLoanTxn(gConn, m_groupCode);
    m_register.showModal<frmMtgGenerate>(m_groupCode, m_links);
}

void MeetingCommands::mnuMtgEnter_Click()
{
    makeCurrent();
    m_links.enterMeeting(m_register);
}

void MeetingCommands::mnuMtgClose_Click()
{
    const GroupMeetings group = groupMeetings(gConn, m_groupCode);
    if (!group.lastNumber || m_register.context().gViewOnly
        || !m_register.passes(refuseClosing(gConn, m_groupCode, *group.lastNumber), Icon::None))
        return;
    if (!confirm("Confirm closure of meeting# ", group)) {
        BuildMtgLoanTxn(gConn, m_groupCode);
        return;
    }
    closeMeetings(gConn, m_groupCode);
    m_register.inform("Meeting closed successfully");
    m_links.RefreshGroupGrid();
}

void MeetingCommands::mnuMtgReOpen_Click()
{
    const GroupMeetings group = groupMeetings(gConn, m_groupCode);
    if (!group.lastNumber || m_register.context().gViewOnly || !confirm("Confirm Reopening of meeting# ", group))
        return;
    reopenMeeting(gConn, m_groupCode, *group.lastNumber);
    m_register.inform("Meeting reopened successfully");
    m_links.RefreshGroupGrid();
}

void MeetingCommands::makeCurrent()
{
    m_register.context().gGroupCode = m_groupCode;
    m_register.context().gGroupName = groupMeetings(gConn, m_groupCode).name;
}

bool MeetingCommands::confirm(const QString& question, const GroupMeetings& group)
{
    return m_register.confirm(question + QString::number(group.lastNumber.value()) + " held on "
                                  + m_register.context().shortDate(group.lastDate) + " for Group-"
                                  + group.name.trimmed(),
                              applicationTitle, Icon::None);
}

} // namespace vittaram
