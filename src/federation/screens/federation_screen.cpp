#include "federation/screens/federation_screen.h"

#include "ui/style.h"

namespace vittaram {

using enum AreaLevel;

namespace {

constexpr std::array placeLevels{District, Block, Panchayat, Village};

QLabel* titleOf(FederationLevel level)
{
    static const std::map<FederationLevel, std::pair<QString, QString>> titles{
        {FederationLevel::Federation, {"Federation", "Label1"}},
        {FederationLevel::PG, {"PG", "LabelPG"}},
        {FederationLevel::BMC, {"BMC", "LabelBMC"}},
        {FederationLevel::PC, {"PC", "LabelPC"}},
        {FederationLevel::VDC, {"VDC", "LabelVDC"}},
    };
    QLabel* title = heading(titles.at(level).first, titles.at(level).second);
    title->setAlignment(Qt::AlignCenter);
    return title;
}

} // namespace

frmFederation::frmFederation(const Host& host, FederationLevel level)
    : Screen(host, "frmFederation", "frmFederation")
    , gFederationLevel(level)
{
    setBackColour(this, QColor(208, 216, 240));
    gridfederation->setColumns({{"ID", 0, [](const Federation& row) { return Value(row.id).toText(); }},
                                {"Code", 83, &Federation::code},
                                {"Name", 170, &Federation::name}});
    gridfederation->setRowsHint(6);
    setLook(btnSave, Look::Primary);
    markWriting({btnAddNew, btnSave, btnDelete});

    QGridLayout* entry = form({{requiredLabel("Code"), txtfederationCd},
                               {requiredLabel("Name"), grow(txtFederation, 2)},
                               {requiredLabel("Level"), cmblevel}},
                              2);
    QBoxLayout* record = column(entry, Framelvl, stretch, buttons(btnAddNew, btnSave));
    record->setContentsMargins(8, 0, 0, 0);
    setBody(column(titleOf(level), box({}, row(gridfederation, grow(record)), "Frame1"), buttons(btnDelete, btnClose),
                   grow(m_groups), grow(m_members)));
    resize(940, 660);

    on(gridfederation, &Grid::rowChosen, &frmFederation::gridfederation_Click);
    onChange(cmblevel, &frmFederation::cmblevel_Click);
    onClick(btnAddNew, &frmFederation::btnAddNew_Click);
    onClick(btnSave, &frmFederation::btnSave_Click);
    onClick(btnDelete, &frmFederation::btnDelete_Click);
    on(m_groups->attachedList(), &Grid::rowChosen, &frmFederation::GridFedSHG_Click);
    for (const auto moved : {&AttachPane::attached, &AttachPane::detached}) {
        on(m_groups, moved, [this] {
            FillGroupGrid();
            FillMemberGrid();
        });
        on(m_members, moved, &frmFederation::FillMemberGrid);
    }
}

void frmFederation::Form_Load()
{
    Framelvl->load();
    // No state is stored; it is asked for only where it decides which districts are offered.
    Framelvl->setLevelShown(State, Framelvl->list(State)->count() > 1);
    cmblevel_Click();
    FillFederationGrid();
}

void frmFederation::stepArea(AreaLevel level, int direction)
{
    if (Framelvl->list(level)->count() == 0)
        say(level == District ? "Sorry - No option available" : "Sorry - No options available");
    Framelvl->list(level)->step(direction);
}

void frmFederation::FillFederationGrid()
{
    const int current = std::max(gridfederation->currentRow(), 0);
    gridfederation->setRecords(federationsOf(context(), gFederationLevel));
    gridfederation->setCurrentRow(std::min(current, gridfederation->rowCount() - 1));
    gridfederation_Click();
}

void frmFederation::gridfederation_Click()
{
    showFederation(gridfederation->currentRecord());
}

void frmFederation::cmblevel_Click()
{
    Framelvl->setVisible(cmblevel->hasChoice());
    for (int index = 0; index < std::ssize(placeLevels); ++index)
        Framelvl->setLevelShown(placeLevels.at(index), index <= cmblevel->currentIndex());
}

void frmFederation::GridFedSHG_Click()
{
    m_members->show();
    FillMemberGrid();
}

void frmFederation::btnAddNew_Click()
{
    showFederation(Federation());
    focusOn(txtfederationCd);
}

void frmFederation::btnSave_Click()
{
    if (!passesMarking({txtfederationCd, !txtfederationCd->text().isEmpty(), "Pls enter federation code"})
        || !passesMarking({txtFederation, !txtFederation->text().isEmpty(), "Pls enter federation name"})
        || !passesMarking({cmblevel, cmblevel->hasChoice(), "Pls select federation level"})
        || !passes({{nullptr, m_shown.has_value(), "Pls click on Add New first"}}))
        return;

    Database& gConn = context().gConn;
    const Federation federation = enteredFederation();
    if (!federation.id) {
        addFederation(gConn, federation);
        inform("Record saved successfully ");
    } else if (passes(refuseFederationChange(gConn, federation)) && updateFederation(gConn, federation)) {
        inform("Record modified successfully ");
    }
    FillFederationGrid();
}

void frmFederation::btnDelete_Click()
{
    const std::optional<Federation> federation = gridfederation->currentRecord();
    if (!federation || !confirm("Are you sure to delete " + federation->name + " ?", "Message", Icon::None))
        return;
    deleteFederation(context().gConn, federation->id.value());
    FillFederationGrid();
}

void frmFederation::FillGroupGrid()
{
    const int id = m_shown->id.value();
    m_groups->fill(id, unattachedGroups(context().gConn, id, enteredFederation().area),
                   attachedGroups(context().gConn, id));
}

void frmFederation::FillMemberGrid()
{
    const int id = m_shown->id.value();
    if (const std::optional<Affiliate> group = m_groups->attachedList()->currentRecord()) {
        m_members->fill(id, unattachedMembers(context().gConn, id, group->groupCode),
                        attachedMembers(context().gConn, id));
    } else {
        m_members->fill(id, {}, {});
    }
}

void frmFederation::showFederation(const std::optional<Federation>& federation)
{
    m_shown = federation;
    const Federation shown = federation.value_or(Federation());
    txtfederationCd->setText(shown.code);
    txtFederation->setText(shown.name);
    cmblevel->setCurrentIndex(shown.areaLevel ? static_cast<int>(*shown.areaLevel) - 1 : -1);

    if (!shown.area.state.isEmpty())
        Framelvl->list(State)->setCode(shown.area.state);
    for (const AreaLevel level : placeLevels) {
        if (level > shown.areaLevel.value_or(District))
            break;
        if (const QString& code = shown.area[level]; code.isEmpty())
            Framelvl->list(level)->chooseNothing();
        else
            Framelvl->list(level)->setOrAdd({code, code});
    }

    m_groups->setVisible(shown.id.has_value());
    m_members->hide();
    if (shown.id)
        FillGroupGrid();
}

Federation frmFederation::enteredFederation() const
{
    Federation federation{m_shown->id, gFederationLevel, txtfederationCd->text(), txtFederation->text()};
    for (int index = 0; index <= cmblevel->currentIndex(); ++index) {
        const AreaLevel level = placeLevels.at(index);
        federation.areaLevel = level;
        federation.area[level] = Framelvl->list(level)->code();
    }
    return federation;
}

} // namespace vittaram
