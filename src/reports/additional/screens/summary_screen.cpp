#include "reports/additional/screens/summary_screen.h"

#include "reports/additional/form_queries.h"
#include "ui/style.h"

#include <QScopedValueRollback>

namespace vittaram {

namespace {

const QColor windowColour(0xC0C0FF);
const QColor titleColour(0xFFFFC0);

bool holdsValue(const QWidget* filter)
{
    if (const auto* list = qobject_cast<const PickList*>(filter))
        return list->hasChoice();
    return qobject_cast<const DatePicker*>(filter)->date().isValid();
}

} // namespace

SummaryScreen::SummaryScreen(const Host& host, const QString& name, const QString& caption, FormAreas::States states,
                             bool choosesFirstArea)
    : Screen(host, name, caption)
    , areas(add<FormAreaLists>("areas", std::move(states),
                               AreaListsOptions{.choosesFirst = choosesFirstArea, .stepButtons = false}))
{
    // It has no button that closes it, and only its choices are lost.
    closeOnEscape();
    for (PickList* list : {cmbDist, cmbBlock, cmbCluster, cmbVillage})
        list->setCanBeEmpty();
    for (DatePicker* picker : {fromDTPicker, toDTPicker1, DTPicker1renew, DTPicker2renew})
        picker->setCanBeEmpty();
    onClick(CommandButton1, &SummaryScreen::CommandButton1_Click);
}

PickList* SummaryScreen::addFilterList(const QString& name)
{
    auto* list = add<PickList>(name);
    list->setCanBeEmpty();
    return list;
}

QLabel* SummaryScreen::boldLabel(const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    setLook(label, Look::Strong);
    return label;
}

void SummaryScreen::arrange(const QString& title, QLayout* firstLine,
                            const std::vector<std::pair<QString, PickList*>>& lists, const QString& formationLabel,
                            const QString& renewalLabel)
{
    QLabel* titleLabel = boldLabel(title);
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setMargin(5);
    setBackColour(titleLabel, titleColour);
    titleLabel->setStyleSheet(titleLabel->styleSheet() + " QLabel { font-size: 12pt; }");
    setBackColour(this, windowColour);
    for (QLabel* label : areas->findChildren<QLabel*>())
        setLook(label, Look::Strong);
    setLook(CommandButton1, Look::Primary);
    grdgroup->setMinimumWidth(1040);

    // These lists stand in step with the four above them.
    std::vector<std::vector<LayoutItem>> lines(2);
    for (const auto& [label, list] : lists) {
        lines[0].emplace_back(boldLabel(label, list));
        lines[1].emplace_back(list);
    }
    while (lines[0].size() < formLevels.size())
        lines[0].emplace_back(new QLabel);
    QGridLayout* listLine = table(lines);
    listLine->setVerticalSpacing(1);
    listLine->setHorizontalSpacing(12);
    for (int position = 0; position < std::ssize(formLevels); ++position)
        listLine->setColumnStretch(position, 1);

    const auto range = [](const QString& label, DatePicker* from, DatePicker* to) {
        return std::vector<LayoutItem>{boldLabel(label), boldLabel("From", from), from, boldLabel("To", to), to};
    };
    QGridLayout* dates =
        table({range(formationLabel, fromDTPicker, toDTPicker1), range(renewalLabel, DTPicker1renew, DTPicker2renew)});
    dates->setHorizontalSpacing(12);

    QBoxLayout* body =
        column(titleLabel, areas, listLine, row(dates, grow(stretch)), grow(grdgroup), row(CommandButton1, stretch));
    if (firstLine)
        body->insertLayout(1, firstLine);
    body->setSpacing(10);
    setBody(body);
}

void SummaryScreen::setRules(std::vector<FilterRule> rules)
{
    m_rules = std::move(rules);
    on(areas, &AreaLists::changed, &SummaryScreen::areaChanged);
    for (const FilterRule& rule : m_rules) {
        const auto handler = [this, filter = rule.filter] { filtersChanged({filter}); };
        if (auto* picker = qobject_cast<DatePicker*>(rule.filter))
            onChange(picker, handler);
        else if (!areas->isAncestorOf(rule.filter))
            onChange(qobject_cast<PickList*>(rule.filter), handler);
    }
}

void SummaryScreen::areaChanged(AreaLevel highest)
{
    QWidgetList lists;
    for (const AreaLevel level : formLevels) {
        if (level >= highest)
            lists << areas->list(level);
    }
    filtersChanged(lists);
}

void SummaryScreen::filtersChanged(const QWidgetList& changed)
{
    if (m_clearing)
        return;
    bool refresh = false;
    for (const FilterRule& rule : m_rules) {
        if (!changed.contains(rule.filter))
            continue;
        const bool choiceLost = holdsValue(rule.filter) && clear(rule.clears);
        refresh = refresh || rule.refreshes || choiceLost;
    }
    if (refresh)
        RefreshGroupGrid();
}

bool SummaryScreen::clear(const QWidgetList& filters)
{
    const QScopedValueRollback clearing(m_clearing, true);
    bool choiceLost = false;
    for (QWidget* filter : filters) {
        if (auto* list = qobject_cast<PickList*>(filter)) {
            choiceLost = choiceLost || list->hasChoice();
            list->chooseNothing();
        } else {
            qobject_cast<DatePicker*>(filter)->setDate({});
        }
    }
    return choiceLost;
}

SummaryFilter SummaryScreen::enteredFilter() const
{
    return {.scope = formScope(context()),
            .area = areas->codes(),
            .areaNames = areas->names(),
            .bank = {cmbBank->code(), cmbBank->text()},
            .promoter = {cmbpromo->code(), cmbpromo->text()},
            .formation = {fromDTPicker->date(), toDTPicker1->date()},
            .renewal = {DTPicker1renew->date(), DTPicker2renew->date()}};
}

} // namespace vittaram
