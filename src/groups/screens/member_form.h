#pragma once

#include "groups/screens/group_pane.h"
#include "groups/screens/member_cover_panes.h"

namespace vittaram {

/// One member's record: a stored member of the group in the group pane, one that is being added, or none.
class MemberForm : public RecordPane
{
public:
    /// The list of members takes the corner beside the names.
    MemberForm(const Host& host, const RegisterLists& lists, const GroupPane& group, QLayout* memberList);

    void ClearMemberFields();
    void showMember(MemberKey member, ColumnValues columns, bool groupHasMet);
    void beginNewMember(MemberKey member, QDate joining);

    /// For a member who is being added, the code that she will get.
    std::optional<MemberKey> member() const { return m_member; }
    /// Whether the member is a stored one.
    bool MemberEditMode() const { return m_isStored; }
    QString memberName() const { return txtMemberName->text(); }

    void showOffice(Office office);
    void showPostCaption(const QString& caption) { txtPost->setText(caption); }

    bool passesChecks();
    ColumnValues entered() const;

private:
    void fillLists(const RegisterLists& lists);
    QLayout* nameFields();
    QLayout* detailFields();
    /// The label of a box that must be filled in, except where members come from the household survey.
    QLabel* askedOfAllButSurveys(int number, const QString& text) const;
    void describeFields();
    void connectHandlers();

    void showColumns(std::optional<MemberKey> member, const ColumnValues& columns);
    void showSocialCategory(const Value& code);
    void showDependentFields();
    void showOfficeCaptions();
    void setSurveyedFieldsEnabled(bool enabled);
    bool needsBplNumber() const;
    bool isTribal() const;
    void FillHouseholdCombo();
    void cmbHHMember_Change();

    bool cmbDesignation1_Validate() const;
    void cmbGender_Validate();
    bool txtDtJoinM_Validate() const;
    void txtAadhaarNo_LostFocus() const;

    bool passesOpening(const Check& check, const QString& title = "Message", Icon icon = Icon::Information) const;
    bool passesNameCheck();
    bool passesAgeChecks() const;

    const GroupPane& m_group;
    std::optional<MemberKey> m_member;
    bool m_isStored = false;

    QLabel* const lblSeq = add<QLabel>("lblSeq");
    TextBox* const txtMemberName = add<TextBox>("txtMemberName", latinNameKeys(false));
    PickList* const cmbHHMember = add<PickList>("cmbHHMember");
    QLabel* const lblMemName_H = add<QLabel>("lblMemName_H");
    TextBox* const txtMemName_H = add<TextBox>("txtMemName_H");
    TextBox* const txtFatherName = add<TextBox>("txtFatherName", latinNameKeys(false));
    PickList* const cmbGender = add<PickList>("cmbGender");
    TextBox* const txtmobile = add<TextBox>("txtmobile", KeyFilter::digits());
    PickList* const cmbDesignation1 = add<PickList>("cmbDesignation1");
    FixedList* const cmbDesignation =
        add<FixedList>("cmbDesignation", QStringList{"President", "Secretary", "Treasurer", "Member"});
    QLabel* const txtPost = add<QLabel>("txtPost");

    DatePicker* const txtDtJoinM = add<DatePicker>("txtDtJoinM");
    PickList* const cmbStatus = add<PickList>("cmbStatus");
    QLabel* const lblLeavingDate = add<QLabel>("lblLeavingDate", "Leaving Dt.");
    DatePicker* const txtDtLeavingM = add<DatePicker>("txtDtLeavingM");
    PickList* const cmbDOBAv = add<PickList>("cmbDOBAv");
    QLabel* const lblDOB = add<QLabel>("lblDOB", "DOB");
    DatePicker* const dtpDOB = add<DatePicker>("dtpDOB");
    QLabel* const lblAge = add<QLabel>("lblAge", "Age");
    TextBox* const txtAge = add<TextBox>("txtAge", KeyFilter::digits());
    QLabel* const lblAsOn = add<QLabel>("lblAsOn", "As On");
    DatePicker* const dtpAgeAsOn = add<DatePicker>("dtpAgeAsOn");

    PickList* const cmbEdu = add<PickList>("cmbEdu");
    PickList* const cmbMaritalStatus = add<PickList>("cmbMaritalStatus");
    PickList* const cmbOccupation = add<PickList>("cmbOccupation");
    PickList* const cmbAssociation = add<PickList>("cmbAssociation");
    PickList* const cmbSocialCat = add<PickList>("cmbSocialCat");
    PickList* const cmbMinority = add<PickList>("cmbMinority");
    QLabel* const Label56 = add<QLabel>("Label56", "PTG");
    PickList* const cmbPTG = add<PickList>("cmbPTG");
    PickList* const cmbWellbeing = add<PickList>("cmbWellbeing");
    PickList* const cmbBPL = add<PickList>("cmbBPL");
    QLabel* const lblBPLNo = add<QLabel>("lblBPLNo");
    TextBox* const txtBPLNo = add<TextBox>("txtBPLNo", KeyFilter::digits());
    TextBox* const txtAadhaarNo = add<TextBox>("txtAadhaarNo", KeyFilter::digits());
    TextBox* const txtMnregaNo =
        add<TextBox>("txtMnregaNo", KeyFilter{[](QChar key) { return key < u'!' || key > u'.'; }});
    TextBox* const txtHousehold = add<TextBox>("txtHousehold", KeyFilter::digits());
    TextBox* const txtHead = add<TextBox>("txtHead", latinNameKeys(false));
    TextBox* const txtHeadDesc = add<TextBox>("txtHeadDesc", KeyFilter::digits());
    PickList* const cmbDisability = add<PickList>("cmbDisability");
    PickList* const cmbDisabType = add<PickList>("cmbDisabType");
    TextBox* const txtDisabilityPer = add<TextBox>("txtDisabilityPer");

    MemberBankPane* const m_bank;
    MemberInsurancePane* const m_insurance = add<MemberInsurancePane>("memberInsurance");
};

} // namespace vittaram
