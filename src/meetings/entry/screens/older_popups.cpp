#include "meetings/entry/screens/older_popups.h"

#include "core/numbers.h"
#include "meetings/entry/member_loans.h"
#include "ui/style.h"

namespace vittaram {

namespace {

QLabel* addValue(Screen& screen, const QString& name, const QString& text)
{
    auto* label = screen.add<ShownAmount>(name);
    label->setText(text);
    return label;
}

/// A box for a figure of the group's loan, kept to the rule of the column that it types.
AmountBox* addNumberBox(Screen& screen, const QString& name, const QString& text, const FigureRule& rule)
{
    auto* box = screen.add<AmountBox>(name);
    box->setFilter(KeyFilter::digits("."));
    box->setRule(rule);
    box->setText(text);
    return box;
}

Button* addSaveButton(Screen& screen, const std::function<void()>& save)
{
    auto* cmdSave = screen.add<Button>("cmdSave", "&Save");
    setLook(cmdSave, Look::Primary);
    screen.markWriting({cmdSave});
    screen.onClick(cmdSave, [&screen, save] {
        save();
        screen.close();
    });
    return cmdSave;
}

} // namespace

frmPopUp::frmPopUp(const Host& host, GroupLoanAccount& loan)
    : Screen(host, "frmPopUp", "Loan Payment")
{
    AmountBox* txtPAmt =
        addNumberBox(*this, "txtPAmt", loan.payment.principal.toFixed(), figureRule("dtLoanGpTxn", "Paid"));
    AmountBox* txtIAmt =
        addNumberBox(*this, "txtIAmt", loan.payment.interest.toFixed(), figureRule("dtLoanGpTxn", "InterestPaid"));
    Button* cmdSave = addSaveButton(*this, [&loan, txtPAmt, txtIAmt] {
        loan.payment.principal = txtPAmt->amount();
        loan.payment.interest = txtIAmt->amount();
    });
    QGridLayout* figures = table({{stretch, "Loan No", addValue(*this, "lblLoanNo", QString::number(loan.loanNo)),
                                   "Amount", addValue(*this, "lblAmt", loan.amount.toFixed())},
                                  {"Paid Before", "Principle", addValue(*this, "lblTPaid", loan.repaidBefore.toFixed()),
                                   "Interest", addValue(*this, "lblTIntrstPaid", loan.interestPaidBefore.toFixed())},
                                  {"Paid Today", "Principle", txtPAmt, "Interest", txtIAmt}});
    figures->setHorizontalSpacing(12);
    setBody(column(figures, buttons(cmdSave, addCloseButton("cmdExit", "&Close"))));
}

frmPopUp1::frmPopUp1(const Host& host, GroupLoanReceipt& receipt)
    : Screen(host, "frmPopUp1", "Loan Recieve")
{
    AmountBox* txtAmt = addNumberBox(*this, "txtAmt", receipt.amount.toFixed(), figureRule("dtLoanGp", "Amount"));
    AmountBox* txtPeriod =
        addNumberBox(*this, "txtPeriod", numberText(receipt.months), figureRule("dtLoanGp", "LoanPeriod"));
    AmountBox* txtInrstRate =
        addNumberBox(*this, "txtInrstRate", numberText(receipt.yearlyRate), figureRule("dtLoanGp", "InterestRate"));
    Button* cmdSave = addSaveButton(*this, [&receipt, txtAmt, txtPeriod, txtInrstRate] {
        receipt.amount = txtAmt->amount();
        receipt.months = leadingNumber(txtPeriod->text());
        receipt.yearlyRate = leadingNumber(txtInrstRate->text());
    });
    setBody(column(form({{"Loan No", addValue(*this, "lblLoanNo", QString::number(receipt.loanNo))},
                         {"Institution", addValue(*this, "lblInstitute", receipt.institution)},
                         {"Amount", txtAmt},
                         {"Period", txtPeriod},
                         {"Interest Rate", txtInrstRate}},
                        2),
                   buttons(cmdSave, addCloseButton("cmdExit", "&Close"))));
}

frmGpMtgPopUpOthers::frmGpMtgPopUpOthers(const Host& host, MeetingCash& cash, OtherKind kind)
    : Screen(host, "frmGpMtgPopUpOthers", "Other receipts")
    , m_cash(cash)
    , m_receipts(kind == OtherKind::Receipt)
{
    setBody(column(form({{lbl01, txt01}, {lbl02, txt02}, {lbl03, txt03}}),
                   buttons(cmdTfr, addCloseButton("cmdExit", "&Close"))));
    txt03->setWidthHint(20);
    setLook(cmdTfr, Look::Primary);
    markWriting({cmdTfr});
    onClick(cmdTfr, &frmGpMtgPopUpOthers::cmdTfr_Click);
}

void frmGpMtgPopUpOthers::Form_Load()
{
    setWindowTitle(m_receipts ? "Group - Other receipts" : "Group - Other payments");
    showAll({lbl01, lbl02, txt01, txt02}, !m_receipts);
    txt01->setText(context().gOthPayments[0]);
    txt02->setText(context().gOthPayments[1]);
    txt03->setText(m_receipts ? context().gOthReceipts : context().gOthPayments[2]);
}

void frmGpMtgPopUpOthers::cmdTfr_Click()
{
    if (m_receipts) {
        context().gOthReceipts = txt03->text();
        m_cash.otherReceipts = txt03->amount();
    } else {
        context().gOthPayments = {txt01->text(), txt02->text(), txt03->text()};
        m_cash.otherPayments = txt01->amount() + txt02->amount() + txt03->amount();
    }
}

frmPopUpDemandMem::frmPopUpDemandMem(const Host& host, MeetingBook& book, int memberCode)
    : Screen(host, "frmPopUpDemandMem", "Demand")
    , m_book(book)
    , m_member(book.meeting().member(memberCode))
{
    setBody(column(memberHeading(m_member),
                   form({{"Total loan o/s", lblLoanOutstanding},
                         {"Principal Demand", txtPrindemand},
                         {"Interest Demand", txtIntDemand}}),
                   buttons(cmdTrans, addCloseButton("cmdExit", "&Close"))));
    setLook(cmdTrans, Look::Primary);
    markWriting({cmdTrans});
    onLeave(txtPrindemand, [this] {
        if (!checkPrincipal())
            txtPrindemand->clear();
    });
    onClick(cmdTrans, &frmPopUpDemandMem::cmdTrans_Click);
}

void frmPopUpDemandMem::Form_Load()
{
    lblLoanOutstanding->setAmount(outstanding());
    txtPrindemand->setAmount(m_member.principalDemand);
    txtIntDemand->setAmount(m_member.interestDemand);
}

Money frmPopUpDemandMem::outstanding() const
{
    return m_member.principalOpening().roundedHalfEven();
}

bool frmPopUpDemandMem::checkPrincipal() const
{
    return passes(
        {{nullptr, txtPrindemand->amount() <= outstanding(), "Total loan o/s is Rs." + outstanding().toString()}},
        "Demand");
}

void frmPopUpDemandMem::cmdTrans_Click()
{
    if (!checkPrincipal())
        return;
    if (!txtPrindemand->isBlank() || !txtIntDemand->isBlank())
        storeDemands(m_book, m_member.code, txtPrindemand->amount(), txtIntDemand->amount());
    inform("Transfer successful");
    close();
}

} // namespace vittaram
