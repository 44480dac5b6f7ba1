#pragma once

#include "meetings/entry/meeting_group.h"
#include "meetings/entry/screens/meeting_controls.h"
#include "meetings/screens/meeting_commands.h"
#include "ui/pick_list.h"

namespace vittaram {

class BankBoxPane;
class CashPane;
class GroupLoanPane;
class MeetingHeaderPane;
class MemberGridPane;

/// What the window that opens the meeting screen hands to it.
struct MeetingOpener {
    /// Called once a meeting has been deleted.
    std::function<void()> RefreshGroupGrid = [] {};
    /// Opened from the main window, beside other screens, a meeting can only be read.
    bool gMtgFromMenu = false;
};

/// Lets the meeting commands and the generation screen open the meeting screen.
MeetingLinks linksToMeetingScreen(const std::function<void()>& RefreshGroupGrid = [] {});

/// Records the latest meeting of the current group, and shows its earlier ones.
class frmGpMeeting final : public Screen, public MeetingDesk
{
public:
    explicit frmGpMeeting(const Host& host, MeetingOpener opener = {});

    MeetingBook& book() override { return *m_book; }
    void showFigures() override;
    void sayViewOnly() override;

private:
    QLayout* commands();

    void Form_Load() override;
    bool Form_Unload() override;
    void FormLoadProc(int number);
    bool isReadOnly() const { return context().gViewOnly || m_opener.gMtgFromMenu; }
    void RfrshGrdMem();
    void showGroup();
    QString listEntry(int number) const;
    /// Why the meeting shown can be viewed but not changed.
    QString whyViewOnly() const;

    void cmb_MtgNo_Click();
    void cmdSave_Click();
    void CmdMtgClose_Click();
    void Del_meeting_Click();
    void cmdTrial_Click();
    void lblMemInfo_Click();

    PickList* cmb_MtgNo = add<PickList>("cmb_MtgNo");
    Button* cmdTrial = add<Button>("cmdTrial", "Trial");
    QLabel* OrigMtg = add<QLabel>("OrigMtg");
    QLabel* lblViewOnly = add<QLabel>("lblViewOnly", "For viewing only");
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

    const MeetingOpener m_opener;
    MeetingGroup m_group;
    std::unique_ptr<MeetingBook> m_book;
    std::optional<int> gLatestMtgNo;
    /// Whether the latest meeting bears this screen's mark of being edited.
    bool m_marked = false;
};

} // namespace vittaram
