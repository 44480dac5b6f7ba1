#pragma once

#include "meetings/entry/meeting_group.h"
#include "meetings/entry/screens/meeting_controls.h"

namespace vittaram {

/// Whose meeting is shown, and which.
class MeetingHeaderPane : public MeetingPane
{
public:
    /// The list of meetings and the Trial button are the screen's; this pane only places them.
    MeetingHeaderPane(const Host& host, MeetingDesk* desk, QWidget* meetingList, QWidget* trialButton);

    void showGroup(const MeetingGroup& group);
    /// A group that is still in its opening meeting counts its cash in place of having an opening balance.
    void showOpeningControls(bool shown);
    void showMeeting() override;
    void showFigures() override;

private:
    QLabel* addCaption(const QString& text, const QString& name = {});

    ShownValue* txtGpName = add<ShownValue>("txtGpName");
    ShownValue* txtVillage = add<ShownValue>("txtVillage");
    ShownValue* txtHamlet = add<ShownValue>("txtHamlet");
    ShownValue* txtGpCode = add<ShownValue>("txtGpCode");
    ShownValue* txtBlock = add<ShownValue>("txtBlock");
    ShownValue* txtCluster = add<ShownValue>("txtCluster");
    ShownValue* txtDistrict = add<ShownValue>("txtDistrict");
    ShownValue* txtMtgNo = add<ShownValue>("txtMtgNo");
    ShownValue* txtMtgDt = add<ShownValue>("txtMtgDt");
    ShownValue* txtAccNo = add<ShownValue>("txtAccNo");
    QLabel* lblCashInBox = addCaption("Cash in Box");
    ShownAmount* txtCaseInbox = add<ShownAmount>("txtCaseInbox");
    ShownAmount* lbltransBal = add<ShownAmount>("lbltransBal");

    QLabel* lblCashatZero = addCaption("Cash", "lblCashatZero");
    AmountBox* txtCashatZero = add<AmountBox>("txtCashatZero");
    QLabel* lblDiff = addCaption("Diff.", "lblDiff");
    ShownAmount* txtDiff = add<ShownAmount>("txtDiff");
    QWidget* m_trialButton;
};

} // namespace vittaram
