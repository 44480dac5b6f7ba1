#include "meetings/entry/screens/meeting_header_pane.h"

namespace vittaram {

MeetingHeaderPane::MeetingHeaderPane(const Host& host, MeetingDesk* desk, QWidget* meetingList, QWidget* trialButton)
    : MeetingPane(host, desk)
    , m_trialButton(trialButton)
{
    QBoxLayout* place =
        row(addCaption("Group"), grow(txtGpName, 7), addCaption("Village"), grow(txtVillage, 5), addCaption("Hamlet"),
            grow(txtHamlet, 2), addCaption("Gp.Code"), grow(txtGpCode, 2), addCaption("Block"), grow(txtBlock, 4),
            addCaption("Panchayat"), grow(txtCluster, 4), addCaption("District"), grow(txtDistrict, 4));
    QBoxLayout* figures =
        row(addCaption("Meeting No."), grow(txtMtgNo, 1), grow(meetingList, 2), addCaption("Meeting Date"),
            grow(txtMtgDt, 2), addCaption("Account No."), grow(txtAccNo, 4), lblCashInBox, grow(txtCaseInbox, 3),
            lblCashatZero, grow(txtCashatZero, 2), lblDiff, grow(txtDiff, 2), trialButton,
            addCaption("Cash in Transit"), grow(lbltransBal, 3));
    // A long name must not widen the window.
    for (QLabel* name : {txtGpName, txtVillage, txtBlock, txtCluster, txtDistrict})
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    QBoxLayout* body = column(place, figures);
    for (QBoxLayout* layout : {place, figures, body})
        layout->setSpacing(2);
    setBody(body);

    showOpeningControls(false);
    onAmount(txtCashatZero, [this](std::optional<Money> amount) { meeting().cash.counted = orZero(amount); });
}

QLabel* MeetingHeaderPane::addCaption(const QString& text, const QString& name)
{
    auto* caption = add<QLabel>(name, text);
    caption->setProperty("caption", true);
    return caption;
}

void MeetingHeaderPane::showGroup(const MeetingGroup& group)
{
    const auto withCode = [&group](AreaLevel level) {
        return QString("%1 (%2)").arg(group.areaNames[level], group.areaCodes[level]);
    };
    txtGpName->setText(group.name);
    txtGpCode->setNum(group.code);
    txtAccNo->setText(group.accountNo);
    txtVillage->setText(withCode(AreaLevel::Village));
    txtBlock->setText(withCode(AreaLevel::Block));
    txtDistrict->setText(withCode(AreaLevel::District));
    txtCluster->setText(group.areaNames.panchayat);
}

void MeetingHeaderPane::showOpeningControls(bool shown)
{
    showAll({lblCashatZero, txtCashatZero, lblDiff, txtDiff, m_trialButton}, shown);
    showAll({lblCashInBox, txtCaseInbox}, !shown);
}

void MeetingHeaderPane::showMeeting()
{
    txtMtgNo->setNum(meeting().number);
    txtMtgDt->setText(context().shortDate(meeting().date));
    txtCaseInbox->setAmount(meeting().cash.opening);
    txtCashatZero->clear();
}

void MeetingHeaderPane::showFigures()
{
    const CashSummary summary = subTotalLower(meeting());
    lbltransBal->setAmount(summary.inTransit);
    txtDiff->setAmount(summary.difference);
}

} // namespace vittaram
