#include "groups/screens/schedule_pane.h"

#include "groups/screens/register_rules.h"

namespace vittaram {

namespace {

const Choice weekly{"W", "Weekly"};
const Choice monthly{"M", "Monthly"};
const Choice fortnightly{"F", "Fortnight"};
const Choice byDate{"5", "Date"};

Choices dayNumbers(int count)
{
    Choices days;
    for (int day = 1; day <= count; ++day)
        days.push_back({QString::number(day), QString::number(day)});
    return days;
}

} // namespace

SchedulePane::SchedulePane(const Host& host)
    : RecordPane(host)
{
    cmbDow->fill({weekly, monthly, fortnightly});
    cmbFreqMN->fill({byDate, {"1", "First"}, {"2", "Second"}, {"3", "Third"}, {"4", "Last"}});
    cmbFreqFN->fill({byDate, {"1", "First"}, {"2", "Second"}});
    cmbW->fill({{"1", "Monday"},
                {"2", "Tuesday"},
                {"3", "Wednesday"},
                {"4", "Thursday"},
                {"5", "Friday"},
                {"6", "Saturday"},
                {"7", "Sunday"}});
    cmbW->setMinimumContentsLength(10);
    setBody(row(cmbDow, cmbFreqMN, cmbFreqFN, cmbW, cmbM, stretch));
    DisableGroupFields(context(), {cmbDow, cmbFreqMN, cmbFreqFN, cmbW, cmbM});

    on(cmbDow, &PickList::picked, &SchedulePane::cmbDow_Click);
    for (PickList* weeks : {cmbFreqMN, cmbFreqFN}) {
        on(weeks, &PickList::picked, [this] {
            showApplicableLists();
            setDayEditable(true);
        });
    }
}

void SchedulePane::showRecord(const ColumnValues& group)
{
    for (PickList* list : {cmbFreqMN, cmbFreqFN, cmbW, cmbM})
        list->chooseNothing();
    cmbDow->setCode(group.text("MeetingFrequency"));
    if (weekList())
        weekList()->setCode(group.text("MtgFreq"));
    showApplicableLists();

    const QString day = group.text("MtgFreqValue");
    if (goesByDate())
        showStoredChoice(cmbM, {day, day.toInt() > 0 ? day : QString()});
    else if (cmbDow->hasChoice())
        cmbW->setCode(day);
}

void SchedulePane::enterInto(ColumnValues& group) const
{
    group.set({{"MeetingFrequency", cmbDow->code()},
               {"MtgFreq", weekList() ? weekList()->code().toInt() : 0},
               {"MtgFreqValue", (goesByDate() ? cmbM : cmbW)->code().toInt()}});
}

void SchedulePane::setDayEditable(bool editable)
{
    enableAll({cmbW, cmbM}, editable && !keepsGroupsOnline(context()));
}

bool SchedulePane::passesChecks() const
{
    const auto isChosen = [this](PickList* list, const QString& message) {
        return !list
               || passesMarking(unlessSentOnline(context(), {list, list->hasChoice(), message}), applicationTitle);
    };
    const QString noDay = "Please select meeting day";
    return isChosen(cmbDow, "Please select group meeting frequency") && isChosen(weekList(), noDay)
           && isChosen(goesByDate() ? cmbM : cmbW, noDay);
}

void SchedulePane::cmbDow_Click()
{
    showApplicableLists();
    setDayEditable(true);
    if (cmbDow->code() == monthly.code)
        cmbFreqMN->chooseNothing();
}

void SchedulePane::showApplicableLists()
{
    const PickList* weeks = weekList();
    cmbFreqMN->setVisible(weeks == cmbFreqMN);
    cmbFreqFN->setVisible(weeks == cmbFreqFN);
    cmbM->setVisible(goesByDate());
    cmbW->setVisible(weeks ? weeks->hasChoice() && !goesByDate() : cmbDow->hasChoice());
    // Every month has a 28th.
    if (goesByDate())
        cmbM->fill(dayNumbers(weeks == cmbFreqMN ? 28 : 14));
}

PickList* SchedulePane::weekList() const
{
    if (cmbDow->code() == monthly.code)
        return cmbFreqMN;
    return cmbDow->code() == fortnightly.code ? cmbFreqFN : nullptr;
}

bool SchedulePane::goesByDate() const
{
    return weekList() && weekList()->code() == byDate.code;
}

} // namespace vittaram
