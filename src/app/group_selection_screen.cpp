#include "app/group_selection_screen.h"

#include "app/main_window.h"
#include "app/status_bar.h"
#include "ui/style.h"
#include "workarea/saved_selection.h"

namespace vittaram {

frmGrpSelect::frmGrpSelect(const Host& host, frmMain& mainWindow)
    : Screen(host, "frmGrpSelect", "Select Group")
    , m_mainWindow(mainWindow)
{
    m_areas->addField("Group", cmbGroup);
    setBody(column(heading("Select Group"), box({}, m_areas), row(LblNewGrp, stretch, cmdSave, cmdExit)));
    setMinimumWidth(400);
    setLook(cmdSave, Look::Primary);
    setLook(LblNewGrp, Look::Link);

    onChange(m_areas, &frmGrpSelect::FillGroupCombo);
    onClick(cmdSave, &frmGrpSelect::cmdSave_Click);
    onClick(cmdExit, [this] { m_mainWindow.show(); });
    onClick(LblNewGrp, &frmGrpSelect::LblNewGrp_Click);
}

AreaListsOptions frmGrpSelect::areaListOptions() const
{
    return {.scope = context().userScope(),
            .stepButtons = false,
            .fourth = FourthLevel::Cluster,
            .controls = {{AreaLevel::District, {"District", "cmbDistrict"}},
                         {AreaLevel::Panchayat, {"Cluster", "cmbClusture"}}}};
}

void frmGrpSelect::Form_Load()
{
    if (chooseSavedSelection())
        makeGroupCurrent();
    else
        m_areas->load();
}

bool frmGrpSelect::chooseSavedSelection()
{
    const std::optional<SavedSelection> saved = savedSelection(context());
    if (!saved || !saved->groupCode)
        return false;
    AreaPath village = saved->codes;
    village.panchayat = saved->clusterCode;
    m_areas->load(village);
    cmbGroup->setCode(*saved->groupCode);
    return cmbGroup->hasChoice();
}

void frmGrpSelect::FillGroupCombo()
{
    FillDataCombo(cmbGroup, groupsOfClusterVillage(context().gConn, m_areas->codes()));
    cmbGroup->chooseFirst();
}

void frmGrpSelect::cmdSave_Click()
{
    saveClusterSelection(context(), m_areas->codes(), chosenGroup());
    inform("Successfully Saved ");
    m_mainWindow.status().showSelection(cmbGroup->text().isEmpty() ? " Not Selected " : cmbGroup->text(),
                                        m_areas->names(), "Cluster");
    m_mainWindow.status().showRun(context());
    makeGroupCurrent();
}

void frmGrpSelect::LblNewGrp_Click()
{
    if (context().gAfterLogin)
        close();
    m_mainWindow.OpenGroupRegisterWithoutWaiting();
}

std::optional<int> frmGrpSelect::chosenGroup() const
{
    return cmbGroup->hasChoice() ? std::optional(cmbGroup->code().toInt()) : std::nullopt;
}

void frmGrpSelect::makeGroupCurrent()
{
    context().gGroupCode = chosenGroup();
    context().gGroupName = cmbGroup->text();
}

} // namespace vittaram
