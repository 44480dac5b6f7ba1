#pragma once

#include "groups/member_changes.h"
#include "ui/grid.h"
#include "ui/pick_list.h"

namespace vittaram {

/// What the meeting screen hands to the member-status dialog.
struct MemberStatusRequest {
    int groupCode = 0;
    int gMtgNo = 0;
    /// The member to open on.
    std::optional<int> memberCode;
    bool gViewMode = false;
    /// Posts the meeting, so that the reload loses nothing that was typed, and runs the dialog's write with it as one
    /// write, which is refused whole when the meeting is no longer as the meeting screen read it. False when the
    /// meeting is not posted.
    std::function<bool(const std::function<void()>& alongside)> Save_Click;
    /// Reloads the meeting's members after a change.
    std::function<void()> RfrshGrdMem;
};

/// Changes a member's status without leaving the meeting.
class frmGpMemInfo : public Screen
{
public:
    frmGpMemInfo(const Host& host, MemberStatusRequest request);

private:
    void Form_Load() override;
    void FillStatusList();
    void RefreshMemInfoGrid(std::optional<int> memberCode);
    void ShowMemberStatus();
    void CmdUpdate_Click();

    const MemberStatusRequest m_request;

    RecordGrid<MeetingMemberInfo>* const fgMemInfo = add<RecordGrid<MeetingMemberInfo>>("fgMemInfo");
    QLabel* const lblGrp = add<QLabel>("lblGrp");
    QLabel* const lblMemNm = add<QLabel>("lblMemNm");
    QLabel* const lblStatus = add<QLabel>("lblStatus");
    QLabel* const lblHead = add<QLabel>("lblHead");
    QLabel* const lblDesc = add<QLabel>("lblDesc");
    PickList* const cmbStatus = add<PickList>("cmbStatus");
    Button* const CmdUpdate = add<Button>("CmdUpdate", "&Update");
    Button* const cmdExit = addCloseButton("cmdExit", "&Exit");
};

} // namespace vittaram
