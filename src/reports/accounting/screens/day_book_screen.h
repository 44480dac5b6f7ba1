#pragma once

#include "areas/screens/area_lists.h"
#include "ui/date_picker.h"

#include <QListWidget>

namespace vittaram {

/// Where the user chooses the day book or the general ledger of a period. No menu leads here.
class DayBookGL : public Screen
{
public:
    explicit DayBookGL(const Host& host);

private:
    static AreaListsOptions listOptions();

    void Form_Load() override;
    void cmbVillage_Change();
    void cmdReport_Click();

    QListWidget* lstReport = add<QListWidget>("lstReport");
    AreaLists* areas = add<AreaLists>("areas", listOptions());
    PickList* cmbGroup = add<PickList>("cmbGroup");
    DatePicker* dtpFrom = add<DatePicker>("dtpFrom", "dd-MMM-yyyy");
    DatePicker* dtpTo = add<DatePicker>("dtpTo", "dd-MMM-yyyy");
    Button* cmdReport = add<Button>("cmdReport", "&Show Report");
};

} // namespace vittaram
