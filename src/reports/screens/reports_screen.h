#pragma once

#include "areas/screens/area_lists.h"
#include "reports/screens/month_row.h"
#include "reports/screens/report_options.h"
#include "ui/date_picker.h"

#include <QButtonGroup>

namespace vittaram {

/// Where the user chooses a standard, targeting, grading or additional report, with its area and time.
class frmReports : public Screen
{
public:
    explicit frmReports(const Host& host);

    void HideGroupFilter();

private:
    void Form_Load() override;
    void cmdReport_Click();
    void RefreshGroupCombo();

    QGroupBox* optionFrame();
    QLayout* sectionLayout(const ReportSection& section);
    QGroupBox* timeFrame();
    void choose(const ReportOption& option);
    void showTimeFilter(ReportOption::TimeFilter filter);
    ReportRequest enteredRequest() const;

    AreaLists* areas = add<AreaLists>("areas", AreaListsOptions{.offersAll = true});
    QLabel* Label2 = add<QLabel>("Label2", "Group");
    PickList* cmbGroup = add<PickList>("cmbGroup");
    QLabel* Label9 = add<QLabel>("Label9", "From");
    QLabel* Label10 = add<QLabel>("Label10", "To");
    DatePicker* dtFrom = add<DatePicker>("dtFrom", context().settings.shortDateFormat);
    DatePicker* dtTo = add<DatePicker>("dtTo", context().settings.shortDateFormat);
    MonthRow* firstMonth = add<MonthRow>("firstMonth", "cmbMonth1", "txtYear1", "UpDown1");
    MonthRow* lastMonth = add<MonthRow>("lastMonth", "cmbMonth2", "txtYear2", "UpDown2");
    Button* cmdReport = add<Button>("cmdReport", "&Report");

    QButtonGroup* m_optionButtons = new QButtonGroup(this);
    const ReportOption* m_chosen = nullptr;
};

} // namespace vittaram
