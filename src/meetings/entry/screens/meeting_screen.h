#pragma once

#include "meetings/entry/meeting_group.h"
#include "meetings/entry/screens/meeting_controls.h"
#include "ui/pick_list.h"

namespace vittaram {

class BankBoxPane;
class CashPane;
class GroupLoanPane;
class MeetingHeaderPane;
class MemberGridPane;

/// Records the latest meeting of the current group, and shows its earlier ones.
class frmGpMeeting final : public Screen, public MeetingDesk
{
public:
    /// The group register's refresh is called once a meeting has been deleted.
    explicit frmGpMeeting(const Host& host, std::function<void()> RefreshGroupGrid = {});

    MeetingBook& book() override { return *m_book; }
    void showFigures() override;

private:
    QLayout* commands();

    void Form_Load() override;
    bool Form_Unload() override;
    void FormLoadProc(int number);
    void showGroup();
    QString listEntry(int number) const;

    void cmb_MtgNo_Click();
    void cmdSave_Click();
    void CmdMtgClose_Click();
    void Del_meeting_Click();
    void cmdTrial_Click();
    void lblMemInfo_Click();

    PickList* cmb_MtgNo = add<PickList>("cmb_MtgNo");
    Button* cmdTrial = add<Button>("cmdTrial", "Trial");
    QLabel* OrigMtg = add<QLabel>("OrigMtg");
    Button* lblMemInfo = add<Button>("lblMemInfo", "See Member &Information");
    Button* CmdAddMem = add<Button>("CmdAddMem", "Add New Member");
    Button* Del_meeting = add<Button>("Del_meeting", "&Delete Meeting");
    Button* CmdMtgClose = add<Button>("CmdMtgClose", "&Meeting &Close");
    Button* cmdSave = add<Button>("cmdSave", "&Save");
    Button* cmdQuit = addCloseButton("cmdQuit", "&Quit/Close");

    MeetingHeaderPane* m_header;
    MemberGridPane* m_members;
    GroupLoanPane* m_groupLoans;
    BankBoxPane* m_bank;
    CashPane* m_cash;
    std::vector<MeetingPane*> m_panes;

    std::function<void()> m_refreshGroupGrid;
    MeetingGroup m_group;
    std::unique_ptr<MeetingBook> m_book;
    std::optional<int> gLatestMtgNo;
    /// Whether the latest meeting bears this screen's mark of being edited.
    bool m_marked = false;
};

} // namespace vittaram
