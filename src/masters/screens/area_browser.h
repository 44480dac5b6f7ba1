#pragma once

#include "masters/hierarchy.h"
#include "ui/grid.h"
#include "ui/screen.h"

namespace vittaram {

/// The hierarchy as five linked lists. It writes nothing itself: a double-click opens the record in frmAdminPopUp.
class frmMastAdmDiv : public Screen
{
public:
    explicit frmMastAdmDiv(const Host& host);

    /// The current rows from the state down to a level; code and name are empty where a list has no row.
    AreaRecord currentArea(AreaLevel level) const;
    /// Reads a level's list again, and all below it. Each then stands on its first row.
    void reloadFrom(AreaLevel level);
    /// The hamlets of the current village, for which the screen has no list.
    Choices LoadHamletGrid() const;

private:
    void Form_Load() override;
    void DataGrid_Click(AreaLevel level);
    void DataGrid_DblClick(AreaLevel level);

    QLayout* addList(AreaLevel level);
    RecordGrid<Row>* gridOf(AreaLevel level) const { return DataGrid.at(static_cast<size_t>(level)); }

    std::array<RecordGrid<Row>*, areaLevels.size()> DataGrid{};
};

} // namespace vittaram
