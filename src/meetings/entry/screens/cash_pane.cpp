#include "meetings/entry/screens/cash_pane.h"

#include "meetings/entry/meeting_checks.h"
#include "meetings/entry/screens/other_transactions_dialog.h"

namespace vittaram {

namespace {

std::vector<LayoutItem> captions()
{
    return {columnCaption("Particulars"), columnCaption("Amount", Qt::AlignRight)};
}

} // namespace

CashPane::CashPane(const Host& host, MeetingDesk* desk, QLayout* commands)
    : MeetingPane(host, desk)
{
    setBody(row(grow(figureBox("Receipt Summary", {captions(),
                                                   {"Incoming Amt.(Bal,Interest,Fine,Repaid)", rct01},
                                                   {"Bank Loan", rct02},
                                                   {"Today Cash Withdrawn  From Bank", rct03},
                                                   {"Other Sources (Alt+6)", rct04},
                                                   {"Total Incoming Amount", rct05}}),
                     8),
                grow(figureBox("Payment Summary", {captions(),
                                                   {"Loan + Withdrawal", pmt_01},
                                                   {"Bank Loan/Interest Repaid", pmt_02},
                                                   {"Bank Deposit", pmt_03},
                                                   {"Other Expenditure (Alt+6)", pmt04},
                                                   {"Total Outgoing Amount", pmt05}}),
                     7),
                grow(commands, 8),
                grow(figureBox("Cash Box", {captions(),
                                            {"Opening Balance", cb_01},
                                            {"Total Incoming Amount", cb_02},
                                            {"Total Outgoing Amount", cb_03},
                                            {"Closing Balance", cb_04}}),
                     7)));

    rct03->setRule(figureRule("Financial_Transactions", "WithdrawnCash"));
    pmt_03->setRule(figureRule("Financial_Transactions", "DepositedCash"));
    onAmount(rct03, [this](std::optional<Money> amount) { meeting().cash.fromBank = orZero(amount); });
    onAmount(pmt_03, [this](std::optional<Money> amount) { meeting().cash.toBank = orZero(amount); });
    onLeave(pmt_03, &CashPane::pmt_03_Validate);
    onClick(rct04, &CashPane::rct04_Click);
    onClick(pmt04, [this] { openTransactions(OtherKind::Payment); });
}

void CashPane::showMeeting()
{
    rct03->setAmount(meeting().cash.fromBank);
    pmt_03->setAmount(meeting().cash.toBank);
    enableAll({rct03, pmt_03, rct04, pmt04}, !book().isViewMode());
}

void CashPane::showFigures()
{
    const MeetingCash& cash = meeting().cash;
    const CashSummary summary = subTotalLower(meeting());
    rct01->setAmount(summary.fromMembers);
    rct02->setAmount(cash.groupLoansReceived);
    rct04->setAmount(cash.otherReceipts);
    rct05->setAmount(summary.receipts);
    pmt_01->setAmount(summary.toMembers);
    pmt_02->setAmount(summary.groupLoansRepaid);
    pmt04->setAmount(cash.otherPayments);
    pmt05->setAmount(summary.payments);
    cb_01->setAmount(cash.opening);
    cb_02->setAmount(summary.receipts);
    cb_03->setAmount(summary.payments);
    cb_04->setAmount(summary.closingCash);
}

void CashPane::openTransactions(OtherKind kind)
{
    if (!takesEntry())
        return;
    showModal<frmPopUpOthrTransactions>(book(), kind);
    desk().showFigures();
}

void CashPane::pmt_03_Validate()
{
    if (!passes(checkBankDeposit(meeting())))
        pmt_03->clear();
}

} // namespace vittaram
