#include "meetings/entry/screens/member_repayment_dialog.h"

#include "ui/style.h"

namespace vittaram {

frmPopUpGroupMem::frmPopUpGroupMem(const Host& host, MeetingBook& book, int memberCode)
    : Screen(host, "frmPopUpGroupMem", "Loan Repayment")
    , m_book(book)
    , m_memberCode(memberCode)
{
    const auto loanBox = [this](const QString& caption, int slot) {
        const LoanBoxes& loan = m_loans[slot];
        return box(caption, form({{"Loan No", loan.number},
                                  {"Balance", loan.balance},
                                  {"Amount", loan.principal},
                                  {"Interest ", loan.interest}}));
    };
    setBody(column(memberHeading(member()),
                   row(loanBox("First Loan", 0), loanBox("Second Loan", 1), loanBox("Third Loan", 2),
                       box("Demand", column(stretch, form({{"Principal Demand", txtPrindemand},
                                                           {"Interest Demand", txtIntDemand}})))),
                   buttons(cmdTrans, cmddelete, cmdExit)));
    txtPrindemand->setFilter(KeyFilter::digits("."));
    txtIntDemand->setFilter(KeyFilter::digits("."));
    txtPrindemand->setRule(figureRule("dtMtgDet", "PrinDemand"));
    txtIntDemand->setRule(figureRule("dtMtgDet", "IntDemand"));
    setLook(cmdTrans, Look::Primary);
    markWriting({cmdTrans, cmddelete});

    onLeave(txtPrindemand, &frmPopUpGroupMem::txtPrindemand_LostFocus);
    onClick(cmdTrans, &frmPopUpGroupMem::cmdTrans_Click);
    onClick(cmddelete, &frmPopUpGroupMem::cmddelete_Click);
}

frmPopUpGroupMem::LoanBoxes frmPopUpGroupMem::addLoan(const QString& digit, const QString& balanceName)
{
    const LoanBoxes boxes{add<ShownAmount>("lblLoan" + digit), add<ShownAmount>(balanceName),
                          add<AmountBox>("txtAmt" + digit), add<AmountBox>("txtint" + digit)};
    boxes.principal->setRule(figureRule("dtMtgDet", "Loan" + digit + "_Repaid"));
    boxes.interest->setRule(figureRule("dtMtgDet", "Interest" + digit + "_Repaid"));
    return boxes;
}

void frmPopUpGroupMem::Form_Load()
{
    for (int slot = 0; slot < loanSlotCount; ++slot) {
        const HeldLoan& loan = member().loans[slot];
        const LoanBoxes& boxes = m_loans[slot];
        boxes.number->setText(loan.isFree() ? "(None)" : QString::number(loan.number));
        boxes.balance->setAmount(loan.opening);
        boxes.principal->setAmount(loan.repaid);
        boxes.interest->setAmount(loan.interestPaid);
        enableAll({boxes.principal, boxes.interest}, !loan.isFree());
    }
    if (const auto held = std::ranges::find_if_not(member().loans, &HeldLoan::isFree); held != member().loans.end())
        m_loans[held - member().loans.begin()].principal->selectAll();
    txtPrindemand->setAmount(member().principalDemand);
    txtIntDemand->setAmount(member().interestDemand);

    // Principal is entered once, and changed by deleting it first. Repaying comes before borrowing again.
    const bool hasRepaid = member().principalRepaid().isPositive();
    cmdTrans->setEnabled(!hasRepaid && !member().newLoan);
    cmddelete->setEnabled(hasRepaid);
}

void frmPopUpGroupMem::txtPrindemand_LostFocus()
{
    if (!passes(checkPrincipalDemand(member(), txtPrindemand->amount())))
        txtPrindemand->clear();
}

void frmPopUpGroupMem::cmdTrans_Click()
{
    MemberRepayment repayment{.principalDemand = txtPrindemand->amount(), .interestDemand = txtIntDemand->amount()};
    for (int slot = 0; slot < loanSlotCount; ++slot)
        repayment.payments[slot] = {m_loans[slot].principal->amount(), m_loans[slot].interest->amount()};
    if (!passes(checkRepayment(member(), repayment)))
        return;
    for (const int loanNo : loansClearedBy(member(), repayment)) {
        if (!confirm(QString("Principal amount cleared. Want to close the Loan No:%1  ?").arg(loanNo), applicationTitle,
                     Icon::None))
            return;
    }

    repayMemberLoans(m_book, m_memberCode, repayment);
    inform("Transfer successful");
    close();
}

void frmPopUpGroupMem::cmddelete_Click()
{
    removeRepayments(m_book, m_memberCode);
    inform("Delete successful");
    close();
}

} // namespace vittaram
