#include "groups/screens/members_pane.h"

#include "groups/group_list.h"
#include "groups/member_changes.h"
#include "groups/screens/menu_items.h"
#include "ui/style.h"

namespace vittaram {

namespace {

constexpr int statusColumn = 2;
const QString memberTitle = QStringLiteral("Member Information");

} // namespace

MembersPane::MembersPane(const Host& host, const RegisterLists& lists, const GroupPane& group)
    : Pane(host)
    , m_group(group)
    , m_form(addInside<MemberForm>(Frame3, "memberForm", lists, group, memberList()))
{
    setLook(cmdSaveMember, Look::Primary);
    markWriting({cmdAddMember, cmdSaveMember});
    fillBox(Frame3, column(grow(m_form), row(chkMemStatus, stretch, cmdAddMember, cmdSaveMember)));
    setBody(Frame3);

    constexpr int hidden = PopUpItem::Hidden | PopUpItem::Writing;
    addPopUpItem(*this, mnuMember, {"mnuAddMem", "Add Member", PopUpItem::Writing, [this] { cmdAddMember_Click(); }});
    addPopUpItem(*this, mnuMember, {"mnuDelMem", "Delete Member", hidden, [this] { mnuDelMem_Click(); }});
    addPopUpItem(*this, mnuMember, {"mnuMoveMemUp", "Move up", hidden, [this] { moveMember(-1); }});
    addPopUpItem(*this, mnuMember, {"mnuMoveMemDown", "Move Down", hidden, [this] { moveMember(1); }});

    on(grdMember, &Grid::rowChosen, &MembersPane::grdMember_Click);
    on(grdMember, &Grid::menuRequested, [this](QPoint position) { desktop().showMenu(*mnuMember, position); });
    onChange(chkMemStatus, &MembersPane::RefreshGroupMemberGrid);
    onClick(cmdAddMember, &MembersPane::cmdAddMember_Click);
    onClick(cmdSaveMember, &MembersPane::cmdSaveMember_Click);
}

QLayout* MembersPane::memberList()
{
    grdMember->setColumns({{"Member Code", 70, [](const ListedMember& member) { return QString::number(member.code); }},
                           {"Member Name", 120, &ListedMember::name},
                           {"Status", 40, &ListedMember::status}});
    grdMember->setRowsHint(6);
    grdMember->setMinimumWidth(grdMember->sizeHint().width());
    grdMember->setCellColour([this](int row, int column) {
        const bool isActive = grdMember->records().at(row).status == statusCode(MemberStatus::Active);
        return isActive || column == statusColumn ? QColor() : QColor(168, 168, 168);
    });
    return column(grdMember);
}

void MembersPane::ClearMemberFields()
{
    grdMember->setRecords({});
    m_form->ClearMemberFields();
    cmdSaveMember->setEnabled(false);
}

void MembersPane::RefreshGroupMemberGrid()
{
    if (!m_group.gRegGroupCode())
        return;
    grdMember->setRecords(storedMembers());
    grdMember->setCurrentRow(CurMemberRow < grdMember->rowCount() ? CurMemberRow : 0);
    cmdSaveMember->setEnabled(false);
    grdMember_Click();
}

void MembersPane::catchUp()
{
    if (m_group.gRegGroupCode() && storedMembers() != grdMember->records())
        RefreshGroupMemberGrid();
}

std::vector<ListedMember> MembersPane::storedMembers() const
{
    const auto filter = chkMemStatus->isChecked() ? MemberStatusFilter::AllButRemoved : MemberStatusFilter::Active;
    return listMembers(context().gConn, m_group.gRegGroupCode().value(), filter);
}

void MembersPane::readBackOffice()
{
    if (!m_form->MemberEditMode())
        return;
    if (const std::optional<ColumnValues> member = loadMemberRecord(context().gConn, m_form->member().value()))
        m_form->showOffice((*member)["Designation_Code"].as<Office>());
}

void MembersPane::grdMember_Click()
{
    const std::optional<ListedMember> listed = grdMember->currentRecord();
    if (!listed)
        return;
    CurMemberRow = grdMember->currentRow();
    cmdSaveMember->setEnabled(false);

    Database& gConn = context().gConn;
    const MemberKey member{m_group.gRegGroupCode().value(), listed->code};
    const std::optional<ColumnValues> columns = loadMemberRecord(gConn, member);
    if (!columns)
        return m_form->ClearMemberFields();
    m_form->showMember(member, *columns, meetingStanding(gConn, member.groupCode).lastNo.has_value());
    cmdSaveMember->setEnabled(true);
}

void MembersPane::cmdAddMember_Click()
{
    const std::optional<int> groupCode = m_group.gRegGroupCode();
    if (!groupCode)
        return inform("Please select group", applicationTitle);
    const MeetingStanding meetings = meetingStanding(context().gConn, *groupCode);
    if (meetings.isOpen())
        return inform("Close the meeting to add new member", memberTitle);

    QDate joining = context().clock.today();
    if (meetings.lastDate.isValid())
        joining = meetings.lastDate;
    else if (m_group.formationPicker()->date().isValid())
        joining = m_group.formationPicker()->date();
    m_form->beginNewMember({*groupCode, nextMemberCode(context().gConn, *groupCode)}, joining);
    CurMemberRow = grdMember->rowCount();
    cmdSaveMember->setEnabled(true);
}

void MembersPane::cmdSaveMember_Click()
{
    if (!passes({{nullptr, m_form->member().has_value(), "Please select Group first"}}) || !m_form->passesChecks())
        return;
    saveGroupMember();
    RefreshGroupMemberGrid();
    Q_EMIT membersChanged();
}

void MembersPane::saveGroupMember()
{
    const MemberKey member = m_form->member().value();
    if (!m_form->MemberEditMode()) {
        insertMember(context(), member, m_group.area(), m_form->entered());
        say("Record Successfully Saved..");
    } else if (passes(updateMember(context().gConn, member, m_form->entered()))) {
        say("Record Successfully Modified..");
    }
}

void MembersPane::mnuDelMem_Click()
{
    if (m_form->memberName().isEmpty() || CurMemberRow >= grdMember->rowCount())
        return;
    Database& gConn = context().gConn;
    const ListedMember listed = grdMember->records().at(CurMemberRow);
    const MemberKey member{m_group.gRegGroupCode().value(), listed.code};
    if (meetingStanding(gConn, member.groupCode).isOpen())
        return inform("Close the meeting to delete the member", memberTitle);

    const RemovalObstacle obstacle = removalObstacle(gConn, member);
    if (obstacle == RemovalObstacle::OpenLoan) {
        showMessage({"Loan Pending", memberTitle, Icon::Critical});
        return;
    }
    if (obstacle == RemovalObstacle::Savings)
        inform("Balance available in Savings", memberTitle);
    else if (confirm("Are to sure to delete " + listed.name + "?", memberTitle, Icon::Information))
        removeMember(gConn, member);
    RefreshGroupMemberGrid();
    Q_EMIT membersChanged();
}

void MembersPane::moveMember(int direction)
{
    const std::optional<ListedMember> listed = grdMember->currentRecord();
    if (!listed)
        return;
    const int groupCode = m_group.gRegGroupCode().value();
    if (meetingStanding(context().gConn, groupCode).lastNo)
        return inform("Member sequence can't be changed if meeting exists.", "Member Sequence");
    if (direction < 0 ? listed->code <= 1 : listed->code >= grdMember->rowCount())
        return;

    exchangeMemberCodes(context().gConn, groupCode, listed->code, listed->code + direction);
    RefreshGroupMemberGrid();
    if (direction < 0)
        grdMember->setCurrentRow(std::max(CurMemberRow - 1, 0));
}

MemberCountsPane::MemberCountsPane(const Host& host)
    : Pane(host)
{
    setBody(box({},
                table({{numberedLabel(39, "Poverty Status :"), counter(45, "BPL", "LabelBPL", &MemberCounts::bpl),
                        counter(40, "APL", "LabelAPL", &MemberCounts::apl), stretch, stretch,
                        counter(51, "Members", "LabelTmember", &MemberCounts::total)},
                       {numberedLabel(46, "Soc Cat :"), counter(47, "SC", "LabelSOCSC", &MemberCounts::sc),
                        counter(48, "ST", "LabelSOCST", &MemberCounts::st),
                        counter(49, "OBC", "LabelSocObc", &MemberCounts::obc),
                        counter(69, "General", "LabelGeneral", &MemberCounts::general),
                        counter(50, "Others", "LabelOthers", &MemberCounts::others)}}),
                "Frame5"));
}

QLayout* MemberCountsPane::counter(int number, const QString& caption, const QString& name, int MemberCounts::*count)
{
    auto* figure = add<QLabel>(name);
    setLook(figure, Look::Value);
    figure->setAlignment(Qt::AlignCenter);
    figure->setFixedWidth(32);
    m_counters.emplace_back(figure, count);
    return row(stretch, numberedLabel(number, caption), figure);
}

void MemberCountsPane::showCounts(const MemberCounts& counts)
{
    for (const auto& [figure, count] : m_counters)
        figure->setText(counts.*count > 0 ? QString::number(counts.*count) : QString());
}

} // namespace vittaram
