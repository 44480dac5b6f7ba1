#pragma once

#include "reports/additional/screens/form_area_lists.h"
#include "reports/additional/screens/result_grid.h"
#include "reports/additional/summaries.h"
#include "ui/date_picker.h"

namespace vittaram {

/// A screen whose grid sums up the groups of one filter: an area, a bank, a promoter or a range of dates.
/// A choice in one filter clears those that compete with it.
class SummaryScreen : public Screen
{
public:
    virtual void RefreshGroupGrid() = 0;

protected:
    /// What a choice in a list or a date picker does.
    struct FilterRule {
        QWidget* filter;
        /// Clearing an area list clears those below it, too.
        QWidgetList clears;
        /// Without it the grid follows only if a list has lost its choice.
        bool refreshes = true;
    };

    SummaryScreen(const Host& host, const QString& name, const QString& caption, FormAreas::States states,
                  bool choosesFirstArea);

    /// Lays the screen out: the given line, if any, above the areas; the given lists below them; then the dates.
    void arrange(const QString& title, QLayout* firstLine, const std::vector<std::pair<QString, PickList*>>& lists,
                 const QString& formationLabel, const QString& renewalLabel);
    /// An area list's rule also applies when a choice above it makes it choose its first entry.
    void setRules(std::vector<FilterRule> rules);
    /// Runs none of the filters' own rules. Tells whether any list had a choice.
    bool clear(const QWidgetList& filters);

    virtual void CommandButton1_Click() = 0;
    SummaryFilter enteredFilter() const;
    PickList* addFilterList(const QString& name);
    static QLabel* boldLabel(const QString& text, QWidget* buddy = nullptr);

    FormAreaLists* const areas;
    PickList* const cmbDist = areas->list(AreaLevel::District);
    PickList* const cmbBlock = areas->list(AreaLevel::Block);
    PickList* const cmbCluster = areas->list(AreaLevel::Panchayat);
    PickList* const cmbVillage = areas->list(AreaLevel::Village);
    PickList* const cmbBank = addFilterList("cmbBank");
    PickList* const cmbpromo = addFilterList("cmbpromo");
    DatePicker* const fromDTPicker = add<DatePicker>("fromDTPicker");
    DatePicker* const toDTPicker1 = add<DatePicker>("toDTPicker1");
    DatePicker* const DTPicker1renew = add<DatePicker>("DTPicker1renew");
    DatePicker* const DTPicker2renew = add<DatePicker>("DTPicker2renew");
    const QWidgetList formationDates{fromDTPicker, toDTPicker1};
    const QWidgetList renewalDates{DTPicker1renew, DTPicker2renew};
    const QWidgetList allDates = formationDates + renewalDates;
    ResultGrid* const grdgroup = add<ResultGrid>("grdgroup");
    Button* const CommandButton1 = add<Button>("CommandButton1", "Export data to excel file");

private:
    void areaChanged(AreaLevel highest);
    void filtersChanged(const QWidgetList& changed);

    std::vector<FilterRule> m_rules;
    bool m_clearing = false;
};

} // namespace vittaram
