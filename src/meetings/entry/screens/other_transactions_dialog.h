#pragma once

#include "meetings/entry/other_transactions.h"
#include "meetings/entry/screens/transaction_grid_screen.h"

namespace vittaram {

/// A meeting's other receipts, payments, deposits or withdrawals, each on an account sub-head.
class frmPopUpOthrTransactions : public TransactionGridScreen
{
public:
    frmPopUpOthrTransactions(const Host& host, MeetingBook& book, OtherKind kind);

private:
    void Form_Load() override;
    void FillSubHead();
    bool txtDate_Validate() override;
    int amountColumn(int) const override { return isIncoming(gOthTxnType) ? InColumn : OutColumn; }
    void cmdAdd_Click();
    void cmdTransfer_Click();

    MeetingBook& m_book;
    const OtherKind gOthTxnType;
    Button* cmdAdd = add<Button>("cmdAdd", "&Add");
    Button* cmdTransfer = add<Button>("cmdTransfer", "&Transfer");
    Button* cmdExit = addCloseButton("cmdExit", "&Close");
};

} // namespace vittaram
