#include "meetings/entry/screens/member_loan_dialog.h"

#include "core/numbers.h"
#include "ui/leave_checks.h"
#include "ui/style.h"

namespace vittaram {

namespace {

const QString title = "Member Loan";

FigureRule monthsRule()
{
    return figureRule("dtMtgDetLoan", "Period");
}

FigureRule rateRule()
{
    return figureRule("dtMtgDetLoan", "InterestRate");
}

} // namespace

void frmPopLoanDisbursGrdMem::LoanRow::show(const MemberLoan& loan) const
{
    number->setNum(loan.number);
    purpose->setCode(loan.purposeCode ? QString::number(*loan.purposeCode) : QString());
    amount->setAmount(loan.amount);
    months->setText(QString::number(loan.months));
    rate->setText(numberText(loan.monthlyRate));
    if (!loan.type.isEmpty())
        type->setOrAdd({loan.type, loan.type});
}

MemberLoan frmPopLoanDisbursGrdMem::LoanRow::entered() const
{
    return {.amount = amount->amount(),
            .months = leadingInteger(months->text()),
            .monthlyRate = leadingNumber(rate->text()),
            .purposeCode = purpose->code().toInt(),
            .type = type->text()};
}

bool frmPopLoanDisbursGrdMem::LoanRow::isComplete() const
{
    return amount->amount().isPositive() && purpose->hasChoice() && type->hasChoice() && months->amount().isPositive()
           && rate->amount().isPositive();
}

frmPopLoanDisbursGrdMem::frmPopLoanDisbursGrdMem(const Host& host, MeetingBook& book, int memberCode)
    : Screen(host, "frmPopLoanDisbursGrdMem", "Loan Disbursement")
    , m_book(book)
    , m_memberCode(memberCode)
{
    std::vector<std::vector<LayoutItem>> lines{
        {"Loan No", "Purpose", "Amount", "Period(Month)", "InterestRate", "Loan Type"}};
    for (int index = 0; index < (m_opening ? loanSlotCount : 1); ++index) {
        const LoanRow& loan = m_rows.emplace_back(addRow(index));
        lines.push_back({loan.number, grow(loan.purpose), loan.amount, loan.months, loan.rate, loan.type});
    }
    QGridLayout* loans = table(lines);
    loans->setHorizontalSpacing(14);
    setBody(
        column(memberHeading(book.meeting().member(memberCode)), loans, stretch, buttons(cmdSave, cmddelete, cmdExit)));
    setLook(cmdSave, Look::Primary);
    markWriting({cmdSave, cmddelete});
    LeaveChecks::exempt(cmddelete);

    onClick(cmdSave, &frmPopLoanDisbursGrdMem::cmdSave_Click);
    onClick(cmddelete, &frmPopLoanDisbursGrdMem::cmddelete_Click);
}

frmPopLoanDisbursGrdMem::LoanRow frmPopLoanDisbursGrdMem::addRow(int index)
{
    const QString digit = QString::number(index + 1);
    const LoanRow loan{add<ShownValue>("Loan" + digit),
                       add<PickList>("cmbPurpose" + digit),
                       add<AmountBox>("txtAmt" + digit),
                       add<AmountBox>("txtPeriod" + digit),
                       add<AmountBox>("txtInrstRate" + digit),
                       add<FixedList>("cmbLT" + digit, QStringList{loanKind::flat, loanKind::reducing, loanKind::emi})};
    loan.purpose->setMinimumContentsLength(22);
    loan.amount->setLimit(10);
    loan.amount->setRule(figureRule("dtMtgDetLoan", "Amount"));
    loan.months->setFilter(KeyFilter::digits());
    loan.months->setRule(monthsRule());
    // As many digits as the longest period has.
    loan.months->setLimit(static_cast<int>(QString::number(monthsRule().most.value_or(0)).size()));
    loan.rate->setFilter({.secondPoint = KeyFilter::SecondPoint::Explained});
    loan.rate->setRule(rateRule());
    loan.rate->setLimit(10);

    onLeave(loan.amount, [this, index] { return checkCash(index); });
    onLeave(loan.months, [loan] { return checkLoanPeriod(loan.months, monthsRule(), title); });
    onLeave(loan.rate, [this, loan] { return checkRate(loan.rate); });
    return loan;
}

void frmPopLoanDisbursGrdMem::Form_Load()
{
    // Delete, which takes the loans back out, stands between the other two but is reached last.
    setTabOrder(cmdSave, cmdExit);
    FillLoanPurpose();
    const LoanRow& first = m_rows.front();
    first.type->setText(loanKind::reducing);

    const MeetingMember& member = m_book.meeting().member(m_memberCode);
    if (m_opening) {
        const BroughtInLoans loans = broughtInLoans(m_book, m_memberCode);
        for (int slot = 0; slot < loanSlotCount; ++slot) {
            if (loans[slot].number != 0)
                m_rows[slot].show(loans[slot]);
        }
    } else if (member.newLoan) {
        first.show(*member.newLoan);
    } else {
        if (member.borrowed.isPositive())
            first.amount->setAmount(member.borrowed);
        if (const auto rate = usualMonthlyRate(context().gConn, m_book.meeting().groupCode);
            rate && context().gClientID == 1)
            first.rate->setText(numberText(*rate));
    }
}

void frmPopLoanDisbursGrdMem::FillLoanPurpose()
{
    const Choices purposes = loanPurposeChoices(context().gConn, context().gClientID);
    for (const LoanRow& loan : m_rows)
        FillDataCombo(loan.purpose, purposes);
}

bool frmPopLoanDisbursGrdMem::checkCash(int index)
{
    Money available = cashToLend(m_book.meeting(), m_memberCode);
    for (const LoanRow& above : m_rows | std::views::take(index))
        available -= above.amount->amount();

    AmountBox* box = m_rows[index].amount;
    if (box->amount() <= available
        || confirm("Available Cash Balance is Rs." + available.toString() + ". Want to Continue?", "Member Information",
                   Icon::None))
        return true;
    box->setAmount({});
    return false;
}

bool frmPopLoanDisbursGrdMem::checkRate(AmountBox* box)
{
    const double rate = leadingNumber(box->text());
    const FigureRule rule = rateRule();
    if (box->isBlank()
        || passes({{box, !rule.least || rate >= *rule.least,
                    "Monthly Interest cannot be less than " + numberText(rule.least.value_or(0)) + "%"},
                   {box, !rule.most || rate <= *rule.most,
                    "Monthly Interest cannot be more than " + numberText(rule.most.value_or(0)) + "%"}},
                  title))
        return true;
    box->clear();
    return false;
}

void frmPopLoanDisbursGrdMem::cmdSave_Click()
{
    const auto isInOrder = [this](const LoanRow& loan) {
        return loan.isComplete() || (m_opening && !loan.amount->amount().isPositive());
    };
    if (!std::ranges::all_of(m_rows, isInOrder))
        return inform("Please fill all the details", "New Loan");
    // A rate put into its box for the user, as the group's usual rate is, has not been checked by leaving the box.
    for (const LoanRow& loan : m_rows) {
        if (loan.amount->amount().isPositive() && !checkRate(loan.rate))
            return;
    }

    if (m_opening)
        bringInLoans(m_book, m_memberCode, {m_rows[0].entered(), m_rows[1].entered(), m_rows[2].entered()});
    else
        lendToMember(m_book, m_memberCode, m_rows.front().entered());
    close();
}

void frmPopLoanDisbursGrdMem::cmddelete_Click()
{
    removeMemberLoans(m_book, m_memberCode);
    close();
}

} // namespace vittaram
