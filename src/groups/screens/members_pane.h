#pragma once

#include "groups/screens/member_form.h"

#include <QMenu>

namespace vittaram {

/// The members of the group in the group pane: their list, one member's form, and the commands on them.
class MembersPane : public Pane
{
    Q_OBJECT

public:
    MembersPane(const Host& host, const RegisterLists& lists, const GroupPane& group);

    /// Empties the list and the form.
    void ClearMemberFields();
    /// Lists the members, and shows the one in the row that was shown last, or else the first.
    void RefreshGroupMemberGrid();
    /// The same, but only when the list is out of date, as it is once a status has been changed in a meeting.
    void catchUp();
    void forgetRow() { CurMemberRow = 0; }

    MemberForm& memberForm() const { return *m_form; }
    /// Shows the office that the books give the shown member, after her terms have changed.
    void readBackOffice();

Q_SIGNALS:
    /// A member has been added, changed or taken out.
    void membersChanged();

private:
    QLayout* memberList();
    std::vector<ListedMember> storedMembers() const;
    void grdMember_Click();
    void cmdAddMember_Click();
    void cmdSaveMember_Click();
    void saveGroupMember();
    void mnuDelMem_Click();
    void moveMember(int direction);

    const GroupPane& m_group;
    /// The row of the member in the form; for one who is being added, the row that she will take.
    int CurMemberRow = 0;

    RecordGrid<ListedMember>* const grdMember = add<RecordGrid<ListedMember>>("grdMember");
    QCheckBox* const chkMemStatus = add<QCheckBox>("chkMemStatus", "Show All");
    Button* const cmdAddMember = add<Button>("cmdAddMember", "Add &Member");
    Button* const cmdSaveMember = add<Button>("cmdSaveMember", "Sav&e Member");
    QMenu* const mnuMember = add<QMenu>("mnuMember", "Member");
    /// Made before the form, which is made inside it: moved there, everything on the form would be styled again.
    QGroupBox* const Frame3 = addBox(this, "Members", "Frame3");
    MemberForm* const m_form;
};

/// How the group's members divide by poverty and social category.
class MemberCountsPane : public Pane
{
public:
    explicit MemberCountsPane(const Host& host);

    void showCounts(const MemberCounts& counts);

private:
    QLayout* counter(int number, const QString& caption, const QString& name, int MemberCounts::*count);

    std::vector<std::pair<QLabel*, int MemberCounts::*>> m_counters;
};

} // namespace vittaram
