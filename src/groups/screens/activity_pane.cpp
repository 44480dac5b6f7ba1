#include "groups/screens/activity_pane.h"

#include "groups/group_columns.h"
#include "groups/screens/register_rules.h"
#include "ui/style.h"

namespace vittaram {

namespace {

struct Detail {
    const char* control = nullptr;
    const char* missing = nullptr;
};

struct ActivityControls {
    const char* caption;
    const char* runs;
    Choices RegisterLists::*choices;
    Detail code;
    Detail name;
};

/// In the order of activityColumns.
constexpr std::array<ActivityControls, activityColumns.size()> activityControls{{
    {"Bank Linkage", "chkBankLinkage", &RegisterLists::banks, {"cmbActivityBank", "Pls Select Bank"}, {}},
    {"Health Insurance",
     "chkActivityInsurance",
     nullptr,
     {},
     {"txtActInsurance", " Pls enter insurance provider name"}},
    {"Life Insurance", "ChkLifeInsurance", nullptr, {}, {"txtlifeinsurance", " Pls enter insurance provider name"}},
    {"Bridge Financing", "chkBridgefinancing", nullptr, {}, {"txtBridgefinancing", " Pls enter Bridge financing Name"}},
    {"Micro-Enterprise",
     "chkMicroenterprise",
     &RegisterLists::enterpriseCategories,
     {"cmbMicroEnterprise", " Pls select category"},
     {"txtMicroEnterprise", " Pls enter micro enterprise name"}},
    {"Small and Medium Enterprise",
     "chkSmallMediEnterprise",
     &RegisterLists::enterpriseCategories,
     {"cmbSMenterprise", " Pls select category"},
     {"txtSMenterprise", " Pls enter small And medium enterprise name"}},
    {"Social Activities",
     "chkSocialactivities",
     &RegisterLists::sectors,
     {"cmbSocialActivity", " Pls select sector"},
     {"txtSocialActivity", " Pls enter social activity name"}},
    {"Govt. Scheme Linkage",
     "chkSchemelinkage",
     &RegisterLists::sectors,
     {"cmbGovtScheme", " Pls select category"},
     {"txtGovtScheme", " Pls enter micro enterprise name"}},
}};

constexpr size_t bankLinkage = 0;
constexpr size_t healthInsurance = 1;

} // namespace

ActivityPane::ActivityPane(const Host& host, const RegisterLists& lists)
    : RecordPane(host)
{
    for (PickList* list : {cmbActivity, cmbSubAct, cmbOthSubActivty}) {
        FillDataCombo(list, lists.activities);
        list->setCanBeEmpty(list != cmbActivity);
    }
    setLook(Label2, Look::Note);
    setLook(Label4, Look::Note);
    keepPlaceWhenHidden({Label2, Label4});
    DisableGroupFields(context(), {cmbActivity, cmbSubAct, cmbOthSubActivty});
    addFields({lookupField("MainActivity", cmbActivity), lookupField("MainActivitySub", cmbSubAct),
               lookupField("SubActivity01", cmbOthSubActivty), tickField("Group_Activity", chkGroupActivity),
               tickField("CollectiveSelling", chkCollectiveselling), tickField("RWHSites", chkRWHsite),
               tickField("MaintaingWaterBodies", chkWaterBodies)});

    std::vector<std::vector<LayoutItem>> lines{{stretch, grow(Label2, 2), grow(Label4, 3)}};
    for (size_t index = 0; index < activityControls.size(); ++index) {
        addLine(index, lists);
        lines.push_back({m_lines.back().runs, m_lines.back().code, m_lines.back().name});
    }
    QGridLayout* details = table(lines);
    details->setVerticalSpacing(3);
    setBody(column(form({{numberedRequiredLabel(16, "Activity 1"), cmbActivity},
                         {numberedLabel(17, "Activity 2"), cmbSubAct},
                         {numberedLabel(18, "Activity 3"), cmbOthSubActivty}},
                        3),
                   details, row(chkGroupActivity, chkCollectiveselling, chkRWHsite, chkWaterBodies), stretch));
    showDetails();
}

void ActivityPane::addLine(size_t index, const RegisterLists& lists)
{
    const ActivityControls& names = activityControls.at(index);
    const ActivityColumns& columns = activityColumns.at(index);
    Line& line = m_lines.emplace_back(add<QCheckBox>(names.runs, names.caption));
    addFields({tickField(columns.flag, line.runs)});
    if (columns.code) {
        line.code = add<PickList>(names.code.control);
        FillDataCombo(line.code, lists.*names.choices);
        keepPlaceWhenHidden({line.code});
        addFields({lookupField(columns.code, line.code)});
        if (index == bankLinkage)
            DisableGroupFields(context(), {line.code});
    }
    if (columns.name) {
        line.name = add<TextBox>(names.name.control);
        keepPlaceWhenHidden({line.name});
        addFields({textField(columns.name, line.name)});
        DisableGroupFields(context(), {line.name});
    }
    onChange(line.runs, &ActivityPane::showDetails);
}

void ActivityPane::showDetails()
{
    bool showsCategory = false;
    for (const auto& [runs, code, name] : m_lines) {
        const bool shown = runs->isChecked();
        if (code) {
            code->setVisible(shown);
            if (!shown)
                code->chooseNothing();
        }
        if (name) {
            name->setVisible(shown);
            if (!shown)
                name->setText({});
        }
        showsCategory |= shown && code && name;
    }
    Label2->setVisible(showsCategory);
    Label4->setVisible(m_lines.at(healthInsurance).runs->isChecked());
}

bool ActivityPane::passesChecks() const
{
    for (size_t index = 0; index < m_lines.size(); ++index) {
        const auto& [runs, code, name] = m_lines[index];
        const ActivityControls& names = activityControls.at(index);
        if (!runs->isChecked())
            continue;
        if ((code && !passesMarking({code, code->hasChoice(), names.code.missing}))
            || (name && !passesMarking({name, !name->isBlank(), names.name.missing})))
            return false;
    }
    return passesMarking(
        unlessSentOnline(context(), {cmbActivity, cmbActivity->hasChoice(), "Please Select key activity "}));
}

} // namespace vittaram
