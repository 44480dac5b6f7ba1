#include "meetings/entry/screens/other_transactions_dialog.h"

#include "ui/style.h"

namespace vittaram {

namespace {

const QString title = "Financial Transactions";

} // namespace

frmPopUpOthrTransactions::frmPopUpOthrTransactions(const Host& host, MeetingBook& book, OtherKind kind)
    : TransactionGridScreen(host, "frmPopUpOthrTransactions", "Other Transactions", "grdPopupOthExp",
                            {"Financial_Transactions_Oth", "Deposit_Receipt", "Withdrawal_Payment"})
    , m_book(book)
    , gOthTxnType(kind)
{
    const QString amount = std::array{"Receipt", "Payment", "Deposit", "Withdrawal"}.at(static_cast<int>(kind));
    m_grid->setColumns({{"Date(dd/mm/yyyy)", movesBank(kind) ? 120 : 0},
                        {"Description", 240},
                        {isIncoming(kind) ? amount : QString(), 90, alignAmount},
                        {isIncoming(kind) ? QString() : amount, 90, alignAmount}});
    m_grid->setCellColour([this](int, int column) {
        return column >= InColumn && column != amountColumn(column) ? QColor(168, 168, 168) : QColor();
    });
    setBody(row(grow(m_grid), column(cmdAdd, cmdTransfer, cmdExit, stretch)));
    setLook(cmdTransfer, Look::Primary);
    markWriting({cmdAdd, cmdTransfer});

    onClick(cmdAdd, &frmPopUpOthrTransactions::cmdAdd_Click);
    onClick(cmdTransfer, &frmPopUpOthrTransactions::cmdTransfer_Click);
}

void frmPopUpOthrTransactions::Form_Load()
{
    FillSubHead();
    for (const OtherTransaction& stored : otherTransactions(m_book, gOthTxnType)) {
        Line line{stored.date, {stored.subHead ? QString::number(*stored.subHead) : QString(), stored.description}};
        // A figure that reads as another is shown as it is stored, and stands until an amount is entered over it.
        (isIncoming(gOthTxnType) ? line.in : line.out) =
            stored.unread ? shownFigure(stored.unread->stored) : otherAmountText(stored.amount);
        line.asStored = stored.unread;
        m_lines.push_back(line);
    }
    if (m_lines.empty())
        m_lines.emplace_back();
    showLines();
}

void frmPopUpOthrTransactions::FillSubHead()
{
    FillDataCombo(cmbParticular, otherSubHeadChoices(context().gConn, gOthTxnType));
}

bool frmPopUpOthrTransactions::txtDate_Validate()
{
    const std::optional<Period> period = otherTransactionPeriod(m_book, gOthTxnType);
    if (hasImpossibleMonth(txtDate) || (!period && !txtDate->date().isValid())) {
        inform("Invalid Date", title);
        return false;
    }
    return !period || checkDateWithin(txtDate, *period);
}

void frmPopUpOthrTransactions::cmdAdd_Click()
{
    if (gOthTxnType == OtherKind::Withdrawal && bankBeforeWithdrawals(m_book.meeting()) == Money()) {
        inform("No further transactions due to closing balance 0", title);
        close();
        return;
    }
    m_lines.emplace_back();
    showLines();
    m_grid->setFocus();
}

void frmPopUpOthrTransactions::cmdTransfer_Click()
{
    std::vector<OtherTransaction> transactions;
    for (const Line& line : m_lines) {
        const QString& code = line.account.code;
        const std::optional<Money> amount = line.asStored
                                                ? std::optional(line.asStored->readAs)
                                                : typedOtherAmount(isIncoming(gOthTxnType) ? line.in : line.out);
        if (amount) {
            transactions.push_back(
                {code.isEmpty() ? std::nullopt : std::optional(code.toInt()), *amount, line.date, {}, line.asStored});
        }
    }
    if (!passes(checkOtherTransactions(m_book, gOthTxnType, transactions)))
        return;
    storeOtherTransactions(m_book, gOthTxnType, transactions);
    close();
}

} // namespace vittaram
