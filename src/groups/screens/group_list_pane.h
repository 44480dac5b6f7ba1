#pragma once

#include "areas/screens/area_lists.h"
#include "groups/group_list.h"
#include "ui/grid.h"

#include <QCheckBox>

namespace vittaram {

/// The groups of an area, with the lists that choose the area and the count of what they select.
class GroupListPane : public Pane
{
    Q_OBJECT

public:
    explicit GroupListPane(const Host& host);

    /// Opens the lists on an area, if the user may see its state. Sends no signal.
    void loadAreas(const AreaPath& wanted);
    AreaPath area() const { return m_areas->codes(); }
    PickList* cmbVillage() const { return m_areas->list(AreaLevel::Village); }
    /// Whether every level has a choice, if only " All".
    bool hasArea() const;

    /// Counts and lists the groups anew; none is current afterwards.
    void reload(const QString& gFindGroupName);
    /// Counts and reads the groups anew, to be listed by narrow().
    void readGroups();
    /// Lists those of the groups last read whose name holds the text, without reading the books; none is current
    /// afterwards.
    void narrow(const QString& gFindGroupName);
    /// The same by name, in any state and without the schedules.
    void reloadByName(const QString& gFindGroupName);

    RecordGrid<ListedGroup>& grid() const { return *grdgroup; }
    /// -1 when the group is not listed.
    int rowOf(std::optional<int> groupCode) const;
    /// Read when a group is first shown or asked for, so that only what is on view is read.
    MeetingStanding standingOf(const ListedGroup& group) const { return m_standings.of(group); }

Q_SIGNALS:
    void areaChanged();
    /// The same area has to be listed in another way.
    void listingChanged();

private:
    std::vector<RecordGrid<ListedGroup>::Column> columns() const;
    void showGroups(std::vector<ListedGroup> groups, std::vector<RecordGrid<ListedGroup>::Column> shownColumns,
                    bool marksOrder);
    void ShowGroupCount();
    void SortGroupGrid(int column);

    /// The groups of the area as last read, whatever their name.
    std::vector<ListedGroup> m_read;
    ListedStandings m_standings{context().gConn};
    int SortColumn = -1;
    Qt::SortOrder SortDirection = Qt::AscendingOrder;
    bool m_sorting = false;

    AreaLists* const m_areas = add<AreaLists>(
        "areas",
        AreaListsOptions{.offersAll = true,
                         .controls = {{AreaLevel::State, {"State", "CmbState", "cmbStatePrev", "cmbStateNext"}}}});
    QCheckBox* const ChkIntensiveshg = add<QCheckBox>("ChkIntensiveshg", "Intensive SHG");
    QLabel* const LabelTotalGroup = add<QLabel>("LabelTotalGroup");
    RecordGrid<ListedGroup>* const grdgroup = add<RecordGrid<ListedGroup>>("grdgroup");
};

bool isCompleteArea(const AreaPath& area);

} // namespace vittaram
