#include "meetings/entry/screens/meeting_screen.h"

#include "groups/screens/member_status_screen.h"
#include "meetings/entry/meeting_checks.h"
#include "meetings/entry/opening_trial_balance.h"
#include "meetings/entry/screens/account_entry_pane.h"
#include "meetings/entry/screens/bank_box_pane.h"
#include "meetings/entry/screens/cash_pane.h"
#include "meetings/entry/screens/group_loan_pane.h"
#include "meetings/entry/screens/meeting_header_pane.h"
#include "meetings/entry/screens/member_grid_pane.h"
#include "meetings/stored_figures.h"
#include "ui/style.h"

namespace vittaram {

namespace {

/// No meeting has this number, so its book is empty.
constexpr int noMeeting = -1;

} // namespace

MeetingLinks linksToMeetingScreen(const std::function<void()>& RefreshGroupGrid)
{
    return {RefreshGroupGrid, [RefreshGroupGrid](Interactive& opener) {
                opener.showModal<frmGpMeeting>(MeetingOpener{RefreshGroupGrid});
            }};
}

frmGpMeeting::frmGpMeeting(const Host& host, MeetingOpener opener)
    : Screen(host, "frmGpMeeting", "Group Meeting Entry")
    , m_header(add<MeetingHeaderPane>("paneHeader", this, cmb_MtgNo, cmdTrial))
    , m_members(add<MemberGridPane>("paneMembers", this))
    , m_groupLoans(add<GroupLoanPane>("paneGroupLoans", this))
    , m_bank(add<BankBoxPane>("paneBank", this))
    , m_cash(add<CashPane>("paneCash", this, commands()))
    , m_opener(std::move(opener))
{
    auto* accountEntry = add<AccountEntryPane>("paneAccountEntry", this);
    accountEntry->hide();
    m_panes = {m_header, m_members, m_groupLoans, m_bank, m_cash, accountEntry};

    QBoxLayout* body = column(m_header, grow(m_members), row(grow(m_groupLoans), m_bank), m_cash, accountEntry);
    body->setSpacing(3);
    setBody(body);
    layout()->setContentsMargins(6, 6, 6, 6);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setLook(cmdSave, Look::Primary);
    setLook(OrigMtg, Look::Strong);
    setLook(lblViewOnly, Look::Strong);
    lblViewOnly->hide();

    on(cmb_MtgNo, &PickList::picked, &frmGpMeeting::cmb_MtgNo_Click);
    onClick(cmdSave, &frmGpMeeting::cmdSave_Click);
    onClick(CmdMtgClose, &frmGpMeeting::CmdMtgClose_Click);
    onClick(Del_meeting, &frmGpMeeting::Del_meeting_Click);
    onClick(cmdTrial, &frmGpMeeting::cmdTrial_Click);
    onClick(lblMemInfo, &frmGpMeeting::lblMemInfo_Click);
    onShortcut(Qt::ALT | Qt::Key_1, [this] { m_members->openColumn(memberColumn::Repaid); });
    onShortcut(Qt::ALT | Qt::Key_2, [this] { m_members->openColumn(memberColumn::Borrowed); });
    onShortcut(Qt::ALT | Qt::Key_3, [this] { m_groupLoans->grdNewLoan_Click(); });
    onShortcut(Qt::ALT | Qt::Key_4, [this] { m_groupLoans->grdLoanRePmt_Click(); });
    onShortcut(Qt::ALT | Qt::Key_5, [this] { m_bank->bt61_Click(); });
    onShortcut(Qt::ALT | Qt::Key_6, [this] { m_cash->rct04_Click(); });
}

QLayout* frmGpMeeting::commands()
{
    OrigMtg->setAlignment(Qt::AlignCenter);
    lblViewOnly->setAlignment(Qt::AlignCenter);
    return column(grow(OrigMtg), lblViewOnly,
                  table({{lblMemInfo, CmdAddMem}, {Del_meeting, CmdMtgClose}, {cmdSave, cmdQuit}}));
}

void frmGpMeeting::Form_Load()
{
    Database& gConn = context().gConn;
    m_group.code = context().gGroupCode.value_or(0);
    gLatestMtgNo = latestEnteredMeeting(gConn, m_group.code);
    if (!gLatestMtgNo) {
        m_book = std::make_unique<MeetingBook>(gConn, context().clock, m_group.code, noMeeting, MeetingAccess::Read);
        enableAll({m_header, m_members, m_groupLoans, m_bank, lblMemInfo, CmdAddMem, Del_meeting, CmdMtgClose, cmdSave},
                  false);
        return m_cash->showMeeting();
    }

    Choices meetings;
    for (const int number : meetingNumbersOf(gConn, m_group.code))
        meetings.push_back({QString::number(number), listEntry(number)});
    cmb_MtgNo->fill(meetings);

    FormLoadProc(*gLatestMtgNo);
    m_header->showOpeningControls(book().meeting().isOpening());
    showGroup();
    focusOn(m_members);
}

QString frmGpMeeting::listEntry(int number) const
{
    return QString("%1 of %2").arg(number).arg(*gLatestMtgNo);
}

void frmGpMeeting::showGroup()
{
    const std::optional<MeetingGroup> group = loadMeetingGroup(context().gConn, m_group.code);
    m_group = group.value_or(m_group);
    m_header->showGroup(m_group);
    if (!group || std::ranges::count(context().gClientStates, group->areaCodes.state.toInt()) == 0)
        say("No record found for Group No " + QString::number(m_group.code));
}

void frmGpMeeting::FormLoadProc(int number)
{
    const MeetingAccess access = isReadOnly()             ? MeetingAccess::Read
                                 : number == gLatestMtgNo ? MeetingAccess::Edit
                                                          : MeetingAccess::Realise;
    // Its figures are read and added up as it is shown.
    namingFiguresToMend(context().gConn, {.groupCode = m_group.code, .meeting = number}, [&] {
        auto loaded = std::make_unique<MeetingBook>(context().gConn, context().clock, m_group.code, number, access);
        if (!loaded->isViewMode()) {
            loaded->beginEditing();
            m_marked = true;
        }
        m_book = std::move(loaded);

        cmb_MtgNo->setOrAdd({QString::number(number), listEntry(number)});
        OrigMtg->setText(number == gLatestMtgNo ? QString() : "Latest Meeting No:" + QString::number(*gLatestMtgNo));
        enableAll({CmdAddMem, CmdMtgClose}, !isReadOnly());
        enableAll({cmdSave, Del_meeting}, !book().isViewMode());
        lblViewOnly->setVisible(book().isViewMode());
        lblViewOnly->setToolTip(whyViewOnly());
        for (MeetingPane* pane : m_panes)
            pane->showMeeting();
        showFigures();
    });

    // Whatever the answer, the meeting stays in view mode for as long as it is marked as exported: others hold a
    // copy of it. A user who wants to change it is told so.
    if (book().meeting().exported
        && confirm("Data has been exported for this meeting. Want to make changes?", "Exported Data", Icon::None))
        inform(whyViewOnly(), "Exported Data");
}

QString frmGpMeeting::whyViewOnly() const
{
    const Meeting& meeting = m_book->meeting();
    const QString number = "Meeting No:" + QString::number(meeting.number);
    if (!m_book->isViewMode())
        return {};
    if (meeting.exported)
        return number + " has been exported: it can be viewed, but no longer changed.";
    if (context().gViewOnly)
        return "Your login can view meetings, but not change them.";
    // An earlier meeting cannot be changed from the group register either.
    if (meeting.number != gLatestMtgNo)
        return QString("%1 is an earlier meeting: it can be viewed, but no longer changed. Only the latest, Meeting "
                       "No:%2, can be changed.")
            .arg(number)
            .arg(gLatestMtgNo.value_or(0));
    return number + " is shown here for viewing only. To change it, open it with Enter Data in Group Entry.";
}

void frmGpMeeting::sayViewOnly()
{
    // An empty screen shows that it has nothing to take.
    if (book().meeting().number != noMeeting)
        inform(whyViewOnly(), "View Mode");
}

void frmGpMeeting::showFigures()
{
    for (MeetingPane* pane : m_panes)
        pane->showFigures();
}

bool frmGpMeeting::Form_Unload()
{
    // A meeting changed outside this screen can be neither saved nor mended so that it can: the user is asked once,
    // and no save is tried. Where the books cannot even be read, the save below says why.
    std::optional<QString> change;
    if (!book().isViewMode() && guarded([&] { change = book().changeSinceRead(); }) && change)
        return showMessage(
                   {QString("What was entered here is not saved, since Meeting No:%1 was %2 outside this screen. "
                            "Close it all the same?")
                        .arg(book().meeting().number)
                        .arg(*change),
                    "Save Data", Icon::Warning, Buttons::YesNo, Answer::No})
               == Answer::Yes;

    bool mayClose = true;
    if (!book().isViewMode()) {
        for (const ClosingFault& fault : closingFaults(book().meeting(), m_members->isEntryPending())) {
            passes(fault.refusal, Icon::Critical);
            mayClose = mayClose && !fault.keepsOpen;
        }
    }

    const bool gMtgSaved = guarded([&] {
        book().post();
        if (mayClose && m_marked)
            endEditing(context().gConn, m_group.code, *gLatestMtgNo);
    });
    // Books that cannot be written must neither swallow the entries unasked nor hold the user for ever.
    return gMtgSaved ? mayClose
                     : showMessage({"The meeting could not be saved. Close it all the same?", "Save Data",
                                    Icon::Warning, Buttons::YesNo, Answer::No})
                           == Answer::Yes;
}

void frmGpMeeting::cmb_MtgNo_Click()
{
    const int number = cmb_MtgNo->code().toInt();
    // The list names the shown meeting until the other one has been loaded.
    cmb_MtgNo->setCode(book().meeting().number);
    m_members->CommitDataEntry();
    book().post();
    if (number != gLatestMtgNo && !isReadOnly())
        inform("Any changes made in this view will be ignored", "View Mode");
    FormLoadProc(number);
}

void frmGpMeeting::cmdSave_Click()
{
    if (book().isViewMode() || !passes(checkSave(book().meeting(), m_members->isEntryPending()), Icon::Critical))
        return;
    book().post();
    say("Data added successfully");
}

void frmGpMeeting::CmdMtgClose_Click()
{
    if (!confirm("Are you sure you want to close the meeting?", applicationTitle, Icon::None))
        return;
    book().close();
    inform("Meeting closed successfully");
    cmdSave->setEnabled(false);
}

void frmGpMeeting::Del_meeting_Click()
{
    const QString number = QString::number(book().meeting().number);
    if (book().isViewMode() || !confirm("Are you sure to delete Meeting No:" + number, applicationTitle, Icon::None))
        return;
    book().remove();
    m_marked = false;
    inform("Meeting No:" + number + " deleted Successfully", "Meeting Deletion");
    close();
    m_opener.RefreshGroupGrid();
}

void frmGpMeeting::cmdTrial_Click()
{
    m_members->CommitDataEntry();
    book().post();
    Database& gConn = context().gConn;
    if (std::optional<Workbook> trial = namingFiguresToMend(gConn, {.groupCode = m_group.code}, [&] {
            return reportingAsStored(gConn, [this] { return openingTrialBalance(context(), m_group); });
        }))
        showWorkbook(std::move(*trial), "Trial Balance");
    else
        inform("No data for display", "Trial Balance");
}

void frmGpMeeting::lblMemInfo_Click()
{
    m_members->CommitDataEntry();
    book().post();
    showModal<frmGpMemInfo>(MemberStatusRequest{
        .groupCode = m_group.code,
        .gMtgNo = book().meeting().number,
        .memberCode = m_members->currentMember(),
        .gViewMode = book().isViewMode(),
        .Save_Click = [this](const std::function<void()>& alongside) { return book().post(alongside); },
        .RfrshGrdMem = [this] { RfrshGrdMem(); }});
}

void frmGpMeeting::RfrshGrdMem()
{
    book().reloadMembers();
    m_members->showMeeting();
    showFigures();
}

} // namespace vittaram
