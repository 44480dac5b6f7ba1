#include "masters/screens/incharge_screen.h"

#include "areas/area_filter.h"
#include "data/text_limits.h"

#include <QRegularExpression>

namespace vittaram {

using enum AreaLevel;

namespace {

AreaListsOptions clusterLists(AreaListsOptions::Shape shape, std::map<AreaLevel, AreaControls> controls)
{
    return {.scoped = false,
            .choosesFirst = false,
            .stepButtons = false,
            .fourth = FourthLevel::Cluster,
            .deepest = Panchayat,
            .shape = shape,
            .controls = std::move(controls)};
}

} // namespace

frmMasterIncharge::frmMasterIncharge(const Host& host)
    : MasterScreen(host, {"frmMasterIncharge", "Incharge", "Incharge", "fgIncharge"}, inchargeTable)
    , m_search(add<AreaLists>(
          "search", clusterLists(AreaListsOptions::Shape::Strip, {{State, {"State :", "cmbsrcState"}},
                                                                  {District, {"District :", "cmbsrcDistrict"}},
                                                                  {Block, {"Block :", "cmbsrcBlock"}},
                                                                  {Panchayat, {"Cluster :", "cmbsrcCluster"}}})))
    , m_area(add<AreaLists>("area", clusterLists(AreaListsOptions::Shape::Form, {{District, {"District", "cmbDst"}}})))
{
    txtName->setLimit(textLimit(inchargeTable.name, "InchargeName"));
    m_firstControl = m_area->list(State);
    // Each area list is filled by the choice in the one before it, so their order here matters.
    m_fields = {{"InchargeName", txtName, "Please Enter Incharge Name"},
                {"StateCode", m_area->list(State), "Please Select State", true},
                {"DistrictCode", m_area->list(District), "Please Select District", true},
                {"BlockCode", m_area->list(Block), "Please Select Block", true},
                {"ClusterCode", m_area->list(Panchayat), "Please Select Cluster", true},
                {"InchargeCode", txtID, "Please Enter Incharge Code", true}};
    m_manners = {.duplicate = notice("This  Incharge Already Exists"),
                 .focusOnDuplicate = txtName,
                 .emptyListStartsNewRow = false};

    m_search->addField("", btnSearch);
    m_area->addField("Incharge Code", txtID);
    m_area->addField("Incharge Name", txtName);
    m_area->addField("Active", chkactive);
    setContent(column(m_search, grow(row(grow(m_grid), box({}, column(m_area, stretch))))));
    onClick(btnSearch, &frmMasterIncharge::btnSearch_Click);
}

void frmMasterIncharge::Form_Load()
{
    m_search->load();
    m_area->load();
    refreshGrid();
}

void frmMasterIncharge::refreshGrid()
{
    setHeadings("InchargeCode", "InchargeName");
    MasterScreen::refreshGrid();
}

void frmMasterIncharge::showRow(const Row& row)
{
    MasterScreen::showRow(row);
    cmdSave->setEnabled(true);
}

void frmMasterIncharge::clearFields(bool forNewRow)
{
    MasterScreen::clearFields(forNewRow);
    cmdSave->setEnabled(forNewRow);
}

Fields frmMasterIncharge::enteredFields() const
{
    // The code is a number, though one too long for a number column: "07" and "7" are the same person.
    static const QRegularExpression leadingZeros(R"(^0+(?=\d))");
    Fields fields = MasterScreen::enteredFields();
    std::ranges::find(fields, "InchargeCode", &Field::column)->value = txtID->text().remove(leadingZeros);
    return fields;
}

void frmMasterIncharge::btnSearch_Click()
{
    const auto chosen = [this](AreaLevel level, const char* message) {
        return Check{m_search->list(level), m_search->list(level)->hasChoice(), message};
    };
    if (passes({chosen(State, "Please select State "), chosen(District, "Please select District "),
                chosen(Block, "Please select Block "), chosen(Panchayat, "Please select Cluster ")}))
        SearchIncharge();
}

void frmMasterIncharge::SearchIncharge()
{
    Fields cluster = areaFields(m_search->codes(), FourthLevel::Cluster);
    cluster.pop_back();
    setHeadings("Incharge Code", "Name");
    m_grid->setRecords(masterRows(context(), m_table, cluster));
    if (m_grid->rowCount() == 0)
        clearFields(false);
}

void frmMasterIncharge::setHeadings(const QString& code, const QString& name)
{
    m_grid->setColumns({listColumn(code, 130, "InchargeCode"), listColumn(name, 220, "InchargeName")});
}

} // namespace vittaram
