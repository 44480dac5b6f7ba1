#include "meetings/entry/screens/account_entry_pane.h"

#include "meetings/entry/account_entries.h"
#include "meetings/entry/meeting_group.h"

namespace vittaram {

AccountEntryPane::AccountEntryPane(const Host& host, MeetingDesk* desk)
    : MeetingPane(host, desk)
{
    setBody(row("Account", grow(cmbAccount), opCredit, opDebit, "Amount", txtAmount, cmdSave1, "Closing Cash Balance",
                txtClosingBal));
    markWriting({cmdSave1});
    onClick(cmdSave1, &AccountEntryPane::cmdSave1_Click);
}

void AccountEntryPane::showMeeting()
{
    FillDataCombo(cmbAccount, meetingAccountChoices(context().gConn));
}

void AccountEntryPane::cmdSave1_Click()
{
    if (!passes({{cmbAccount, cmbAccount->hasChoice(), "Please select a Particular Account "},
                 {nullptr, opCredit->isChecked() || opDebit->isChecked(), "Please select a Transaction Type "},
                 {cmbAccount, !txtAmount->isBlank(), "Please enter an ammount "}}))
        return;

    const MeetingGroup group = loadMeetingGroup(context().gConn, meeting().groupCode).value_or(MeetingGroup());
    storeAccountEntry(book(), group.areaCodes, {cmbAccount->code().toInt(), opDebit->isChecked(), txtAmount->amount()});
    say("Record Successfully Saved..");
    txtAmount->clear();
    cmbAccount->chooseNothing();
    opCredit->setChecked(false);
    opDebit->setChecked(false);
}

} // namespace vittaram
