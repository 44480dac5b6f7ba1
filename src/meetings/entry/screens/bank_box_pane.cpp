#include "meetings/entry/screens/bank_box_pane.h"

#include "meetings/entry/group_loans.h"
#include "meetings/entry/screens/other_transactions_dialog.h"

namespace vittaram {

namespace {

const QString title = "Bank Transactions";

/// A figure of a stored voucher as the list shows it: one that reads as another as it is stored.
QString figureOf(const StoredVoucher& stored, const QString& column)
{
    const std::vector<FigureFault>& unread = stored.asStored.all();
    const auto found =
        std::ranges::find_if(unread, [&](const FigureFault& figure) { return figure.origin.column == column; });
    if (found != unread.end())
        return shownFigure(found->stored);
    return amountText(column == u"Deposite" ? stored.voucher.deposit : stored.voucher.withdrawal);
}

} // namespace

BankBoxPane::BankBoxPane(const Host& host, MeetingDesk* desk)
    : MeetingPane(host, desk)
{
    setBody(figureBox(title, {{columnCaption("Particulars"), columnCaption("    Deposit", Qt::AlignRight),
                               columnCaption("    Withdrawal", Qt::AlignRight)},
                              {"Opening Balance", bt11, add<ShownAmount>("bt12")},
                              {"Transaction", bt61, bt62},
                              {"Closing (Passbook)", bt71, bt32},
                              {"Closing Amt in Bank", btUserClose, add<ShownAmount>("bt42")},
                              {"Date", bt23}}));
    bt11->setFilter({});
    bt32->setFilter({});
    // Cash withdrawn from the bank is booked among the other withdrawals, which fill this box; a figure typed here
    // would be kept nowhere.
    bt32->setReadOnly(true);
    bt32->setFocusPolicy(Qt::NoFocus);
    bt32->setToolTip("Cash withdrawn from the bank, as booked among the other withdrawals");
    btUserClose->setFilter(KeyFilter::digits("."));
    btUserClose->setRule(figureRule("Financial_Transactions", "UserClosingBalance"));
    bt61->setToolTip("Other deposits (Alt+5)");
    bt62->setToolTip("Other withdrawals");

    grdMtgPopOthrBankTxn->setColumns(
        {{"VDate", 93, [](const StoredVoucher& stored) { return slashDate(stored.voucher.date); }},
         {"Particular", 67, [](const StoredVoucher& stored) { return stored.voucher.head; }},
         {"Deposite", 93, [](const StoredVoucher& stored) { return figureOf(stored, "Deposite"); }, alignAmount},
         {"Withdraw", 93, [](const StoredVoucher& stored) { return figureOf(stored, "Withdraw"); }, alignAmount}});
    grdMtgPopOthrBankTxn->hide();

    onAmount(bt11, [this](std::optional<Money> amount) { meeting().bank.opening = amount; });
    onAmount(btUserClose, [this](std::optional<Money> amount) { meeting().bank.passbookBalance = orZero(amount); });
    onChange(bt23, [this] { meeting().bank.passbookDate = bt23->date(); });
    onLeave(bt23, &BankBoxPane::bt23_Validate);
    onClick(bt61, &BankBoxPane::bt61_Click);
    onClick(bt62, [this] { openTransactions(OtherKind::Withdrawal); });

    for (const DatedBoxes& boxes : m_stored) {
        boxes.amount->setHidden(boxes.amount != bt32);
        onAmount(boxes.amount,
                 [this, boxes](std::optional<Money> amount) { (meeting().bank.*boxes.value).amount = amount; });
        if (boxes.date) {
            boxes.date->hide();
            onLeave(boxes.date, [this, boxes] { return checkStoredAmountDate(boxes.date); });
        }
    }
}

void BankBoxPane::showMeeting()
{
    const MeetingBank& bank = meeting().bank;
    bt11->setText(amountText(bank.opening));
    btUserClose->setAmount(bank.passbookBalance);
    bt23->setDate(bank.passbookDate);
    for (const DatedBoxes& boxes : m_stored) {
        boxes.amount->setText(amountText((bank.*boxes.value).amount));
        if (boxes.date)
            boxes.date->setDate((bank.*boxes.value).date);
    }
    EnableBankTxns();
}

void BankBoxPane::EnableBankTxns()
{
    const bool gBankAcc = meeting().hasBankAccount;
    const bool takesEntry = !book().isViewMode();
    bt11->setEnabled(takesEntry);
    for (const DatedBoxes& boxes : m_stored) {
        boxes.amount->setEnabled(gBankAcc && takesEntry);
        if (boxes.date)
            boxes.date->setEnabled(gBankAcc && takesEntry);
    }
    enableAll({bt61, bt62}, gBankAcc && !meeting().isOpening() && takesEntry);
    enableAll({btUserClose, bt23}, gBankAcc && meeting().isOpening() && !book().isViewMode());
}

void BankBoxPane::showFigures()
{
    bt61->setAmount(meeting().bank.otherDeposits);
    bt62->setAmount(meeting().bank.otherWithdrawals);
    bt71->setAmount(subTotalLower(meeting()).closingBank);
    grdMtgPopOthrBankTxn->setRecords(meeting().bank.vouchers);
}

void BankBoxPane::openTransactions(OtherKind kind)
{
    // Without an account the money would be booked to nowhere.
    if (!takesEntry() || !meeting().hasBankAccount)
        return;
    showModal<frmPopUpOthrTransactions>(book(), kind);
    desk().showFigures();
}

bool BankBoxPane::bt23_Validate()
{
    if (bt23->isBlank())
        return true;
    // The box is emptied, which leaves nothing to hold the user for.
    if (hasImpossibleMonth(bt23)) {
        refuseInvalidDate(bt23, "Financial Transactions");
        return true;
    }
    if (!bt23->date().isValid())
        return refuseInvalidDate(bt23, "Financial Transactions");
    if (!checkDateWithin(bt23, {meeting().date.addMonths(-1), meeting().date})) {
        bt23->clear();
        return false;
    }
    return checkNotInFuture(bt23);
}

bool BankBoxPane::checkStoredAmountDate(DateBox* box)
{
    if (box->isBlank())
        return true;
    if (!box->date().isValid())
        return refuseInvalidDate(box, "Financial Transactions");

    if (const QDate earliest = meeting().bank.LastBankTxnDate; earliest.isValid()) {
        if (box->date() < earliest) {
            inform("Enter Bank Transaction date subsequent to " + context().shortDate(earliest), title);
            box->clear();
            return false;
        }
        if (!checkNotInFuture(box))
            return false;
    }
    if (box->date() > latestMeetingsPeriod(book().database(), meeting().groupCode, meeting().date).to) {
        say("Your Date is exceeding from Meeting Date");
        box->clear();
    }
    return true;
}

bool BankBoxPane::checkNotInFuture(DateBox* box)
{
    if (box->date() <= context().clock.today())
        return true;
    inform("Date of transaction is entered as beyond current date. Please verify & correct, if required", title);
    box->clear();
    return false;
}

} // namespace vittaram
