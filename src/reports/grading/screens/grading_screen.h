#pragma once

#include "areas/screens/area_lists.h"
#include "ui/date_picker.h"

namespace vittaram {

/// Makes the monthly grading records of one group, on which the grading and revolving-fund reports stand.
class frmSHGGrading : public Screen
{
public:
    explicit frmSHGGrading(const Host& host);

private:
    void Form_Load() override;
    void FillGroupCombo();
    void cmdGenerateGrading_Click();

    AreaLists* areas = add<AreaLists>("areas");
    PickList* cmbGroup = add<PickList>("cmbGroup");
    DatePicker* dtFrom = add<DatePicker>("dtFrom", context().settings.shortDateFormat);
    DatePicker* dtTo = add<DatePicker>("dtTo", context().settings.shortDateFormat);
    Button* cmdGenerateGrading = add<Button>("cmdGenerateGrading", "&Generate");
};

} // namespace vittaram
