#include "meetings/entry/screens/bank_transaction_dialog.h"

#include "meetings/entry/account_entries.h"
#include "ui/style.h"

namespace vittaram {

frmPopUpTransaction::frmPopUpTransaction(const Host& host, MeetingBook& book)
    : TransactionGridScreen(host, "frmPopUpTransaction", "Bank Transaction", "grdPopupBnkTxn",
                            {"Financial_Transactions", "Deposite", "Withdraw"})
    , m_book(book)
{
    m_grid->setColumns(
        {{"Date(dd/mm/yyyy)", 124}, {"Acc Head", 208}, {"Deposite", 80, alignAmount}, {"Withdraw", 80, alignAmount}});
    setBody(column(grow(m_grid), buttons(cmdTransfer, cmdExit)));
    setLook(cmdTransfer, Look::Primary);
    markWriting({cmdTransfer});
    onClick(cmdTransfer, &frmPopUpTransaction::cmdTransfer_Click);
}

void frmPopUpTransaction::Form_Load()
{
    FillAccHead();
    m_lines.emplace_back();
    showLines();
}

void frmPopUpTransaction::FillAccHead()
{
    FillDataCombo(cmbParticular, voucherHeadChoices(context().gConn));
}

bool frmPopUpTransaction::txtDate_Validate()
{
    const Period plausible{QDate(2000, 1, 1), QDate(2050, 12, 31)};
    if (txtDate->text().size() == 10 && plausible.contains(txtDate->date()))
        return true;
    say("Invalid date : Please correct");
    return false;
}

void frmPopUpTransaction::accountEntered()
{
    if (m_lines.back().account.code.isEmpty() && cmbParticular->count() > 0)
        return;
    const QModelIndex current = m_grid->currentIndex();
    m_lines.emplace_back();
    showLines();
    m_grid->setCurrentCell(current.row(), current.column());
}

void frmPopUpTransaction::cmdTransfer_Click()
{
    std::vector<BankVoucher> vouchers;
    for (const Line& line : m_lines)
        vouchers.push_back({line.date, line.account.code, amountIn(line.in), amountIn(line.out)});
    storeBankVouchers(m_book, vouchers);
    close();
}

} // namespace vittaram
