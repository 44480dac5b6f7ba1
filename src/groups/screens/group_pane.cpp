#include "groups/screens/group_pane.h"

#include "core/numbers.h"
#include "groups/group_list.h"
#include "groups/member_record.h"

#include <algorithm>

namespace vittaram {

namespace {

const Choice newMode{"New", "New"};
const Choice revivedMode{"Old-Revived", "Old-Revived"};
const Choices allModes{newMode, {"Old-Active", "Old-Active"}, revivedMode};

const Choice female{"2", "Female"};
const Choices allCompositions{{"1", "Male"}, female, {"3", "Mixed"}};

/// Imported groups use these columns for what their names say, or send no mode or one of their own, so they are written
/// only when the user changes them.
constexpr std::array borrowedColumns{"RevivalBy", "RevivalScheme", "RevivalFundingAgency", "Mode"};

/// The client that keeps its groups online cannot change these dates, whose pickers show today where the online system
/// sent none, so for that client they too are written only when the user changes them.
constexpr std::array datesSentOnline{"Group_RevivalDt", "AccOp_Date"};

} // namespace

GroupPane::GroupPane(const Host& host, const RegisterLists& lists)
    : RecordPane(host)
    , m_bank(addInside<GroupBankPane>(addTab(SSTab1, "Bank Information"), "bank", lists, formDTPicker,
                                      [this](const BankAccountKey& account) {
                                          return isOtherGroupsAccount(context().gConn, account, m_shown.code, name());
                                      }))
    , m_activities(addInside<ActivityPane>(addTab(SSTab1, "Activity"), "activities", lists))
    , m_details(addInside<GroupDetailsPane>(addTab(SSTab1, "Other Details"), "details", lists, formDTPicker))
{
    lblGrName_H->setText(lists.secondNameCaption);
    cmbGpType->fill({{"G", "General"}, {"E", "Eder"}, {"P", "PWD"}});
    FillDataCombo(cmbPromotedBy, lists.promoters);
    cmbPromotedBy->setCanBeEmpty();
    formDTPicker->setCanBeEmpty();
    GrRevDTPicker->setCanBeEmpty();
    setLimits("tblMstGp", {{GrName, "Group_Name"},
                           {txtSHGCode, "SHGCode"},
                           {TextCompSaving, "MnthCompSaving"},
                           {txtIntrstRate, "InterestRate"}});
    for (TextBox* amount : {TextCompSaving, txtIntrstRate})
        amount->setAlignment(alignAmount | Qt::AlignVCenter);
    keepPlaceWhenHidden({Label7, GrRevDTPicker});

    const auto tabOf = [SSTab1 = SSTab1](QWidget* pane) { return SSTab1->indexOf(pane->parentWidget()); };
    for (QWidget* pane : std::initializer_list<QWidget*>{m_bank, m_books, m_cashCredit, m_activities, m_details})
        fillPage(pane->parentWidget(), pane);
    SSTab1->setTabVisible(tabOf(m_cashCredit), surveysHouseholds(context()));
    markRequiredTab(SSTab1, tabOf(m_activities));
    setBody(column(box("Group", mainFields(), "Frame2"), grow(SSTab1)));

    RecordField active = tickField("Status", chkGrp);
    active.show = [this](const Value& status) { chkGrp->setChecked(status.toText() != "0"); };
    addFields({textField("Group_Name", GrName), active, textField("Group_Name_H", txtGrName_H),
               textField("SHGCode", txtSHGCode), textField("RegistrationNo", txtRegistration),
               codeField("RevivalBy", cmbGpType), codeField("GroupType_code", cmbComposition, allCompositions),
               codeField("Mode", cmbMode, allModes), lookupField("PromotedBy", cmbPromotedBy),
               dateField("Group_FormationDt", formDTPicker), dateField("Group_RevivalDt", GrRevDTPicker),
               amountField("MnthCompSaving", TextCompSaving), rateField("InterestRate", txtIntrstRate)});
    addParts({m_schedule, m_bank, m_books, m_cashCredit, m_activities, m_details});

    on(cmbMode, &PickList::picked, [this] {
        GrRevDTPicker->setDate(context().clock.today());
        showRevivalDate();
    });
    onFocus(cmbComposition, [this] { mPrevComposition = composition(); });
    onLeave(formDTPicker, &GroupPane::formDTPicker_Validate);
    onLeave(GrRevDTPicker, &GroupPane::GrRevDTPicker_Validate);
    onLeave(TextCompSaving, &GroupPane::TextCompSaving_Validate);
    DisableGroupFields(context(), {GrName, chkGrp, txtGrName_H, txtSHGCode, txtRegistration, cmbGpType, cmbComposition,
                                   cmbMode, cmbPromotedBy, formDTPicker, GrRevDTPicker, TextCompSaving, txtIntrstRate});
}

QLayout* GroupPane::mainFields()
{
    QGridLayout* fields = form({{numberedRequiredLabel(0, "Name"), row(grow(GrName), chkGrp)},
                                {lblGrName_H, txtGrName_H},
                                {numberedLabel(62, "SHG Code"), txtSHGCode},
                                {numberedLabel(64, "Registration No."), txtRegistration},
                                {numberedRequiredLabel(4, "Composition"), cmbComposition},
                                {numberedLabel(76, "Type Of SHG"), cmbGpType},
                                {numberedRequiredLabel(3, "Mode"), cmbMode},
                                {numberedLabel(6, "Promoted By"), cmbPromotedBy},
                                {numberedRequiredLabel(7, "Formation Date"), formDTPicker},
                                {Label7, GrRevDTPicker},
                                {numberedRequiredLabel(8, "Comp. Saving"), TextCompSaving},
                                {numberedLabel(63, "Monthly Inter- loaning Rate(%)"), txtIntrstRate}},
                               2);
    fields->setColumnStretch(1, 3);
    fields->setColumnStretch(4, 2);
    const int lastLine = fields->rowCount();
    fields->addWidget(numberedRequiredLabel(5, "Mtg. Freq."), lastLine, 0);
    fields->addWidget(m_schedule, lastLine, 1, 1, -1);
    return fields;
}

void GroupPane::showGroup(const GroupRecord& group)
{
    ResetGroupPane();
    GroupRecord shown = group;
    shown.columns.set("Micro_Investment_plans", group.columns.flag("Micro_Investment_plans"));
    if (!group.columns["Group_RevivalDt"].toDate().isValid())
        shown.columns.set("Group_RevivalDt", context().clock.today());

    m_books->FillSelAccountantName(group.area);
    showColumns(shown);
    m_schedule->setDayEditable(false);
    m_bank->setAccountFixed(group.columns.flag("Bank_Acc"));
    txtRegistration->setEnabled(false);
    lockBoxes(this, false);
}

void GroupPane::ResetGroupPane()
{
    const bool onlyWomen = !keepsGroupsOnline(context());
    fillClientLists(surveysHouseholds(context()) ? Choices{newMode, revivedMode} : allModes,
                    onlyWomen ? Choices{female} : allCompositions);

    const QDate today = context().clock.today();
    showColumns({.columns = {{"GroupType_code", onlyWomen ? female.code : QString()},
                             {"Group_FormationDt", today},
                             {"Group_RevivalDt", today},
                             {"Training_Date", today},
                             {"Bank_Acc", true},
                             {"MeetingFrequency", "W"}}});
    lockBoxes(this, true);
}

void GroupPane::ClearGroupFields()
{
    ResetGroupPane();
    fillClientLists(allModes, allCompositions);
}

void GroupPane::NewGroup()
{
    ResetGroupPane();
    lockBoxes(this, false);
    m_schedule->setDayEditable(true);
    m_bank->setAccountFixed(false);
    txtRegistration->setEnabled(true);
    focusOn(GrName);
}

void GroupPane::setVillageOfNewGroup(const AreaPath& village)
{
    m_shown.area = village;
    m_books->FillSelAccountantName(village);
}

void GroupPane::fillClientLists(const Choices& modes, const Choices& compositions)
{
    cmbMode->fill(modes);
    cmbComposition->fill(compositions);
}

void GroupPane::showColumns(const GroupRecord& group)
{
    m_shown = group;
    showRecord(group.columns);
    m_details->fundings().RefreshFundingAgencyGrid(group.fundings);
    showRevivalDate();
    enterInto(mLoadedSettings);
    mPrevComposition = composition();
}

bool GroupPane::passesOpenMeetingCheck() const
{
    const bool bothSave = mLoadedSettings.flag("MnthCompSaving") && leadingNumber(TextCompSaving->text()) != 0;
    return passes(
        {{nullptr, !(bothSave && changesSavingOfOpenMeeting()), "Close the meeting to change compulsary saving"}},
        "Save Group");
}

bool GroupPane::passesChecks() const
{
    const QDate formed = formDTPicker->date();
    const QDate revived = GrRevDTPicker->date();
    const bool rateIsSound = txtIntrstRate->text().isEmpty() || isNumber(txtIntrstRate->text());
    const auto sent = [this](const Check& check) { return unlessSentOnline(context(), check); };
    return passesMarking(sent({GrName, !GrName->isBlank(), "Please Select Group Name "}))
           && passesMarking(sent({cmbComposition, cmbComposition->hasChoice(), "Please Select Composition "}))
           && passesMarking(sent({TextCompSaving, leadingNumber(TextCompSaving->text()) != 0,
                                  "Please enter Compulsary Savings for the group "}))
           && passesMarking(sent({cmbMode, cmbMode->hasChoice(), "Please Select Mode "}))
           && passes({sent({formDTPicker, formed.isValid(), "Please select group formation date"}),
                      sent({formDTPicker, !revived.isValid() || formed <= revived,
                            "Group Formation Date cannot be greater than revival date"})})
           && m_cashCredit->passesChecks() && m_bank->passesChecks() && m_activities->passesChecks()
           && m_books->passesChecks() && m_schedule->passesChecks()
           && passes({{txtIntrstRate, rateIsSound, notANumber}}, applicationTitle, Icon::None)
           && m_details->fundings().passesChecks();
}

GroupRecord GroupPane::entered() const
{
    GroupRecord group{m_shown.code, m_shown.area, {}, m_details->fundings().entered()};
    enterInto(group.columns);
    const auto keepUnchanged = [&](const char* column) {
        if (group.columns[column] == mLoadedSettings[column])
            group.columns.remove(column);
    };
    std::ranges::for_each(borrowedColumns, keepUnchanged);
    if (keepsGroupsOnline(context()))
        std::ranges::for_each(datesSentOnline, keepUnchanged);
    return group;
}

bool GroupPane::changesSavingOfOpenMeeting() const
{
    return m_shown.code
           && Money::fromText(TextCompSaving->text()) != mLoadedSettings["MnthCompSaving"].toStoredAmount().amount
           && meetingStanding(context().gConn, *m_shown.code).isOpen();
}

void GroupPane::showRevivalDate()
{
    const bool isRevived = cmbMode->code() == revivedMode.code;
    Label7->setVisible(isRevived);
    GrRevDTPicker->setVisible(isRevived && !keepsGroupsOnline(context()));
}

bool GroupPane::formDTPicker_Validate()
{
    const QDate formed = formDTPicker->date();
    const QDate revived = GrRevDTPicker->date();
    if (cmbMode->code() == revivedMode.code && revived.isValid() && revived <= formed) {
        say("Please ensure that the date of Formation is prior to the date of Revival");
        return false;
    }
    if (formed > context().clock.today())
        say(GroupDateRule{"Formation"}.tooLate() + pleaseVerify);
    return true;
}

bool GroupPane::GrRevDTPicker_Validate()
{
    const QDate revived = GrRevDTPicker->date();
    return !revived.isValid()
           || passes({{GrRevDTPicker, revived > formDTPicker->date(), GroupDateRule{"Revival"}.tooEarly()},
                      {GrRevDTPicker, revived <= context().clock.today(),
                       GroupDateRule{"revivial"}.tooLate() + pleaseVerify}},
                     applicationTitle, Icon::None);
}

void GroupPane::TextCompSaving_Validate()
{
    if (!changesSavingOfOpenMeeting())
        return;
    inform("Close the meeting to change Compulsary Saving", "Group");
    TextCompSaving->setText(m_shown.columns.text("MnthCompSaving"));
}

void GroupPane::cmbComposition_Change()
{
    const QString chosen = composition();
    if (!m_shown.code || chosen == mPrevComposition || (chosen != "Male" && chosen != "Female"))
        return;
    if (hasMemberOfGender(context().gConn, *m_shown.code,
                          chosen == "Male" ? MemberGender::Female : MemberGender::Male)) {
        say("Sorry : You cannot choose " + chosen + " for this group - based on member gender profile");
        cmbComposition->setText(mPrevComposition);
    }
}

} // namespace vittaram
