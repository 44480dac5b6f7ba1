#include "meetings/entry/screens/group_loan_dialog.h"

#include "core/numbers.h"
#include "ui/leave_checks.h"
#include "ui/style.h"

namespace vittaram {

namespace {

const QString title = "Group Loan";
constexpr int dateLength = 10;

FigureRule ruleOf(const char* column)
{
    return figureRule("dtLoanGp", column);
}

} // namespace

frmPopUpNewLoan::frmPopUpNewLoan(const Host& host, MeetingBook& book, std::optional<GroupLoanReceipt> stored)
    : Screen(host, "frmPopUpNewLoan", "New Group Loan")
    , m_book(book)
    , m_stored(std::move(stored))
{
    // Both must be filled unless the loan is a cash credit, which hides them.
    Label3->setText(requiredCaption(Label3->text()));
    Label5->setText(requiredCaption(Label5->text()));
    setBody(column(form({{"Institution", cmbInstitution},
                         {"Loan No", row(grow(cmbLoanNo), grow(lblLoanNo))},
                         {"Date Loan Taken", dtLoanTaken},
                         {lblInstNo, lblInstallmentNo},
                         {"Loan Type", cmbLT},
                         {requiredLabel("Loan Sanctioned"), txtAmtApp},
                         {requiredLabel("Drawing Limit"), txtDrawingLimit},
                         {Label3, txtAmt},
                         {requiredLabel("Period (Months)"), txtPeriod},
                         {requiredLabel("Interest Rate"), txtInrstRate},
                         {Label11, txtInterest},
                         {stretch, stretch},
                         {Label5, cmbModePayment},
                         {Label8, dtRealisation}},
                        2),
                   stretch, buttons(cmdSave, cmddelete, cmdExit)));
    cmbInstitution->setMinimumContentsLength(20);
    keepPlaceWhenHidden({Label11, txtInterest, cmbModePayment, Label8, dtRealisation});
    setFilters();
    setLook(cmdSave, Look::Primary);
    markWriting({cmdSave, cmddelete});
    LeaveChecks::exempt(cmddelete);

    onChange(cmbLoanNo, &frmPopUpNewLoan::cmbLoanNo_Change);
    on(cmbLT, &PickList::picked, &frmPopUpNewLoan::cmbLT_Click);
    onChange(cmbModePayment, [this] { showRealisation(cmbModePayment->text() == paymentMode::cheque); });
    onLeave(txtAmt, &frmPopUpNewLoan::txtAmt_LostFocus);
    onLeave(txtDrawingLimit, [this] {
        if (!txtAmtApp->isBlank())
            checkWithinSanction(txtDrawingLimit);
    });
    onLeave(txtInrstRate, &frmPopUpNewLoan::txtInrstRate_LostFocus);
    onLeave(txtPeriod, [this] { return checkLoanPeriod(txtPeriod, ruleOf("LoanPeriod"), title); });
    onLeave(dtLoanTaken, &frmPopUpNewLoan::dtLoanTaken_Validate);
    onLeave(dtRealisation, &frmPopUpNewLoan::dtRealisation_Validate);
    onFocus(dtRealisation, [this] {
        if (dtLoanTaken->isBlank())
            inform("Enter Date of Loan Taken", title);
    });
    onClick(cmdSave, &frmPopUpNewLoan::cmdSave_Click);
    onClick(cmddelete, &frmPopUpNewLoan::cmddelete_Click);
}

void frmPopUpNewLoan::setFilters()
{
    txtAmt->setFilter(KeyFilter::digits("."));
    txtPeriod->setFilter(KeyFilter::digits("."));
    txtInterest->setFilter({.secondPoint = KeyFilter::SecondPoint::Explained});
    txtAmtApp->setFilter({});
    const std::pair<AmountBox*, const char*> typed[] = {
        {txtAmtApp, "Amount_Approved"}, {txtDrawingLimit, "DrawingLimit"}, {txtAmt, "Amount"},
        {txtPeriod, "LoanPeriod"},      {txtInrstRate, "InterestRate"},    {txtInterest, "InterestTot"}};
    for (const auto& [box, column] : typed)
        box->setRule(ruleOf(column));
}

void frmPopUpNewLoan::Form_Load()
{
    FillBankName();
    cmbLT->setText(loanKind::reducing);
    showAll({cmbLoanNo, lblInstNo, lblInstallmentNo, Label11, txtInterest, Label8, dtRealisation}, false);
    cmddelete->setVisible(m_stored.has_value());

    if (m_stored)
        return showStored(*m_stored);
    showMode({});
    if (offerFurtherDisbursement())
        return;
    lblLoanNo->setNum(nextGroupLoanNo(context().gConn, m_meeting.groupCode));
    lblInstallmentNo->setNum(1);
    dtLoanTaken->setDate(m_meeting.date);
}

void frmPopUpNewLoan::FillBankName()
{
    FillDataCombo(cmbInstitution, lenderChoices(context().gConn, context().gClientID));
    cmbInstitution->chooseFirst();
}

void frmPopUpNewLoan::showStored(const GroupLoanReceipt& receipt)
{
    lblLoanNo->setNum(receipt.loanNo);
    lblInstallmentNo->setNum(receipt.disbursementNo);
    showAll({lblInstNo, lblInstallmentNo}, receipt.disbursementNo > 1);
    cmbInstitution->setOrAdd({receipt.institution, receipt.institution});
    dtLoanTaken->setDate(receipt.taken);
    cmbLT->setOrAdd({receipt.type, receipt.type});
    txtAmtApp->setAmount(receipt.sanctioned);
    txtDrawingLimit->setAmount(receipt.drawingLimit);
    txtAmt->setAmount(receipt.amount);
    txtPeriod->setText(numberText(receipt.months));
    txtInrstRate->setText(numberText(receipt.yearlyRate));
    txtInterest->setAmount(isCashCredit() ? Money() : receipt.interest);
    if (!receipt.mode.isEmpty())
        showMode(receipt.mode);
    if (receipt.mode == paymentMode::cheque)
        dtRealisation->setDate(receipt.realised);
    showForType(!isCashCredit() && receipt.type != loanKind::reducing);

    if (m_book.isViewMode()) {
        enableAll({cmbInstitution, dtLoanTaken, cmbLT, txtAmtApp, txtDrawingLimit, txtAmt, txtPeriod, txtInrstRate,
                   txtInterest, cmbModePayment, cmddelete},
                  false);
        showRealisation(true);
    }
}

bool frmPopUpNewLoan::offerFurtherDisbursement()
{
    m_undisbursed = undisbursedLoans(context().gConn, m_meeting.groupCode);
    const auto isWanted = [this](const UndisbursedLoan& loan) {
        return loan.remaining < loan.latest.sanctioned && confirm("Existing Loan?", "Group Loan ", Icon::None);
    };
    if (std::ranges::none_of(m_undisbursed, isWanted))
        return false;

    Choices numbers;
    for (const UndisbursedLoan& loan : m_undisbursed)
        numbers.push_back({QString::number(loan.latest.loanNo), QString::number(loan.latest.loanNo)});
    FillDataCombo(cmbLoanNo, numbers);
    showAll({cmbLoanNo, lblInstNo, lblInstallmentNo}, true);
    lblLoanNo->hide();
    return true;
}

/// Without a mode, the group's usual one.
void frmPopUpNewLoan::showMode(const QString& mode)
{
    const QString shown = mode.isEmpty() ? receiptModes(m_meeting).back() : mode;
    cmbModePayment->setOrAdd({shown, shown});
}

void frmPopUpNewLoan::showForType(bool withInterest)
{
    showAll({Label3, txtAmt, Label5, cmbModePayment}, !isCashCredit());
    showAll({Label11, txtInterest}, withInterest);
    showRealisation(!isCashCredit() && cmbModePayment->text() == paymentMode::cheque);
}

void frmPopUpNewLoan::showRealisation(bool shown)
{
    showAll({Label8, dtRealisation}, shown);
}

void frmPopUpNewLoan::computeInterest()
{
    if (!txtPeriod->isBlank() && !txtInrstRate->isBlank())
        txtInterest->setAmount(entered().interest);
}

void frmPopUpNewLoan::cmbLoanNo_Change()
{
    const auto& [latest, remaining] = m_undisbursed.at(cmbLoanNo->currentIndex());
    m_remaining = remaining;
    lblLoanNo->setNum(latest.loanNo);
    lblInstallmentNo->setNum(following(latest.disbursementNo, "disbursement of the loan"));
    cmbInstitution->setOrAdd({latest.institution, latest.institution});
    dtLoanTaken->setDate(m_meeting.date);
    cmbLT->setOrAdd({latest.type, latest.type});
    txtAmtApp->setAmount(latest.sanctioned);
    txtPeriod->setText(numberText(latest.months));
    txtInrstRate->setText(numberText(latest.yearlyRate));
    enableAll({txtAmtApp, txtPeriod, txtInrstRate}, false);
    showMode(latest.mode);
    showForType(false);
    focusOn(txtAmt);
}

void frmPopUpNewLoan::cmbLT_Click()
{
    const bool flat = cmbLT->text() == loanKind::flat;
    if (isCashCredit()) {
        txtAmt->setAmount({});
        txtInterest->setAmount({});
        cmbModePayment->chooseNothing();
    } else if (!cmbModePayment->hasChoice()) {
        showMode({});
    }
    if (flat)
        txtInterest->clear();
    else
        computeInterest();
    showForType(flat);
    focusOn(txtAmtApp);
}

void frmPopUpNewLoan::txtAmt_LostFocus()
{
    if (!m_remaining)
        return checkWithinSanction(txtAmt);
    if (txtAmt->amount() > *m_remaining) {
        showMessage({"Loan Disbursal Balance is Rs." + m_remaining->toString(), title, Icon::Critical});
        txtAmt->setAmount({});
    }
}

void frmPopUpNewLoan::checkWithinSanction(AmountBox* box)
{
    if (box->amount() > txtAmtApp->amount()) {
        showMessage({"Amount Approved is Rs." + txtAmtApp->text(), title, Icon::Critical});
        box->setAmount({});
    }
}

void frmPopUpNewLoan::txtInrstRate_LostFocus()
{
    if (cmbLT->text() == loanKind::flat)
        computeInterest();
    checkRate();
}

bool frmPopUpNewLoan::checkRate()
{
    const std::optional<double> most = ruleOf("InterestRate").most;
    if (txtPeriod->isBlank() || !most || leadingNumber(txtInrstRate->text()) <= *most)
        return true;
    inform("Interest rate cannot be greator than " + numberText(*most) + "%", title);
    txtInrstRate->clear();
    return false;
}

bool frmPopUpNewLoan::dtLoanTaken_Validate()
{
    if (hasImpossibleMonth(dtLoanTaken) || dtLoanTaken->text().size() != dateLength)
        return refuseInvalidDate(dtLoanTaken, title);

    const bool readable = dtLoanTaken->date().isValid() || refuseInvalidDate(dtLoanTaken, "Financial Transactions");
    if (!readable || !checkDateWithin(dtLoanTaken, m_meeting.entryPeriod()))
        dtLoanTaken->setDate(m_meeting.date);
    return readable;
}

bool frmPopUpNewLoan::dtRealisation_Validate()
{
    if (dtRealisation->isBlank())
        return true;
    if (hasImpossibleMonth(dtRealisation) || dtRealisation->text().size() < dateLength)
        return refuseInvalidDate(dtRealisation, title);
    if (!dtRealisation->date().isValid())
        return refuseInvalidDate(dtRealisation, "Financial Transactions");

    const Period period = m_book.isViewMode()
                              ? latestMeetingsPeriod(context().gConn, m_meeting.groupCode, dtLoanTaken->date())
                              : m_meeting.entryPeriod();
    if (dtLoanTaken->isBlank() || !checkDateWithin(dtRealisation, period))
        dtRealisation->clear();
    return true;
}

bool frmPopUpNewLoan::checkDetails(bool needsMode)
{
    const std::array terms{txtAmtApp, txtDrawingLimit, txtPeriod, txtInrstRate};
    if (std::ranges::any_of(terms, &TextBox::isBlank)
        || (needsMode && (!cmbModePayment->hasChoice() || txtAmt->isBlank()))) {
        say("Please enter all details");
        return false;
    }
    // A rate typed before the period was let stand when its box was left; the terms of a loan already received, which
    // its box shows disabled, are the loan's own.
    if (txtInrstRate->isEnabled() && !checkRate()) {
        txtInrstRate->setFocus();
        return false;
    }
    // A cash credit is booked at its limit.
    if (isCashCredit())
        txtAmt->setText(txtAmtApp->text());
    if (dtLoanTaken->isBlank() || lblLoanNo->text().isEmpty())
        return false;
    if (!checkDateWithin(dtLoanTaken, m_meeting.entryPeriod())) {
        dtLoanTaken->setDate(m_meeting.date);
        return false;
    }
    return checkRealisation(chequePeriod(m_meeting, dtLoanTaken->date()));
}

bool frmPopUpNewLoan::checkRealisation(const Period& period)
{
    if (dtRealisation->isBlank() || checkDateWithin(dtRealisation, period))
        return true;
    dtRealisation->setDate(m_meeting.date);
    return false;
}

GroupLoanReceipt frmPopUpNewLoan::entered() const
{
    GroupLoanReceipt receipt{.loanNo = leadingInteger(lblLoanNo->text()),
                             .disbursementNo = leadingInteger(lblInstallmentNo->text()),
                             .institution = cmbInstitution->code(),
                             .type = cmbLT->text(),
                             .sanctioned = txtAmtApp->amount(),
                             .drawingLimit = txtDrawingLimit->amount(),
                             .amount = txtAmt->amount(),
                             .months = leadingNumber(txtPeriod->text()),
                             .yearlyRate = leadingNumber(txtInrstRate->text()),
                             .mode = cmbModePayment->text(),
                             .taken = dtLoanTaken->date(),
                             .realised = dtRealisation->date()};
    receipt.interest = groupLoanInterest(receipt.amount, receipt.yearlyRate, receipt.months);
    return receipt;
}

void frmPopUpNewLoan::store(const GroupLoanReceipt& receipt)
{
    if (m_stored)
        SaveNewGroupLoanEdit(m_book, receipt);
    else
        SaveNewGroupLoan(m_book, receipt);
    close();
}

void frmPopUpNewLoan::cmdSave_Click()
{
    if (!m_book.isViewMode()) {
        if (checkDetails(!isCashCredit()))
            store(entered());
        return;
    }

    const QDate taken = dtLoanTaken->date();
    if (!checkRealisation({taken, latestMeetingsPeriod(context().gConn, m_meeting.groupCode, taken).to}))
        return;
    if (!dtRealisation->isBlank())
        realiseReceipt(m_book, m_stored.value(), dtRealisation->date());
    close();
}

void frmPopUpNewLoan::TransferGroupLoan()
{
    if (!checkDetails(true))
        return;
    GroupLoanReceipt receipt = entered();
    receipt.interest = amountIn(txtInterest->text()).value_or(receipt.interest);
    store(receipt);
}

void frmPopUpNewLoan::cmddelete_Click()
{
    if (confirm("Are you sure to delete?", applicationTitle, Icon::None))
        removeGroupLoanReceipt(m_book, m_stored->loanNo, m_stored->disbursementNo);
    close();
}

} // namespace vittaram
