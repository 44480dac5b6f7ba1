#pragma once

#include "meetings/entry/screens/transaction_grid_screen.h"

namespace vittaram {

/// Bank deposits and withdrawals by account head. Nothing opens it: the other transactions have taken its place.
class frmPopUpTransaction : public TransactionGridScreen
{
public:
    frmPopUpTransaction(const Host& host, MeetingBook& book);

private:
    void Form_Load() override;
    void FillAccHead();
    bool txtDate_Validate() override;
    void accountEntered() override;
    QString accountText(const Choice& account) const override { return account.code; }
    void cmdTransfer_Click();

    MeetingBook& m_book;
    Button* cmdTransfer = add<Button>("cmdTransfer", "&Transfer");
    Button* cmdExit = addCloseButton("cmdExit", "&Close");
};

} // namespace vittaram
