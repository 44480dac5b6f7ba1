#include "areas/screens/area_lists.h"

#include <QScopedValueRollback>

namespace vittaram {

namespace {

AreaControls controlsOf(AreaLevel level, const AreaListsOptions& options)
{
    static const std::array<AreaControls, 5> usual{{
        {"State", "CmbState", "cmbstatePre", "cmbStateNext"},
        {"District", "cmbDist", "cmbDistPrev", "cmbDistNext"},
        {"Block", "cmbBlock", "cmdBlockPrev", "cmdBlockNext"},
        {"Panchayat", "cmbPanchayat", "cmdPanchayatPrev", "cmdPanchayatNext"},
        {"Village", "cmbVillage", "cmdVillagePrev", "cmdVillageNext"},
    }};
    if (options.controls.contains(level))
        return options.controls.at(level);
    if (level == AreaLevel::Panchayat && options.fourth == FourthLevel::Cluster)
        return {"Cluster", "cmbCluster", "cmdClusterPrev", "cmdClusterNext"};
    return usual.at(static_cast<size_t>(level));
}

} // namespace

AreaLists::AreaLists(const Host& host, AreaListsOptions options)
    : Pane(host)
    , m_options(std::move(options))
    , m_source(std::make_unique<HierarchyTables>(host.context.gConn, host.context.gClientStates, m_options.fourth))
{
    setBody(m_grid);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    if (m_options.shape == AreaListsOptions::Shape::Strip) {
        m_grid->setVerticalSpacing(1);
        m_grid->setHorizontalSpacing(12);
    }
    for (const FormRow& line : m_options.leadingFields)
        addField(line.label, line.field);
    for (const AreaLevel level : areaLevels) {
        if (level <= m_options.deepest)
            addLevel(level);
    }
}

void AreaLists::addLevel(AreaLevel level)
{
    const AreaControls controls = controlsOf(level, m_options);
    auto* label = add<QLabel>(controls.labelName, controls.label);
    auto* list = add<PickList>(controls.list);
    list->setMinimumContentsLength(m_options.shape == AreaListsOptions::Shape::Form ? 16 : 8);
    label->setBuddy(list);
    QWidget* field = list;
    if (m_options.stepButtons)
        field = add<ListStepper>(QString(), list, controls.previous, controls.next);
    m_levels.push_back({label, list, field});
    if (isHiddenState(level))
        setLevelShown(level, false);
    else
        addField(label, field);

    onChange(list, [this, level] {
        if (m_refilling)
            return;
        refillFrom(static_cast<size_t>(level) + 1, {});
        Q_EMIT changed(level);
    });
}

void AreaLists::addField(const LayoutItem& label, const LayoutItem& field, int fieldsWide)
{
    const int position = m_fieldCount;
    m_fieldCount += fieldsWide;
    if (m_options.shape == AreaListsOptions::Shape::Form) {
        const int line = position / m_options.fieldsPerLine;
        const int labelColumn = position % m_options.fieldsPerLine * 2;
        // A label stands nearer to its own field than to the one before it.
        QBoxLayout* caption = row(label);
        caption->setContentsMargins(labelColumn > 0 ? 10 : 0, 0, 0, 0);
        m_grid->addLayout(caption, line, labelColumn);
        m_grid->addLayout(row(field), line, labelColumn + 1, 1, fieldsWide * 2 - 1);
        m_grid->setColumnStretch(labelColumn + 1, 1);
    } else {
        m_grid->addLayout(row(label), 0, position);
        m_grid->addLayout(row(field), 1, position, 1, fieldsWide);
        m_grid->setColumnStretch(position, 1);
    }
}

void AreaLists::load(const AreaPath& wanted)
{
    refillFrom(0, wanted);
    Q_EMIT changed(AreaLevel::State);
}

void AreaLists::setSource(std::unique_ptr<AreaSource> source)
{
    m_source = std::move(source);
}

AreaPath AreaLists::codes() const
{
    AreaPath path;
    for (const AreaLevel level : areaLevels)
        path[level] = level <= m_options.deepest ? list(level)->code() : allCode;
    return path;
}

AreaPath AreaLists::names() const
{
    AreaPath path;
    for (const AreaLevel level : areaLevels)
        path[level] = level <= m_options.deepest ? list(level)->text() : allName;
    return path;
}

PickList* AreaLists::list(AreaLevel level) const
{
    return m_levels.at(static_cast<size_t>(level)).list;
}

void AreaLists::setLevelShown(AreaLevel level, bool shown)
{
    const Level& controls = m_levels.at(static_cast<size_t>(level));
    showAll({controls.label, controls.field, controls.list}, shown);
}

Choices AreaLists::entriesOf(AreaLevel level) const
{
    if (!m_source)
        return {};
    Choices entries = m_source->entries(level, codes());
    const QString ownCode = m_options.scoped ? m_options.scope.value_or(listScope(context()))[level] : QString();
    if (!ownCode.isEmpty())
        std::erase_if(entries, [&](const Choice& entry) { return entry.code != ownCode; });
    else if (m_options.offersAll && level != AreaLevel::State && m_source->hasAny(level))
        entries.insert(entries.begin(), {allCode, allName});
    return entries;
}

void AreaLists::refillFrom(size_t first, const AreaPath& wanted)
{
    const QScopedValueRollback refilling(m_refilling, true);
    // Emptied first, so that a failure half way leaves no area of the previous parent chosen.
    for (size_t index = first; index < m_levels.size(); ++index)
        m_levels[index].list->fill({});

    for (size_t index = first; index < m_levels.size(); ++index) {
        const AreaLevel level = areaLevels.at(index);
        PickList* combo = list(level);
        FillDataCombo(combo, entriesOf(level));
        combo->setCode(wanted[level]);
        if (!combo->hasChoice() && (m_options.choosesFirst || isHiddenState(level)))
            combo->chooseFirst();
    }
}

} // namespace vittaram
