#pragma once

#include "groups/screens/record_pane.h"

namespace vittaram {

/// When a group meets: how often, in which week, and on which weekday or day. Only the lists that apply are shown.
class SchedulePane : public RecordPane
{
public:
    explicit SchedulePane(const Host& host);

    void showRecord(const ColumnValues& group) override;
    void enterInto(ColumnValues& group) const override;
    /// A stored day stays fixed until the user chooses the frequency or the week again.
    void setDayEditable(bool editable);
    bool passesChecks() const;

private:
    void cmbDow_Click();
    void showApplicableLists();
    /// Null unless the group meets monthly or fortnightly.
    PickList* weekList() const;
    bool goesByDate() const;

    PickList* const cmbDow = add<PickList>("cmbDow");
    PickList* const cmbFreqMN = add<PickList>("cmbFreqMN");
    PickList* const cmbFreqFN = add<PickList>("cmbFreqFN");
    PickList* const cmbW = add<PickList>("cmbW");
    PickList* const cmbM = add<PickList>("cmbM");
};

} // namespace vittaram
