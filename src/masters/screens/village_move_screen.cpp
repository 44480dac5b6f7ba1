#include "masters/screens/village_move_screen.h"

#include "masters/village_move.h"
#include "ui/style.h"

namespace vittaram {

using enum AreaLevel;

namespace {

AreaListsOptions clusterLists(const Context& context, AreaLevel deepest, std::map<AreaLevel, AreaControls> controls)
{
    return {.scope = villageMoveScope(context),
            .stepButtons = false,
            .fourth = FourthLevel::Cluster,
            .deepest = deepest,
            .controls = std::move(controls)};
}

} // namespace

frmVillageClusterisation::frmVillageClusterisation(const Host& host)
    : Screen(host, "frmVillageClusterisation", "Village Clusterisation")
    , m_existing(add<AreaLists>("existing", clusterLists(host.context, Village, {})))
    , m_target(add<AreaLists>("target", clusterLists(host.context, Panchayat,
                                                     {{State, {"State", "CmbState1"}},
                                                      {District, {"District", "cmbDist1"}},
                                                      {Block, {"Block", "cmbBlock1"}},
                                                      {Panchayat, {"Cluster", "cmbCluster1"}}})))
{
    setBody(column(
        heading("Village Clusterisation", "Label7"),
        row(box("Existing Location", column(m_existing, stretch)), box("New Location", column(m_target, stretch))),
        buttons(cmdMove, cmbClose)));
    setLook(cmdMove, Look::Primary);
    markWriting({cmdMove});
    onClick(cmdMove, &frmVillageClusterisation::cmdMove_Click);
}

void frmVillageClusterisation::Form_Load()
{
    for (AreaLists* lists : {m_existing, m_target}) {
        lists->load({.district = context().gSelDistrictCode});
        // The state matters only where there is more than one.
        lists->setLevelShown(State, lists->list(State)->count() > 1);
    }
}

void frmVillageClusterisation::cmdMove_Click()
{
    const AreaPath village = m_existing->codes();
    if (moveVillage(context().gConn, village, m_target->codes()))
        m_existing->load({village.state, village.district});
}

} // namespace vittaram
