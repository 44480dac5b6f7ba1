#pragma once

#include "meetings/entry/screens/meeting_controls.h"
#include "ui/pick_list.h"

#include <QCheckBox>

namespace vittaram {

/// An older way of booking an amount on an account. The meeting screen keeps it hidden.
class AccountEntryPane : public MeetingPane
{
public:
    AccountEntryPane(const Host& host, MeetingDesk* desk);

    void showMeeting() override;
    void showFigures() override {}

private:
    void cmdSave1_Click();

    PickList* cmbAccount = add<PickList>("cmbAccount");
    QCheckBox* opCredit = add<QCheckBox>("opCredit", "Credit");
    QCheckBox* opDebit = add<QCheckBox>("opDebit", "Debit");
    AmountBox* txtAmount = add<AmountBox>("txtAmount");
    Button* cmdSave1 = add<Button>("cmdSave1", "&Save");
    AmountBox* txtClosingBal = add<AmountBox>("txtClosingBal", KeyFilter::digits("."));
};

} // namespace vittaram
