#include "groups/screens/group_register_screen.h"

#include "groups/screens/group_list_pane.h"
#include "groups/screens/members_pane.h"
#include "groups/screens/menu_items.h"
#include "groups/screens/post_history_screen.h"
#include "groups/screens/register_dialogs.h"
#include "ui/leave_checks.h"
#include "ui/style.h"
#include "workarea/saved_selection.h"

namespace vittaram {

frmMasterGroup::frmMasterGroup(const Host& host, RegisterServices services)
    : Screen(host, "frmMasterGroup", "Group Information")
    , m_services(std::move(services))
{
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    SSTab2 = add<QTabWidget>("SSTab2");
    makePanes();
    makeMenu();
    cmdPost->hide();
    setLook(cmdSave, Look::Primary);
    markWriting({cmdPost, cmdAdd, cmdSave});
    // Not the cancel button: Close asks nothing, so a stray Escape must not throw a half-typed member away.
    LeaveChecks::exempt(cmdClose);

    // Room for the wider page, so that nothing moves when the user turns to it.
    SSTab2->setMinimumWidth(706);
    setBody(
        row(grow(column(grow(m_list), m_counts)), column(grow(SSTab2), buttons(cmdPost, cmdAdd, cmdSave, cmdClose))));
    // Narrow margins leave the list of groups as much of a small display as can be.
    layout()->setContentsMargins(6, 8, 6, 8);
    for (int page = 0; page < SSTab2->count(); ++page)
        SSTab2->widget(page)->layout()->setContentsMargins(4, 8, 4, 6);

    on(m_list, &GroupListPane::areaChanged, &frmMasterGroup::cmbVillage_Change);
    on(m_list, &GroupListPane::listingChanged, &frmMasterGroup::RefreshGroupGrid);
    on(&m_list->grid(), &Grid::rowChosen, &frmMasterGroup::grdgroup_Click);
    // The meeting commands act on the group of the current row, which is the one right-clicked.
    m_list->grid().setRightClickChoosesRow(true);
    on(&m_list->grid(), &Grid::menuRequested, &frmMasterGroup::showListMenu);
    on(m_members, &MembersPane::membersChanged, &frmMasterGroup::MemberData);
    onClick(cmdPost, &frmMasterGroup::cmdPost_Click);
    onClick(cmdAdd, &frmMasterGroup::NewGroup);
    onClick(cmdSave, &frmMasterGroup::cmdSave_Click);
    onClick(cmdClose, &frmMasterGroup::cmdClose_Click);
    onShortcut(Qt::CTRL | Qt::Key_F, &frmMasterGroup::mnuFindGroup_Click);
}

void frmMasterGroup::makePanes()
{
    const RegisterLists lists(context());
    m_list = add<GroupListPane>("groupList");
    // Made on their pages, which spares the styling of everything on them a second time.
    QWidget* groupPage = addTab(SSTab2, "Group Information");
    m_group = addInside<GroupPane>(groupPage, "groupPane", lists);
    fillPage(groupPage, m_group);
    QWidget* memberPage = addTab(SSTab2, "Member Information");
    m_members = addInside<MembersPane>(memberPage, "membersPane", lists, *m_group);
    fillPage(memberPage, m_members);
    m_counts = add<MemberCountsPane>("memberCounts");
}

void frmMasterGroup::makeMenu()
{
    using enum PopUpItem::Flag;
    mnuMtg = add<QMenu>("mnuMtg", "Meeting");
    const auto item = [this](const PopUpItem& described) { return addPopUpItem(*this, mnuMtg, described); };
    const auto meeting = [this](const RegisterServices::MeetingCommand& command) {
        return [this, &command] { runMeetingCommand(command); };
    };
    mnuMtgGen = item({"mnuMtgGen", "Generate Meeting", Writing, meeting(m_services.mnuMtgGen_Click)});
    mnuMtgReOpen = item({"mnuMtgReOpen", "Reopen Meeting", Writing, meeting(m_services.mnuMtgReOpen_Click)});
    mnuMtgClose = item({"mnuMtgClose", "Close Meeting", Writing, meeting(m_services.mnuMtgClose_Click)});
    item({"mnuMtgView", "View Meeting", Hidden});
    mnuMtgEnter = item({"mnuMtgEnter", "Enter Data", Plain, meeting(m_services.mnuMtgEnter_Click)});
    item({"mnuAddGroup", "Add Group", Hidden, [this] { NewGroup(); }});
    item({"mnuDelGroup", "Delete Group", Hidden | Writing, [this] { mnuDelGroup_Click(); }});
    item({"mnuSetDefault", "Set Default", Writing, [this] { mnuSetDefault_Click(); }});
    item({"mnuFindGroup", "Find Group (Ctrl+F)", Plain, [this] { mnuFindGroup_Click(); }});
}

void frmMasterGroup::Form_Load()
{
    applyFieldSettings();
    const SavedSelection selection = savedSelection(context()).value_or(SavedSelection());
    m_list->loadAreas(selection.codes);
    m_group->showVillageContact(villageContact(context().gConn, m_list->area()));
    context().gGroupCode.reset();
    context().gGroupName.clear();
    reloadList();
    showRow(m_list->rowOf(selection.groupCode));
    focusOn(&m_list->grid());
}

void frmMasterGroup::applyFieldSettings()
{
    for (const ControlVisibility& visibility : registerVisibilities(context())) {
        if (QWidget* control = findControl(visibility.control))
            control->setVisible(visibility.shown);
    }
}

void frmMasterGroup::RefreshGroupGrid()
{
    reloadList();
    showRow(mGroupListRow);
}

void frmMasterGroup::RefreshGroupGridShowing(int groupCode)
{
    reloadList();
    m_list->grid().setCurrentRow(m_list->rowOf(groupCode));
    showGroup(groupCode);
}

void frmMasterGroup::zzRefreshGroupGrid()
{
    clearPanes();
    m_list->reloadByName(gFindGroupName);
    showRow(m_list->rowOf(context().gGroupCode));
}

void frmMasterGroup::MemberData()
{
    const std::optional<int> groupCode = m_group->gRegGroupCode();
    m_counts->showCounts(groupCode ? countMembers(context(), *groupCode) : MemberCounts());
}

void frmMasterGroup::cmbVillage_Change()
{
    mGroupListRow = 0;
    m_members->forgetRow();
    m_group->showVillageContact(villageContact(context().gConn, m_list->area()));
    RefreshGroupGrid();
}

void frmMasterGroup::clearPanes()
{
    cmdSave->setEnabled(false);
    m_group->ResetGroupPane();
    m_members->ClearMemberFields();
    MemberData();
}

void frmMasterGroup::reloadList()
{
    clearPanes();
    m_group->emptyFundings();
    m_list->reload(gFindGroupName);
    clearGroupWithoutArea();
}

void frmMasterGroup::narrowList()
{
    m_list->narrow(gFindGroupName);
    // Nothing can change the panes while the search's box is open, so a key that leaves the group that the one before
    // read at the row shown keeps them as they are: read and drawn again, they were most of a key's time.
    RecordGrid<ListedGroup>& grid = m_list->grid();
    const int row = mGroupListRow >= 0 && mGroupListRow < grid.rowCount() ? mGroupListRow : 0;
    const std::optional<int> atRow = row < grid.rowCount() ? std::optional(grid.records().at(row).code) : std::nullopt;
    if (m_searchShown && atRow == m_searchShown && m_list->hasArea()) {
        grid.setCurrentRow(row);
        return;
    }
    clearPanes();
    m_group->emptyFundings();
    clearGroupWithoutArea();
    showRow(mGroupListRow);
    m_searchShown = m_group->gRegGroupCode();
}

void frmMasterGroup::clearGroupWithoutArea()
{
    if (!m_list->hasArea()) {
        m_group->ClearGroupFields();
        cmdSave->setEnabled(true);
    }
}

/// The first row stands in for one that the list does not have.
void frmMasterGroup::showRow(int row)
{
    Grid& grid = m_list->grid();
    grid.setCurrentRow(row >= 0 && row < grid.rowCount() ? row : 0);
    grdgroup_Click();
}

void frmMasterGroup::grdgroup_Click()
{
    if (const std::optional<ListedGroup> group = m_list->grid().currentRecord())
        showGroup(group->code);
}

void frmMasterGroup::showGroup(int groupCode)
{
    clearPanes();
    const std::optional<GroupRecord> group = loadGroupRecord(context().gConn, groupCode);
    if (!group)
        return;
    m_group->showGroup(*group);
    context().gGroupCode = groupCode;
    context().gGroupName = m_group->name();
    m_members->RefreshGroupMemberGrid();
    MemberData();
    cmdSave->setEnabled(true);
}

void frmMasterGroup::NewGroup()
{
    clearPanes();
    m_group->NewGroup();
    mGroupListRow = m_list->grid().rowCount();

    const std::optional<AreaPath> village = showModal<frmMasterGroupSel>(m_list->area())->village();
    if (!village)
        return RefreshGroupGrid();
    m_group->setVillageOfNewGroup(*village);
    cmdSave->setEnabled(true);
}

void frmMasterGroup::cmdSave_Click()
{
    const bool gNewGroup = !m_group->gRegGroupCode();
    if (!m_group->passesOpenMeetingCheck())
        return;
    const bool hasVillage = m_list->cmbVillage()->hasChoice() && (!gNewGroup || isCompleteArea(m_group->area()));
    if (!passes({{m_list->cmbVillage(), hasVillage, "Please Select Village "}}) || !m_group->passesChecks())
        return;

    const auto outcome = saveGroupRecord(context(), m_group->entered());
    if (const auto* refusal = std::get_if<Refusal>(&outcome))
        return say(refusal->message);
    const auto& [groupCode, gChangedFields] = std::get<SavedGroup>(outcome);
    if (!gChangedFields.isEmpty())
        inform("Changes made in " + gChangedFields, "Save Record");
    say(gNewGroup ? "Record Saved Successfully" : "Record Modified Successfully");
    reloadList();
    // Its row may have changed: a search has ended, or the list is ordered by what was edited.
    if (!gNewGroup)
        mGroupListRow = m_list->rowOf(groupCode);
    showRow(mGroupListRow);
}

void frmMasterGroup::cmdPost_Click()
{
    MemberForm& member = m_members->memberForm();
    if (!m_group->gRegGroupCode() || member.memberName().isEmpty())
        return;
    context().gGroupCode = m_group->gRegGroupCode();
    context().gGroupName = m_group->name();
    showModal<frmPostHis>(PostHistoryLink{.showPost = [&member](const QString& post) { member.showPostCaption(post); },
                                          .readBackOffice = [this] { m_members->readBackOffice(); }});
}

void frmMasterGroup::cmdClose_Click()
{
    close();
    if (context().gAfterLogin && m_services.showGroupSelection)
        m_services.showGroupSelection();
}

void frmMasterGroup::showListMenu(QPoint position)
{
    const std::optional<ListedGroup> group = m_list->grid().currentRecord();
    const MeetingStanding meetings = group ? m_list->standingOf(*group) : MeetingStanding();
    mnuMtgGen->setVisible(group && !meetings.isOpen());
    mnuMtgReOpen->setVisible(group && !meetings.isOpen() && !meetings.Flag_Open.isEmpty());
    mnuMtgClose->setVisible(meetings.isOpen());
    mnuMtgEnter->setVisible(meetings.isOpen());

    desktop().showMenu(*mnuMtg, position);
    if (m_services.subRefreshStatus)
        m_services.subRefreshStatus();
}

void frmMasterGroup::runMeetingCommand(const RegisterServices::MeetingCommand& command)
{
    const std::optional<ListedGroup> group = m_list->grid().currentRecord();
    if (!group || !command)
        return;
    command(*this, *group);
    m_members->catchUp();
}

void frmMasterGroup::mnuDelGroup_Click()
{
    const std::optional<ListedGroup> group = m_list->grid().currentRecord();
    if (!group || !m_group->gRegGroupCode()
        || !confirm("Are you sure to delete Group:" + group->name, "Group Deletion", Icon::None))
        return;
    deleteGroup(context().gConn, group->code);
    context().gGroupCode.reset();
    context().gGroupName.clear();
    RefreshGroupGrid();
}

void frmMasterGroup::mnuSetDefault_Click()
{
    // The status bar follows when the menu closes.
    if (const std::optional<ListedGroup> group = m_list->grid().currentRecord())
        setDefaultGroup(context(), *group);
}

void frmMasterGroup::mnuFindGroup_Click()
{
    // Read once, so that each key narrows the list in memory: typing never waits for the books.
    m_list->readGroups();
    m_searchShown.reset();
    showModal<frmFindGroup>(&m_list->grid(), [this](const QString& text) {
        gFindGroupName = text;
        narrowList();
    });
    m_searchShown.reset();
    gFindGroupName.clear();
}

} // namespace vittaram
