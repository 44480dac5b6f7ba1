#pragma once

#include "meetings/entry/other_transactions.h"
#include "meetings/entry/screens/meeting_controls.h"

namespace vittaram {

/// The receipt summary, the payment summary and the cash box.
class CashPane : public MeetingPane
{
public:
    /// The screen's commands stand between the summaries and the cash box.
    CashPane(const Host& host, MeetingDesk* desk, QLayout* commands);

    void showMeeting() override;
    void showFigures() override;

    void rct04_Click() { openTransactions(OtherKind::Receipt); }

private:
    void openTransactions(OtherKind kind);
    void pmt_03_Validate();

    ShownAmount* rct01 = add<ShownAmount>("rct01");
    ShownAmount* rct02 = add<ShownAmount>("rct02");
    AmountBox* rct03 = add<AmountBox>("rct03");
    TotalButton* rct04 = add<TotalButton>("rct04");
    ShownAmount* rct05 = add<ShownAmount>("rct05");

    ShownAmount* pmt_01 = add<ShownAmount>("pmt_01");
    ShownAmount* pmt_02 = add<ShownAmount>("pmt_02");
    AmountBox* pmt_03 = add<AmountBox>("pmt_03");
    TotalButton* pmt04 = add<TotalButton>("pmt04");
    ShownAmount* pmt05 = add<ShownAmount>("pmt05");

    ShownAmount* cb_01 = add<ShownAmount>("cb_01");
    ShownAmount* cb_02 = add<ShownAmount>("cb_02");
    ShownAmount* cb_03 = add<ShownAmount>("cb_03");
    ShownAmount* cb_04 = add<ShownAmount>("cb_04");
};

} // namespace vittaram
