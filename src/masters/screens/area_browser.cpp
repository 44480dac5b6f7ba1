#include "masters/screens/area_browser.h"

#include "masters/screens/area_record_screen.h"
#include "ui/style.h"

namespace vittaram {

using enum AreaLevel;

namespace {

struct ListDesign {
    const char* caption;
    const char* nameHeading;
    const char* withoutParent;
};

const ListDesign& designOf(AreaLevel level)
{
    static constexpr std::array<ListDesign, areaLevels.size()> designs{{
        {"State", "S", ""},
        {"District", "D", "Please Select State"},
        {"Block", "B", "Please Select District"},
        {"Panchayat", "C", "Please Select Block"},
        {"Village", "V", "Please Select Village"},
    }};
    return designs.at(static_cast<size_t>(level));
}

std::vector<RecordGrid<Row>::Column> columnsOf(AreaLevel level)
{
    const auto at = [](size_t index) { return [index](const Row& row) { return row.values().at(index).toText(); }; };
    std::vector<RecordGrid<Row>::Column> columns{{"#", 0, at(0)}, {designOf(level).nameHeading, 140, at(1)}};
    if (level == Village) {
        for (const char* heading :
             {"cencus", "ContactPerson", "ContactNumber", "HH_Number", "HH_poor_Number", "HH_BPL", "PanchayatCode"})
            columns.push_back({heading, 70, at(columns.size())});
    }
    return columns;
}

QLabel* arrow(const QString& glyph)
{
    auto* label = new QLabel(glyph);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet("color: blue; font-size: 18px");
    return label;
}

} // namespace

frmMastAdmDiv::frmMastAdmDiv(const Host& host)
    : Screen(host, "frmMastAdmDiv", "State- District ...")
{
    QLabel* title = heading("Administrative Master", "Label5");
    title->setAlignment(Qt::AlignCenter);
    setBackColour(title, QColor(128, 128, 128));
    setBackColour(this, QColor(224, 224, 224));

    setBody(column(title, row(grow(column(grow(addList(State)), arrow("↓"), grow(addList(District), 3)), 2), arrow("→"),
                              grow(addList(Block), 2), arrow("→"), grow(addList(Panchayat), 2), arrow("→"),
                              grow(addList(Village), 6))));
    resize(1200, 540);
}

QLayout* frmMastAdmDiv::addList(AreaLevel level)
{
    auto* grid = add<RecordGrid<Row>>(QString("DataGrid%1").arg(static_cast<int>(level) + 1));
    DataGrid.at(static_cast<size_t>(level)) = grid;
    grid->setColumns(columnsOf(level));
    on(grid, &Grid::rowChosen, [this, level] { DataGrid_Click(level); });
    if (level != State) {
        grid->setToolTip("Double Click to View Details");
        on(grid, &Grid::cellActivated, [this, level] { DataGrid_DblClick(level); });
    }

    auto* caption = new QLabel(designOf(level).caption);
    setLook(caption, Look::Strong);
    return column(caption, grow(grid));
}

void frmMastAdmDiv::Form_Load()
{
    reloadFrom(State);
}

AreaRecord frmMastAdmDiv::currentArea(AreaLevel level) const
{
    AreaRecord area{level};
    for (const AreaLevel each : areaLevels) {
        if (const std::optional<Row> row = gridOf(each)->currentRecord(); row && each <= level) {
            area.codes[each] = row->values().at(0).toText();
            area.names[each] = row->values().at(1).toText();
        }
    }
    return area;
}

void frmMastAdmDiv::reloadFrom(AreaLevel level)
{
    for (const AreaLevel each : areaLevels) {
        if (each < level)
            continue;
        gridOf(each)->setRecords(browseAreas(context(), each, currentArea(each).codes));
        gridOf(each)->setCurrentRow(0);
    }
}

Choices frmMastAdmDiv::LoadHamletGrid() const
{
    return hamletsOf(context().gConn, currentArea(Village).codes);
}

void frmMastAdmDiv::DataGrid_Click(AreaLevel level)
{
    if (level != Village)
        reloadFrom(areaLevels.at(static_cast<size_t>(level) + 1));
}

void frmMastAdmDiv::DataGrid_DblClick(AreaLevel level)
{
    const AreaRecord area = currentArea(level);
    if (area.codes[levelAbove(level)].isEmpty()) {
        say(designOf(level).withoutParent);
        return;
    }
    showModal<frmAdminPopUp>(area);
    reloadFrom(level);
}

} // namespace vittaram
