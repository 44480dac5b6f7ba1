#include "masters/screens/area_record_screen.h"

#include "ui/style.h"

namespace vittaram {

using enum AreaLevel;

namespace {

struct LevelDesign {
    const char* title;
    const char* codeBox;
    const char* codeLabel;
    const char* nameBox;
    const char* nameLabel;
    const char* withoutParent;
    const char* withoutCode;
    const char* withoutName;
    const char* taken;
    const char* added;
};

const std::map<AreaLevel, LevelDesign> designs{
    {District,
     {"District", "txtDistrictCd", "District Code", "txtDistrictNm", "District Name", "Please select state",
      "Please enter district code", "Please enter district name", "District Already Exists",
      "District added successfully"}},
    {Block,
     {"Block", "txtBlockCd", "Block Code", "txtBlockNm", "Block Name", "Please select district",
      "Please enter Block Code", "Please enter block name", "Block already exits", "Block added successfully"}},
    {Panchayat,
     {"Panchayat", "txtPanchayatCd", "Panchayat Code", "txtPanchayatNm", "Panchayat Name", "Please select block",
      "Please enter Cluster Code", "Please enter Cluster Name", "Cluster already exits", "Cluster added successfully"}},
    {Village,
     {"Village", "txtVillCd", "Village Code", "txtVillNm", "Village Name", "Please select cluster",
      "Please enter Village Code", "Please enter Village Name", "Village code already exits",
      "Village added successfully"}},
};

struct Count {
    const char* box;
    const char* column;
};

constexpr std::pair<const char*, Count> householdCounts[] = {
    {"Total", {"txtHousehold", "HH_Number"}},
    {"SC", {"txtSCHH", "HH_SC"}},
    {"ST", {"txtSTHH", "HH_ST"}},
    {"PTG", {"txtPTGHH", "HH_PTG"}},
    {"BPL", {"txtBPLHH", "HH_BPL"}},
    {"Poor", {"txtPoorHH", "HH_Poor_Number"}},
    {"Very Poor", {"txtVPoorHH", "HH_VPoor"}},
    {"Manageable", {"txtManHH", "HH_Manageable"}},
    {"Well Off", {"txtWOHH", "HH_Welloff"}},
};

constexpr std::tuple<const char*, Count, Count> populationCounts[] = {
    {"Total", {"txtTotMale", "People_M"}, {"txtTotFeMale", "People_F"}},
    {"SC", {"txtSCMale", "SC_M"}, {"txtSCFemale", "SC_F"}},
    {"ST", {"txtSTMale", "ST_M"}, {"txtSTFemale", "ST_F"}},
    {"Literate", {"txtLitMale", "M_LIT"}, {"txtLitFemale", "F_LIT"}},
    {"Illeterate", {"txtIllMale", "M_ILL"}, {"txtIllFemale", "F_ILL"}},
    {"Disabled", {"txtDisM", "M_Dis"}, {"txtDisF", "F_DIS"}},
};

} // namespace

frmAdminPopUp::frmAdminPopUp(const Host& host, AreaRecord area)
    : Screen(host, "frmAdminPopUp", "Form1")
    , m_area(std::move(area))
{
    QLabel* title = heading(designs.at(m_area.level).title, "lblAdd");
    title->setAlignment(Qt::AlignCenter);
    QBoxLayout* record = row(grow(column(addAreaLines(), stretch)));
    if (m_area.level == Village) {
        record->addWidget(addHouseholds());
        record->addWidget(addPopulation());
    }
    setBody(column(title, record, buttons(cmdAdd, cmdSave, cmddelete, cmdExit)));

    cmddelete->setVisible(m_area.level >= Panchayat);
    setLook(cmdSave, Look::Primary);
    markWriting({cmdAdd, cmdSave, cmddelete});
    onClick(cmdAdd, &frmAdminPopUp::cmdAdd_Click);
    onClick(cmdSave, &frmAdminPopUp::cmdSave_Click);
    onClick(cmddelete, &frmAdminPopUp::cmddelete_Click);
}

QLayout* frmAdminPopUp::addAreaLines()
{
    const auto addBox = [this](const QString& name, const QString& text, KeyFilter filter, bool enabled) {
        auto* box = add<TextBox>(name, std::move(filter));
        box->setText(text);
        box->setEnabled(enabled);
        box->setWidthHint(26);
        return box;
    };
    const KeyFilter digits = KeyFilter::digits().beeping();

    std::vector<FormRow> lines{{"State", addBox("txtState", m_area.names.state, {}, false)}};
    for (const auto& [level, design] : designs) {
        if (level > m_area.level)
            break;
        const LevelBoxes boxes{addBox(design.codeBox, m_area.codes[level], digits, false),
                               addBox(design.nameBox, m_area.names[level], {}, level == m_area.level)};
        // Only the level being entered is typed; the boxes above it show its parents.
        const auto label = [&](const char* text) -> LayoutItem {
            return level == m_area.level ? LayoutItem(requiredLabel(text)) : LayoutItem(text);
        };
        lines.insert(lines.end(), {{label(design.codeLabel), boxes.code}, {label(design.nameLabel), boxes.name}});
        m_levels[level] = boxes;
    }
    if (m_area.level == Village) {
        txtCensus = addBox("txtCensus", {}, digits, true);
        txtContactPerson = addBox("txtContactPerson", {}, {}, true);
        TextBox* number = addBox("txtContactNumber", {}, KeyFilter::digits("."), true);
        lines.insert(lines.end(), {{requiredLabel("Census Code"), txtCensus},
                                   {requiredLabel("Contact Person"), txtContactPerson},
                                   {"Contact Number", number}});
        m_contact = {{"Cencus", txtCensus}, {"ContactPerson", txtContactPerson}, {"ContactNumber", number}};
    }
    return form(lines);
}

QWidget* frmAdminPopUp::addHouseholds()
{
    std::vector<FormRow> lines;
    for (const auto& [label, count] : householdCounts)
        lines.push_back({label, addCount(count.box, count.column)});
    return box({}, column("No. of Household", form(lines), stretch), "Frame2");
}

QWidget* frmAdminPopUp::addPopulation()
{
    std::vector<std::vector<LayoutItem>> lines{{stretch, "Male", "Female"}};
    for (const auto& [label, male, female] : populationCounts)
        lines.push_back({label, addCount(male.box, male.column), addCount(female.box, female.column)});
    return box({}, column(table(lines), stretch), "Frame1");
}

TextBox* frmAdminPopUp::addCount(const QString& name, const QString& column)
{
    // A count is typed as digits alone, so that no text is stored as the number it starts with.
    auto* count = add<TextBox>(name, KeyFilter::digits().beeping());
    count->setAlignment(Qt::AlignRight);
    count->setWidthHint(8);
    count->setLimit(9);
    m_counts.push_back({column, count});
    return count;
}

void frmAdminPopUp::Form_Load()
{
    if (m_area.codes[levelAbove(m_area.level)].isEmpty()) {
        inform(designs.at(m_area.level).withoutParent);
        close();
        return;
    }
    const std::optional<Row> village =
        m_area.level == Village ? findVillage(context().gConn, m_area.codes) : std::nullopt;
    for (const auto& details : {m_contact, m_counts}) {
        for (const auto& [column, box] : details)
            box->setText(village ? village->text(column) : QString());
    }
}

void frmAdminPopUp::cmdAdd_Click()
{
    flagAdd = true;
    const LevelBoxes& own = m_levels.at(m_area.level);
    own.code->clear();
    own.name->clear();
    for (const auto& details : {m_contact, m_counts}) {
        for (const DetailBox& detail : details)
            detail.box->clear();
    }
    own.code->setEnabled(true);
    focusOn(own.code);
}

void frmAdminPopUp::cmdSave_Click()
{
    if (!passesRequiredBoxes())
        return;

    Database& gConn = context().gConn;
    const AreaRecord area = enteredArea();
    if (flagAdd) {
        if (isAreaCodeTaken(gConn, area))
            return say(designs.at(area.level).taken);
        insertArea(gConn, area, enteredDetails());
        say(designs.at(area.level).added);
    } else if (!updateArea(gConn, area, enteredDetails())) {
        return say("Record not found");
    } else if (area.level == District) {
        inform("Modified successfully");
    } else {
        say("Modified successfully");
    }
    close();
}

void frmAdminPopUp::cmddelete_Click()
{
    const AreaRecord area = enteredArea();
    if (area.level < Panchayat || area.code().isEmpty() || !passes(refuseAreaDeletion(context(), area))
        || !confirm("Are to sure to delete " + area.name() + "?",
                    area.level == Village ? "Delete Village" : "Delete Cluster", Icon::None))
        return;
    deleteArea(context().gConn, area);
    close();
}

bool frmAdminPopUp::passesRequiredBoxes()
{
    const auto filled = [this](TextBox* box, const char* message) {
        return passes({{box, !box->text().isEmpty(), message}}, applicationTitle, Icon::None);
    };
    for (const auto& [level, boxes] : m_levels) {
        const bool nameMayBeEmpty = level == Panchayat && m_area.level == Village;
        if (!filled(boxes.code, designs.at(level).withoutCode)
            || !(nameMayBeEmpty || filled(boxes.name, designs.at(level).withoutName)))
            return false;
    }
    return m_area.level != Village
           || (filled(txtCensus, "Please enter Census Code")
               && filled(txtContactPerson, "Please enter Contact Person"));
}

AreaRecord frmAdminPopUp::enteredArea() const
{
    AreaRecord area = m_area;
    area.codes[area.level] = m_levels.at(area.level).code->text();
    area.names[area.level] = m_levels.at(area.level).name->text();
    return area;
}

Fields frmAdminPopUp::enteredDetails() const
{
    Fields details;
    for (const auto& [column, box] : m_contact)
        details.push_back({column, nullIfEmpty(box->text())});
    for (const auto& [column, box] : m_counts)
        details.push_back({column, villageCount(column, box->text(), flagAdd)});
    if (m_area.level == Village && flagAdd)
        details.push_back({"ClusterCode", m_area.codes.panchayat});
    return details;
}

} // namespace vittaram
