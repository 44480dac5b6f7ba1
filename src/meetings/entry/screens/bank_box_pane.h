#pragma once

#include "meetings/entry/other_transactions.h"
#include "meetings/entry/screens/meeting_controls.h"
#include "ui/grid.h"

namespace vittaram {

/// The group's bank account in the meeting.
class BankBoxPane : public MeetingPane
{
public:
    BankBoxPane(const Host& host, MeetingDesk* desk);

    void showMeeting() override;
    void showFigures() override;

    void bt61_Click() { openTransactions(OtherKind::Deposit); }

private:
    /// A stored bank amount with its date.
    struct DatedBoxes {
        AmountBox* amount;
        DateBox* date;
        MeetingBank::DatedAmount MeetingBank::*value;
    };

    void EnableBankTxns();
    void openTransactions(OtherKind kind);
    bool bt23_Validate();
    bool checkStoredAmountDate(DateBox* box);
    bool checkNotInFuture(DateBox* box);

    AmountBox* bt11 = add<AmountBox>("bt11");
    TotalButton* bt61 = add<TotalButton>("bt61");
    TotalButton* bt62 = add<TotalButton>("bt62");
    ShownAmount* bt71 = add<ShownAmount>("bt71");
    AmountBox* bt32 = add<AmountBox>("bt32");
    AmountBox* btUserClose = add<AmountBox>("btUserClose");
    DateBox* bt23 = add<DateBox>("bt23");

    // Of these only bt32 is on view.
    const std::array<DatedBoxes, 4> m_stored{{{add<AmountBox>("bt21"), nullptr, &MeetingBank::deposited},
                                              {bt32, add<DateBox>("bt33"), &MeetingBank::withdrawn},
                                              {add<AmountBox>("bt41"), add<DateBox>("bt43"), &MeetingBank::interest},
                                              {add<AmountBox>("bt52"), add<DateBox>("bt53"), &MeetingBank::charges}}};
    RecordGrid<StoredVoucher>* grdMtgPopOthrBankTxn = add<RecordGrid<StoredVoucher>>("grdMtgPopOthrBankTxn");
};

} // namespace vittaram
