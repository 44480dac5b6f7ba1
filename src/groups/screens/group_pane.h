#pragma once

#include "groups/screens/activity_pane.h"
#include "groups/screens/book_keeping_panes.h"
#include "groups/screens/group_bank_panes.h"
#include "groups/screens/group_details_pane.h"
#include "groups/screens/schedule_pane.h"

namespace vittaram {

/// One group's record: a stored group, one that is being added, or none.
class GroupPane : public RecordPane
{
public:
    GroupPane(const Host& host, const RegisterLists& lists);

    void showGroup(const GroupRecord& group);
    /// Leaves the pane without a group and without an area.
    void ResetGroupPane();
    /// The same, with every mode and composition on offer.
    void ClearGroupFields();
    /// Leaves the funding grid a single empty row, which a group without agencies then keeps.
    void emptyFundings() { m_details->fundings().emptyFundingAgencyGrid(); }
    /// Prepares the pane for a group that is about to be given its village.
    void NewGroup();
    void setVillageOfNewGroup(const AreaPath& village);
    void showVillageContact(const QString& contact) { m_details->showVillageContact(contact); }

    /// None unless a stored group is shown.
    std::optional<int> gRegGroupCode() const { return m_shown.code; }
    const AreaPath& area() const { return m_shown.area; }
    QString name() const { return GrName->text(); }
    QString composition() const { return cmbComposition->text(); }
    DatePicker* formationPicker() const { return formDTPicker; }
    GroupBankPane& bank() const { return *m_bank; }

    /// The compulsory saving cannot change in the middle of a meeting.
    bool passesOpenMeetingCheck() const;
    bool passesChecks() const;
    GroupRecord entered() const;

    /// Takes back a composition that the group's members contradict.
    void cmbComposition_Change();

private:
    QLayout* mainFields();
    void fillClientLists(const Choices& modes, const Choices& compositions);
    void showColumns(const GroupRecord& group);
    bool changesSavingOfOpenMeeting() const;

    void showRevivalDate();
    bool formDTPicker_Validate();
    bool GrRevDTPicker_Validate();
    void TextCompSaving_Validate();

    GroupRecord m_shown;
    /// What the controls gave before the user touched them.
    ColumnValues mLoadedSettings;
    QString mPrevComposition;

    TextBox* const GrName = add<TextBox>("GrName", latinNameKeys(true));
    QCheckBox* const chkGrp = add<QCheckBox>("chkGrp", "Active");
    QLabel* const lblGrName_H = add<QLabel>("lblGrName_H");
    TextBox* const txtGrName_H = add<TextBox>("txtGrName_H");
    TextBox* const txtSHGCode = add<TextBox>("txtSHGCode");
    TextBox* const txtRegistration = add<TextBox>("txtRegistration");
    PickList* const cmbGpType = add<PickList>("cmbGpType");
    PickList* const cmbComposition = add<PickList>("cmbComposition");
    PickList* const cmbMode = add<PickList>("cmbMode");
    PickList* const cmbPromotedBy = add<PickList>("cmbPromotedBy");
    DatePicker* const formDTPicker = add<DatePicker>("formDTPicker");
    QLabel* const Label7 = add<QLabel>("Label7", "Revival Date");
    DatePicker* const GrRevDTPicker = add<DatePicker>("GrRevDTPicker");
    AmountBox* const TextCompSaving =
        add<AmountBox>("TextCompSaving", KeyFilter::figure(figureRule("tblMstGp", "MnthCompSaving")));
    AmountBox* const txtIntrstRate =
        add<AmountBox>("txtIntrstRate", KeyFilter::figure(figureRule("tblMstGp", "InterestRate")));

    SchedulePane* const m_schedule = add<SchedulePane>("schedule");
    // The panes below are made on their pages, which spares the styling of everything on them a second time.
    QTabWidget* const SSTab1 = add<QTabWidget>("SSTab1");
    GroupBankPane* const m_bank;
    BookKeepingPane* const m_books = addInside<BookKeepingPane>(addTab(SSTab1, "Book Keeping"), "books");
    CashCreditPane* const m_cashCredit =
        addInside<CashCreditPane>(addTab(SSTab1, "Bank CC Limit"), "cashCredit", formDTPicker);
    ActivityPane* const m_activities;
    GroupDetailsPane* const m_details;
};

} // namespace vittaram
