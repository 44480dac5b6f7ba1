#include "groups/screens/group_list_pane.h"

#include "groups/field_settings.h"
#include "groups/screens/record_pane.h"
#include "ui/style.h"

#include <QScopedValueRollback>

namespace vittaram {

namespace {

constexpr int stateColumn = 8;

QColor stateColour(const QString& Flag_Open)
{
    static const QHash<QString, QColor> colours{{"", Qt::blue}, {"O", Qt::yellow}, {"C", Qt::green}};
    return colours.value(Flag_Open);
}

} // namespace

bool isCompleteArea(const AreaPath& area)
{
    return std::ranges::none_of(areaLevels, [&area](AreaLevel level) { return area[level].isEmpty(); });
}

GroupListPane::GroupListPane(const Host& host)
    : Pane(host)
{
    static constexpr std::array areaLabelNumbers{58, 9, 10, 29, 30};
    for (QLabel* label : m_areas->findChildren<QLabel*>()) {
        for (const AreaLevel level : areaLevels) {
            if (label->buddy() == m_areas->list(level))
                label->setObjectName(numberedLabelName(areaLabelNumbers.at(static_cast<size_t>(level))));
        }
    }
    setLook(LabelTotalGroup, Look::Strong);
    LabelTotalGroup->setMinimumWidth(84);
    // Wide enough for everything up to the state of the meeting.
    grdgroup->setMinimumWidth(626);
    grdgroup->setToolTip("Right click for options");
    grdgroup->setCellColour([this](int row, int column) {
        return column == stateColumn ? stateColour(standingOf(grdgroup->records().at(row)).Flag_Open) : QColor();
    });
    QBoxLayout* filters =
        row(grow(m_areas), column(stretch, ChkIntensiveshg, row(numberedLabel(56, "Total Groups :"), LabelTotalGroup)));
    filters->insertSpacing(1, 12);
    setBody(column(filters, grow(grdgroup)));

    on(m_areas, &AreaLists::changed, [this] { Q_EMIT areaChanged(); });
    onChange(ChkIntensiveshg, [this] { Q_EMIT listingChanged(); });
    on(grdgroup, &Grid::headerClicked, &GroupListPane::SortGroupGrid);
}

void GroupListPane::loadAreas(const AreaPath& wanted)
{
    const QSignalBlocker silence(this);
    m_areas->load(wanted);
    // The same lower codes mean other places in another state.
    if (area().state != wanted.state)
        m_areas->load();
}

bool GroupListPane::hasArea() const
{
    return isCompleteArea(area());
}

void GroupListPane::reload(const QString& gFindGroupName)
{
    readGroups();
    narrow(gFindGroupName);
}

void GroupListPane::readGroups()
{
    ShowGroupCount();
    m_standings.forget();
    m_read = listGroups(context(), {area(), ChkIntensiveshg->isChecked()});
}

void GroupListPane::narrow(const QString& gFindGroupName)
{
    showGroups(groupsNamed(m_read, gFindGroupName), columns(), m_sorting);
}

void GroupListPane::reloadByName(const QString& gFindGroupName)
{
    auto withoutSchedule = columns();
    withoutSchedule.resize(stateColumn + 1);
    m_standings.forget();
    showGroups(listGroupsByName(context().gConn, area(), gFindGroupName), withoutSchedule, true);
}

int GroupListPane::rowOf(std::optional<int> groupCode) const
{
    return grdgroup->findRow([groupCode](const ListedGroup& group) { return group.code == groupCode; });
}

std::vector<RecordGrid<ListedGroup>::Column> GroupListPane::columns() const
{
    const auto areaName = [](AreaLevel level) {
        return [level](const ListedGroup& group) { return group.areaNames[level]; };
    };
    // Where the meetings stand is read for the groups on view alone.
    const auto meetings = [this](std::function<QString(const MeetingStanding&)> text) {
        return [this, text = std::move(text)](const ListedGroup& group) { return text(standingOf(group)); };
    };
    return {{"Code", 40, [](const ListedGroup& group) { return QString::number(group.code); }, alignAmount},
            {"Group Name", 120, &ListedGroup::name},
            {"District", 66, areaName(AreaLevel::District)},
            {"Block", 66, areaName(AreaLevel::Block)},
            {"Panchayat", 62, areaName(AreaLevel::Panchayat)},
            {"Village", 80, areaName(AreaLevel::Village)},
            {"Mtg#", 32, meetings([](const auto& held) { return Value(held.lastNo).toText(); }), alignAmount},
            {"Mtg Dt", 78, meetings([this](const auto& held) { return context().shortDate(held.lastDate); })},
            {"St", 20, meetings([](const auto& held) { return held.Flag_Open; }), alignCentre},
            // The meeting schedule and the account, which the meeting commands read from the chosen row.
            {"Freq", 28, &ListedGroup::MeetingFrequency},
            {"Day", 28, [](const ListedGroup& group) { return Value(group.MtgFreqValue).toText(); }},
            {"Bank A/c", 44, [](const ListedGroup& group) { return group.Bank_Acc ? "True" : "False"; }},
            {"Week", 28, [](const ListedGroup& group) { return Value(group.MtgFreq).toText(); }}};
}

void GroupListPane::showGroups(std::vector<ListedGroup> groups,
                               std::vector<RecordGrid<ListedGroup>::Column> shownColumns, bool marksOrder)
{
    if (marksOrder && SortColumn >= 0 && SortColumn < std::ssize(shownColumns))
        shownColumns[SortColumn].heading.prepend(SortDirection == Qt::AscendingOrder ? "> " : "< ");
    grdgroup->setColumns(std::move(shownColumns));
    grdgroup->setRecords(std::move(groups));
}

void GroupListPane::ShowGroupCount()
{
    // An area without an entry at some level lists no group, and the count says so.
    const GroupCount count = countGroups(context().gConn, {area(), ChkIntensiveshg->isChecked()});
    LabelTotalGroup->setText(QString("%1 / %2").arg(count.selected).arg(count.inState));
}

void GroupListPane::SortGroupGrid(int column)
{
    const bool reverses = column == SortColumn && SortDirection == Qt::AscendingOrder;
    const Qt::SortOrder direction = reverses ? Qt::DescendingOrder : Qt::AscendingOrder;
    // A heading that the list cannot be ordered by leaves the list, and the mark of its order, as they are.
    if (!orderGroupsBy(context(), columns().at(column).heading, direction))
        return;
    SortDirection = direction;
    SortColumn = column;

    const QScopedValueRollback sorting(m_sorting, true);
    Q_EMIT listingChanged();
}

} // namespace vittaram
