#pragma once

#include "groups/screens/register_services.h"
#include "ui/screen.h"

class QMenu;
class QTabWidget;

namespace vittaram {

class GroupListPane;
class GroupPane;
class MemberCountsPane;
class MembersPane;

/// The group register: the groups of an area, one group's record and members, and the way to its meetings.
class frmMasterGroup : public Screen
{
public:
    explicit frmMasterGroup(const Host& host, RegisterServices services = {});

    /// Lists the groups anew, and shows the one in the remembered row.
    void RefreshGroupGrid();
    /// Lists the groups anew, and shows this one, also if it is not listed.
    void RefreshGroupGridShowing(int groupCode);
    /// Lists the groups by name, and shows the current group.
    void zzRefreshGroupGrid();
    void MemberData();

private:
    void Form_Load() override;
    void makePanes();
    void makeMenu();
    void applyFieldSettings();

    void cmbVillage_Change();
    void clearPanes();
    void reloadList();
    /// Lists the groups last read that the name search lets through, and shows the remembered row.
    void narrowList();
    void clearGroupWithoutArea();
    void showRow(int row);
    void grdgroup_Click();
    void showGroup(int groupCode);

    void NewGroup();
    void cmdSave_Click();
    void cmdPost_Click();
    void cmdClose_Click();

    void showListMenu(QPoint position);
    void runMeetingCommand(const RegisterServices::MeetingCommand& command);
    void mnuDelGroup_Click();
    void mnuSetDefault_Click();
    void mnuFindGroup_Click();

    const RegisterServices m_services;
    /// The row that the next refresh shows, if the list has it.
    int mGroupListRow = 0;
    QString gFindGroupName;
    /// The group that the name search last read into the panes while its box is open; none on its first key.
    std::optional<int> m_searchShown;

    GroupListPane* m_list = nullptr;
    GroupPane* m_group = nullptr;
    MembersPane* m_members = nullptr;
    QTabWidget* SSTab2 = nullptr;
    MemberCountsPane* m_counts = nullptr;

    Button* const cmdPost = add<Button>("cmdPost", "&Change Post");
    Button* const cmdAdd = add<Button>("cmdAdd", "&Add Group");
    Button* const cmdSave = add<Button>("cmdSave", "&Save Group");
    Button* const cmdClose = add<Button>("cmdClose", "&Close");

    QMenu* mnuMtg = nullptr;
    QAction* mnuMtgGen = nullptr;
    QAction* mnuMtgReOpen = nullptr;
    QAction* mnuMtgClose = nullptr;
    QAction* mnuMtgEnter = nullptr;
};

} // namespace vittaram
