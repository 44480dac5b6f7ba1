#pragma once

#include "meetings/generation.h"
#include "meetings/screens/meeting_commands.h"
#include "ui/date_picker.h"
#include "ui/grid.h"
#include "ui/screen.h"

namespace vittaram {

/// Proposes a group's next meeting, checks its date and generates it.
class frmMtgGenerate : public Screen
{
public:
    frmMtgGenerate(const Host& host, int groupCode, MeetingLinks links = {});

private:
    enum class Outcome { Stopped, PreviousStillOpen, Generated };

    void Form_Load() override;
    bool cmbmtgDt_Validate();
    void txtMtgNo_Change();
    void generate(bool thenOpen);
    Outcome runGeneration();

    GroupMeetings m_group;
    MeetingLinks m_links;

    QLabel* const lblGroupName = add<QLabel>("lblGroupName");
    QLabel* const lblMtgNo = add<QLabel>("lblMtgNo");
    QLabel* const lblMtgDt = add<QLabel>("lblMtgDt");
    TextBox* const txtMtgNo = add<TextBox>("txtMtgNo", KeyFilter::digits());
    DatePicker* const cmbmtgDt = add<DatePicker>("cmbmtgDt", "dd-MMM-yyyy");
    QLabel* const lblTotalMeeting = add<QLabel>("lblTotalMeeting", "Total Meeting Held");
    TextBox* const txtTotalMeeting = add<TextBox>("txtTotalMeeting", KeyFilter::digits());
    RecordGrid<Attendee>* const fgMeetingGen = add<RecordGrid<Attendee>>("fgMeetingGen");
    Button* const cmdGenerate = add<Button>("cmdGenerate", "&Generate");
    Button* const cmdGenerateOpen = add<Button>("cmdGenerateOpen", "Generate && &Open");
    Button* const cancel = addCloseButton("cancel", "&Cancel");
};

} // namespace vittaram
