#include "groups/screens/member_status_screen.h"

#include "ui/style.h"

namespace vittaram {

frmGpMemInfo::frmGpMemInfo(const Host& host, MemberStatusRequest request)
    : Screen(host, "frmGpMemInfo", "Member Status")
    , m_request(std::move(request))
{
    FormatFlexGrid(fgMemInfo);
    fgMemInfo->setColumns({{"Members", 220, &MeetingMemberInfo::name},
                           {"Status", 54, &MeetingMemberInfo::status},
                           {"Head_Household", 100, &MeetingMemberInfo::headOfHousehold},
                           {"Description", 80, &MeetingMemberInfo::description}});
    fgMemInfo->setRowsHint(12);
    for (QLabel* value : {lblGrp, lblMemNm, lblStatus, lblHead, lblDesc}) {
        value->setTextFormat(Qt::PlainText);
        value->setMinimumWidth(200);
        setLook(value, Look::Value);
    }
    setLook(CmdUpdate, Look::Primary);
    markWriting({CmdUpdate});

    QGridLayout* details = form({{"Group", lblGrp},
                                 {"Member Name", lblMemNm},
                                 {"Member Status", lblStatus},
                                 {"Head of HH", lblHead},
                                 {"Description", lblDesc},
                                 {"New Status", cmbStatus}});
    details->setContentsMargins(8, 0, 0, 0);
    setBody(column(heading("Group Member Information"),
                   grow(row(grow(fgMemInfo), column(details, stretch, buttons(CmdUpdate, cmdExit))))));

    on(fgMemInfo, &Grid::rowChosen, &frmGpMemInfo::ShowMemberStatus);
    onClick(CmdUpdate, &frmGpMemInfo::CmdUpdate_Click);
}

void frmGpMemInfo::Form_Load()
{
    FillStatusList();
    RefreshMemInfoGrid(m_request.memberCode);
}

void frmGpMemInfo::FillStatusList()
{
    using enum MemberStatus;
    FillDataCombo(cmbStatus, statusChoices({Active, Inactive, Dead, Closed, Terminated, X}));
}

void frmGpMemInfo::RefreshMemInfoGrid(std::optional<int> memberCode)
{
    fgMemInfo->setRecords(meetingMemberInfos(context().gConn, m_request.groupCode, m_request.gMtgNo));
    const int row = fgMemInfo->findRow([&](const MeetingMemberInfo& member) { return member.code == memberCode; });
    fgMemInfo->setCurrentRow(std::max(row, 0));
    ShowMemberStatus();
}

void frmGpMemInfo::ShowMemberStatus()
{
    const MeetingMemberInfo member = fgMemInfo->currentRecord().value_or(MeetingMemberInfo());
    lblGrp->setText(member.groupName);
    lblMemNm->setText(member.name);
    lblStatus->setText(statusCaption(member.status));
    lblHead->setText(member.headOfHousehold);
    lblDesc->setText(member.description);
    CmdUpdate->setEnabled(fgMemInfo->currentRow() >= 0 && !m_request.gViewMode);
}

void frmGpMemInfo::CmdUpdate_Click()
{
    if (!passes({{cmbStatus, cmbStatus->hasChoice(), "Please select member status"}}))
        return;
    const int memberCode = fgMemInfo->currentRecord().value().code;
    if (!m_request.Save_Click([&] {
            changeMemberStatus(context().gConn, {m_request.groupCode, memberCode}, m_request.gMtgNo, cmbStatus->code());
        }))
        return;
    inform("Member status updated successfully");
    m_request.RfrshGrdMem();
    RefreshMemInfoGrid(memberCode);
}

} // namespace vittaram
