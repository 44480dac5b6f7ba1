#include "groups/screens/member_form.h"

#include "core/numbers.h"
#include "ui/style.h"

namespace vittaram {

namespace {

const Choice female{"2", "Female"};
const Choices genders{{"1", "Male"}, female};
const QString bplNumberCaption = QStringLiteral("BPL No");

} // namespace

MemberForm::MemberForm(const Host& host, const RegisterLists& lists, const GroupPane& group, QLayout* memberList)
    : RecordPane(host)
    , m_group(group)
    , m_bank(add<MemberBankPane>("memberBank", lists, group.bank(), [this](const BankAccountKey& account) {
        return isOtherMembersAccount(context().gConn, account, m_member);
    }))
{
    fillLists(lists);
    setLimits("tblMstGpMem", {{txtMemberName, "MemberName"},
                              {txtMemName_H, "MemberName_H"},
                              {txtFatherName, "Father/Husband/MothNm"},
                              {txtHead, "Head_Household"},
                              {txtDisabilityPer, "DisabilityPer"},
                              {txtAadhaarNo, "AadhaarNo"},
                              {txtBPLNo, "BPLNo"},
                              {txtHeadDesc, "Description"},
                              {txtAge, "Age"},
                              {txtHousehold, "HouseHold_Code"},
                              {txtmobile, "MobileNo"},
                              {txtMnregaNo, "Manrega_No"}});
    for (DatePicker* picker : {txtDtJoinM, txtDtLeavingM, dtpDOB, dtpAgeAsOn})
        picker->setCanBeEmpty();
    setLook(lblSeq, Look::Value);
    lblSeq->setAlignment(Qt::AlignCenter);
    lblSeq->setMinimumWidth(28);
    setLook(txtPost, Look::Value);
    txtPost->setMinimumWidth(72);
    // It only repeats the designation.
    cmbDesignation->setEnabled(false);
    keepPlaceWhenHidden({lblLeavingDate, txtDtLeavingM, lblAsOn, dtpAgeAsOn, Label56, cmbPTG, lblBPLNo, txtBPLNo});

    QLayout* names = nameFields();
    QLayout* details = detailFields();
    // All these lines have to fit a small display.
    for (QLayout* lines : {names, details})
        lines->setSpacing(3);
    names->setContentsMargins(4, 0, 0, 0);
    setBody(column(grow(row(grow(memberList, 3), grow(column(names, stretch), 4))), details,
                   row(grow(m_bank), m_insurance)));
    for (TextBox* box : findChildren<TextBox*>()) {
        box->setWidthHint(12);
        box->setMinimumWidth(box->sizeHint().width());
    }
    describeFields();
    connectHandlers();
    showDependentFields();
}

void MemberForm::fillLists(const RegisterLists& lists)
{
    using enum MemberStatus;
    lblMemName_H->setText(lists.secondNameCaption);
    cmbGender->fill(surveysHouseholds(context()) ? Choices{female} : genders);
    cmbStatus->fill(statusChoices({Active, Inactive, Dead, Left, Terminated, X}));
    cmbWellbeing->fill({{"1", "Very Poor"}, {"2", "Poor"}, {"3", "Manageable"}, {"4", "Well Off"}});
    cmbBPL->fill({{"1", "Yes"}, {"0", "No"}});
    cmbDisabType->fill({{"1", "Physical"}, {"2", "Mental illness"}, {"3", "Blind"}, {"4", "Deaf"}, {"5", "Dumb"}});
    FillDataCombo(cmbEdu, lists.educations);
    FillDataCombo(cmbMaritalStatus, lists.maritalStatuses);
    FillDataCombo(cmbOccupation, lists.occupations);
    FillDataCombo(cmbAssociation, lists.associations);
    FillDataCombo(cmbSocialCat, lists.socialCategories);
    FillDataCombo(cmbDesignation1, lists.designations);
    for (PickList* optional : {cmbMaritalStatus, cmbOccupation, cmbAssociation, cmbDesignation1})
        optional->setCanBeEmpty();
}

QLayout* MemberForm::nameFields()
{
    return form({{numberedRequiredLabel(22, "Name"), row(lblSeq, grow(txtMemberName), grow(cmbHHMember))},
                 {lblMemName_H, txtMemName_H},
                 {askedOfAllButSurveys(24, "Father/Husband Name"), txtFatherName},
                 {numberedRequiredLabel(25, "Gender"), cmbGender},
                 {numberedLabel(34, "MobileNo"), txtmobile},
                 {"Designation", row(grow(cmbDesignation1), cmbDesignation, txtPost)},
                 {numberedLabel(67, "Association"), cmbAssociation}});
}

QLabel* MemberForm::askedOfAllButSurveys(int number, const QString& text) const
{
    return surveysHouseholds(context()) ? numberedLabel(number, text) : numberedRequiredLabel(number, text);
}

QLayout* MemberForm::detailFields()
{
    return form({{requiredLabel("Joining Dt."), txtDtJoinM},
                 {numberedRequiredLabel(31, "Status"), cmbStatus},
                 {lblLeavingDate, txtDtLeavingM},
                 {numberedLabel(26, "DOB available?"), cmbDOBAv},
                 {row(lblDOB, lblAge), row(dtpDOB, txtAge)},
                 {lblAsOn, dtpAgeAsOn},
                 {numberedRequiredLabel(27, "Edu."), cmbEdu},
                 {numberedLabel(53, "MaritalStatus"), cmbMaritalStatus},
                 {numberedLabel(52, "Occupation"), cmbOccupation},
                 {numberedRequiredLabel(38, "Soc.Cat."), cmbSocialCat},
                 {numberedLabel(36, "Minority"), cmbMinority},
                 {Label56, cmbPTG},
                 {askedOfAllButSurveys(37, "WB Cat."), cmbWellbeing},
                 {numberedLabel(35, "BPL"), cmbBPL},
                 {lblBPLNo, txtBPLNo},
                 {numberedLabel(32, "HH#"), txtHousehold},
                 {numberedLabel(33, "Head"), txtHead},
                 {"Description", txtHeadDesc},
                 {numberedLabel(59, "Disability"), cmbDisability},
                 {numberedLabel(60, "Dis. Type"), cmbDisabType},
                 {numberedLabel(61, "Dis. %"), txtDisabilityPer},
                 {numberedLabel(66, "Aadhaar No."), txtAadhaarNo},
                 {numberedLabel(28, "NREGA No."), txtMnregaNo}},
                3);
}

void MemberForm::describeFields()
{
    RecordField category = codeField("CastCategory", cmbSocialCat);
    category.show = [this](const Value& code) { showSocialCategory(code); };

    addFields({textField("MemberName", txtMemberName),
               optionalTextField("MemberName_H", txtMemName_H),
               textField("Father/Husband/MothNm", txtFatherName),
               codeField("Gender", cmbGender, genders),
               numberField("MobileNo", txtmobile),
               lookupField("Designation_Code", cmbDesignation1),
               lookupField("AssociationLevel", cmbAssociation),
               dateField("JoiningDate", txtDtJoinM),
               codeField("Status", cmbStatus, statusChoices({MemberStatus::Closed})),
               dateField("LeavingDate", txtDtLeavingM),
               yesNoField("AGeOption", cmbDOBAv),
               dateField("DOB", dtpDOB),
               numberField("Age", txtAge),
               dateField("AgeAsOn", dtpAgeAsOn),
               lookupField("EducationLevel", cmbEdu),
               lookupField("MaritalStatus", cmbMaritalStatus),
               lookupField("Occupation", cmbOccupation),
               category,
               yesNoField("Minority", cmbMinority),
               yesNoField("PTG", cmbPTG),
               codeField("wellbeingCategory", cmbWellbeing),
               neverNull(codeField("BPLYesNo", cmbBPL)),
               textField("BPLNo", txtBPLNo),
               numberField("HouseHold_Code", txtHousehold),
               optionalTextField("Head_Household", txtHead),
               optionalTextField("Description", txtHeadDesc),
               yesNoField("Disability", cmbDisability),
               codeField("Disability_Type", cmbDisabType),
               rateField("DisabilityPer", txtDisabilityPer),
               textField("AadhaarNo", txtAadhaarNo),
               textField("Manrega_No", txtMnregaNo)});
    addParts({m_bank, m_insurance});
}

void MemberForm::connectHandlers()
{
    for (PickList* list : {cmbStatus, cmbDOBAv, cmbSocialCat, cmbBPL, cmbDisability})
        onChange(list, &MemberForm::showDependentFields);
    onChange(cmbBPL, [this] {
        if (cmbBPL->text() == "No")
            txtBPLNo->setText({});
    });
    onChange(cmbDisability, [this] {
        if (!saysYes(cmbDisability)) {
            cmbDisabType->chooseNothing();
            txtDisabilityPer->setText({});
        }
    });
    onChange(cmbDesignation1, &MemberForm::showOfficeCaptions);
    onChange(cmbHHMember, &MemberForm::cmbHHMember_Change);
    onLeave(cmbDesignation1, &MemberForm::cmbDesignation1_Validate);
    onLeave(cmbGender, &MemberForm::cmbGender_Validate);
    onLeave(txtDtJoinM, &MemberForm::txtDtJoinM_Validate);
    onLeave(txtAadhaarNo, &MemberForm::txtAadhaarNo_LostFocus);
}

void MemberForm::ClearMemberFields()
{
    const QDate today = context().clock.today();
    m_isStored = false;
    showColumns(std::nullopt, {{"JoiningDate", today}, {"DOB", today}, {"AgeAsOn", today}});
}

void MemberForm::showMember(MemberKey member, ColumnValues columns, bool groupHasMet)
{
    for (const char* column : {"AGeOption", "Minority", "PTG", "Disability"})
        columns.set(column, columns.flag(column));
    if (!columns["AgeAsOn"].toDate().isValid())
        columns.set("AgeAsOn", context().clock.today());
    m_isStored = true;
    showColumns(member, columns);

    setSurveyedFieldsEnabled(!surveysHouseholds(context()));
    cmbGender->setEnabled(false);
    // The meetings carry a copy of the name.
    txtMemberName->setEnabled(!groupHasMet && !surveysHouseholds(context()));
}

void MemberForm::beginNewMember(MemberKey member, QDate joining)
{
    const QDate today = context().clock.today();
    const bool surveyed = surveysHouseholds(context());
    m_isStored = false;
    showColumns(member, {{"JoiningDate", joining},
                         {"Status", statusCode(MemberStatus::Active)},
                         {"AGeOption", !surveyed},
                         {"DOB", today},
                         {"AgeAsOn", today},
                         {"BPLYesNo", "1"},
                         {"Disability", false}});
    cmbGender->setText(surveyed ? female.name : m_group.composition());
    txtMemberName->setVisible(!surveyed);
    cmbHHMember->setVisible(surveyed);
    FillHouseholdCombo();
    focusOn(surveyed ? static_cast<QWidget*>(cmbHHMember) : txtMemberName);
}

void MemberForm::showColumns(std::optional<MemberKey> member, const ColumnValues& columns)
{
    m_member = member;
    lblSeq->setText(member ? QString::number(member->memberCode) : QString());
    showRecord(columns);
    showDependentFields();
    showOfficeCaptions();
    cmbHHMember->hide();
    txtMemberName->show();
    txtMemberName->setEnabled(true);
    setSurveyedFieldsEnabled(true);
    lockBoxes(this, !member);
}

void MemberForm::showSocialCategory(const Value& code)
{
    cmbSocialCat->setCode(code.toText());
    if (!cmbSocialCat->hasChoice())
        cmbSocialCat->setText(usualSocialCategory(code.toInt(), context().gClientID));
}

void MemberForm::showDependentFields()
{
    showAll({lblLeavingDate, txtDtLeavingM}, m_member && cmbStatus->code() != statusCode(MemberStatus::Active));
    showAll({lblDOB, dtpDOB}, saysYes(cmbDOBAv));
    showAll({lblAge, txtAge, lblAsOn, dtpAgeAsOn}, !saysYes(cmbDOBAv));
    showAll({Label56, cmbPTG}, isTribal());
    enableAll({cmbDisabType, txtDisabilityPer}, saysYes(cmbDisability));

    lblBPLNo->setText(needsBplNumber() ? requiredCaption(bplNumberCaption) : bplNumberCaption);
    // Neither answer chosen leaves the number as it was.
    if (!saysYes(cmbBPL) && cmbBPL->text() != "No")
        return;
    const bool aboveLine = cmbBPL->text() == "No";
    txtBPLNo->setEnabled(!aboveLine);
    setBackColour(txtBPLNo, aboveLine ? QColor(192, 192, 191) : QColor());
    if (surveysHouseholds(context()))
        showAll({lblBPLNo, txtBPLNo}, !aboveLine);
}

void MemberForm::showOffice(Office office)
{
    cmbDesignation1->setCode(static_cast<int>(isBearerOffice(office) ? office : Office::Member));
    showOfficeCaptions();
}

void MemberForm::showOfficeCaptions()
{
    txtPost->setText(cmbDesignation1->hasChoice() ? officeCaption(Value(cmbDesignation1->code()).as<Office>())
                                                  : QString());
    cmbDesignation->setText(txtPost->text());
}

void MemberForm::setSurveyedFieldsEnabled(bool enabled)
{
    enableAll({txtFatherName, cmbGender, cmbDOBAv, txtAge, dtpAgeAsOn, cmbEdu, cmbOccupation, txtmobile, cmbSocialCat},
              enabled);
}

bool MemberForm::needsBplNumber() const
{
    return !surveysHouseholds(context()) && saysYes(cmbBPL);
}

bool MemberForm::isTribal() const
{
    return cmbSocialCat->text() == "ST" || cmbSocialCat->code().toInt() == scheduledTribe;
}

void MemberForm::FillHouseholdCombo()
{
    FillDataCombo(cmbHHMember, householdsOfVillage(context().gConn, m_group.area()));
    cmbHHMember->chooseFirst();
}

void MemberForm::cmbHHMember_Change()
{
    if (cmbHHMember->currentIndex() <= 0)
        return;
    const std::optional<SurveyedFarmer> farmer = surveyedFarmer(context().gConn, m_group.area(), cmbHHMember->code());
    if (!farmer)
        return;
    txtMemberName->setText(farmer->name);
    txtFatherName->setText(farmer->fatherName);
    txtAge->setText(farmer->age);
    txtmobile->setText(farmer->mobileNo);
    cmbSocialCat->setCode(farmer->socialCategory);
    cmbEdu->setCode(farmer->education);
    cmbOccupation->setCode(farmer->occupation);
    setSurveyedFieldsEnabled(false);
}

bool MemberForm::cmbDesignation1_Validate() const
{
    // With nobody in the pane, nobody is left out of the check.
    const std::optional<int> groupCode = m_member ? std::optional(m_member->groupCode) : m_group.gRegGroupCode();
    return !groupCode
           || passes(refuseHeldOffice(context().gConn, *groupCode, Value(cmbDesignation1->code()).as<Office>(),
                                      m_member ? std::optional(m_member->memberCode) : std::nullopt));
}

void MemberForm::cmbGender_Validate()
{
    const QString composition = m_group.composition();
    if (cmbGender->hasChoice() && cmbGender->text() != composition && cmbGender->findText(composition) >= 0) {
        say("Group Composition is " + composition);
        cmbGender->setText(composition);
    }
}

bool MemberForm::txtDtJoinM_Validate() const
{
    const QDate joined = txtDtJoinM->date();
    const QDate formed = m_group.formationPicker()->date();
    if (!joined.isValid() || !formed.isValid())
        return true;
    if (joined < formed)
        say("Member cannot join SHG prior to group formation date");
    else if (joined > context().clock.today())
        say("Please verify date of joining - It is beyond todays' date");
    return joined >= formed;
}

void MemberForm::txtAadhaarNo_LostFocus() const
{
    if (txtAadhaarNo->text().size() < 12)
        inform("Please enter 12 digits Aadhaar No", "Member Information");
}

bool MemberForm::passesChecks()
{
    const bool surveyed = surveysHouseholds(context());
    const QDate joined = txtDtJoinM->date();
    const QDate left = txtDtLeavingM->date();
    DatePicker* formation = m_group.formationPicker();
    return passesNameCheck()
           && passesOpening(
               {txtmobile, txtmobile->text().isEmpty() || txtmobile->text().size() >= 10, "Please enter valid number "})
           && passesOpening({txtFatherName, surveyed || !txtFatherName->isBlank(), "Please enter Father/Husband Name "})
           && passesOpening({cmbGender, cmbGender->hasChoice(), "Please Select Gender "})
           && passesOpening({cmbEdu, cmbEdu->hasChoice(), "Please select education level Number"})
           && passes({{txtDtJoinM, joined.isValid(), "Please enter joining date"},
                      {formation, formation->date().isValid(), "Please enter group formation date "},
                      {txtDtJoinM, joined >= formation->date(),
                       "Member joining date cannot be prior to group formation date"}})
           && passesAgeChecks()
           && (!needsBplNumber() || passesOpening({txtBPLNo, !txtBPLNo->isBlank(), "Please enter BPL Number"}))
           && passesOpening({cmbSocialCat, cmbSocialCat->hasChoice(), "Please Select Social category "})
           && passesOpening({cmbWellbeing, surveyed || cmbWellbeing->hasChoice(), "Please Select Well being "})
           && (!left.isValid() || left >= joined
               || passesOpening(
                   {txtDtLeavingM, false, "Date of member leaving cannot be less than joining date of member"}))
           && passesOpening({cmbStatus, cmbStatus->hasChoice(), "Please Select Status of the Member "})
           && m_bank->passesChecks() && cmbDesignation1_Validate();
}

/// A box that the user must put right is opened, also where it came from the survey or is otherwise fixed.
bool MemberForm::passesOpening(const Check& check, const QString& title, Icon icon) const
{
    if (!check.holds) {
        check.control->setEnabled(true);
        check.control->show();
    }
    return qobject_cast<DatePicker*>(check.control) ? passes({check}, title, icon) : passesMarking(check, title, icon);
}

bool MemberForm::passesNameCheck()
{
    const QString noName = "Please enter member name ";
    if (isShown(cmbHHMember) && cmbHHMember->currentIndex() <= 0 && txtMemberName->isBlank())
        return passes({{cmbHHMember, false, noName}});
    return passesOpening({txtMemberName, !txtMemberName->isBlank(), noName});
}

bool MemberForm::passesAgeChecks() const
{
    const auto holds = [this](const Check& check) { return passesOpening(check, applicationTitle, Icon::None); };
    if (saysYes(cmbDOBAv)) {
        return holds({dtpDOB, dtpDOB->date().isValid(), "Please enter the Date of Birth"})
               && holds({dtpDOB, isOldEnoughToJoin(dtpDOB->date(), context().clock.today()),
                         "Please ensure the member is more than 15 years old"});
    }
    return holds({txtAge, isMemberAge(leadingInteger(txtAge->text())), "Please enter valid age"})
           && holds(
               {dtpAgeAsOn, dtpAgeAsOn->date().isValid(), "Please enter the Date for which age has been provided"});
}

ColumnValues MemberForm::entered() const
{
    ColumnValues member;
    enterInto(member);
    member.set({{"Age", member["Age"].toInt()}, {"PTG", isTribal() && saysYes(cmbPTG)}});
    if (txtMnregaNo->isBlank())
        member.set("Manrega_No", "");
    return member;
}

} // namespace vittaram
