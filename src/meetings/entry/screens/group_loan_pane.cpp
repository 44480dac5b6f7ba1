#include "meetings/entry/screens/group_loan_pane.h"

#include "core/numbers.h"
#include "meetings/entry/meeting_checks.h"
#include "meetings/entry/screens/group_loan_dialog.h"
#include "meetings/entry/screens/group_repayment_dialog.h"
#include "meetings/entry/screens/tiered_header.h"

namespace vittaram {

namespace {

using Receipt = GroupLoanReceipt;
using Account = GroupLoanAccount;

constexpr int amountWidth = 66;
constexpr int interestBalanceColumn = 9;

template <typename Record>
struct LoanColumn {
    QStringList captions;
    int width;
    std::function<QString(const Record&)> text;
    Qt::Alignment alignment = alignAmount;
};

template <typename Figure>
auto fixed(Figure figure)
{
    return [figure](const auto& record) { return std::invoke(figure, record).toFixed(); };
}

template <typename Record>
void shape(RecordGrid<std::optional<Record>>* grid, const std::vector<LoanColumn<Record>>& columns)
{
    auto* header = new TieredHeader(2, grid);
    std::vector<typename RecordGrid<std::optional<Record>>::Column> shapes;
    for (const LoanColumn<Record>& column : columns) {
        header->setCaptions(static_cast<int>(shapes.size()), column.captions);
        const auto text = [text = column.text](const std::optional<Record>& row) {
            return row ? text(*row) : QString();
        };
        shapes.push_back({{}, column.width, text, column.alignment});
    }
    grid->setHorizontalHeader(header);
    grid->setColumns(std::move(shapes));
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

template <typename Record>
void fill(RecordGrid<std::optional<Record>>* grid, const std::vector<Record>& records, bool withEmptyRow)
{
    const int row = std::max(grid->currentRow(), 0);
    std::vector<std::optional<Record>> rows(records.begin(), records.end());
    if (withEmptyRow)
        rows.emplace_back();
    grid->setRecords(std::move(rows));
    grid->setCurrentRow(std::min(row, grid->rowCount() - 1));
}

QGroupBox* gridBox(const QString& caption, Grid* grid)
{
    QGroupBox* frame = box(caption, grid);
    frame->layout()->setContentsMargins(4, 7, 4, 4);
    return frame;
}

} // namespace

GroupLoanPane::GroupLoanPane(const Host& host, MeetingDesk* desk)
    : MeetingPane(host, desk)
{
    shapeReceipts();
    shapeRepayments();
    setBody(row(grow(gridBox("Loans Received (Alt+3)", grdNewLoan), 38),
                grow(gridBox("Loans Repayments (Alt+4)", grdLoanRePmt), 62)));

    const auto onOpen = [this](Grid* grid, void (GroupLoanPane::*open)()) {
        on(grid, &Grid::cellClicked, open);
        onKey(grid, [this, open](const QKeyEvent& event) {
            if (isEnter(event))
                (this->*open)();
            return isEnter(event);
        });
    };
    onOpen(grdNewLoan, &GroupLoanPane::grdNewLoan_Click);
    onOpen(grdLoanRePmt, &GroupLoanPane::grdLoanRePmt_Click);
}

void GroupLoanPane::shapeReceipts()
{
    shape<Receipt>(
        grdNewLoan,
        {{{"Institution"}, 108, [this](const Receipt& receipt) { return lenderName(receipt.institution); }, alignText},
         {{"Amount"}, amountWidth, fixed(&Receipt::amount)},
         {{"Period"}, 42, [](const Receipt& receipt) { return numberText(receipt.months); }},
         {{"Int.%"}, 42, [](const Receipt& receipt) { return QString::number(receipt.yearlyRate, 'f', 2); }},
         {{"Loan #"}, 42, [](const Receipt& receipt) { return QString::number(receipt.loanNo); }},
         {{"Drawing Limit"}, amountWidth, fixed(&Receipt::drawingLimit)}});
}

void GroupLoanPane::shapeRepayments()
{
    constexpr int interestWidth = 60;
    constexpr int dateWidth = 76;
    shape<Account>(
        grdLoanRePmt,
        {{{"Loan#"}, 40, [](const Account& loan) { return QString::number(loan.loanNo); }},
         {{"Amt."}, amountWidth, fixed(&Account::amount)},
         {{"To-date", "Prin."}, amountWidth, fixed(&Account::repaidBefore)},
         {{"To-date", "Int."}, interestWidth, fixed(&Account::interestPaidBefore)},
         {{"Today", "Prin."}, amountWidth, [](const Account& loan) { return loan.payment.principal.toFixed(); }},
         {{"Today", "Int."}, interestWidth, [](const Account& loan) { return loan.payment.interest.toFixed(); }},
         {{"Total", "Prin."}, amountWidth, fixed(&Account::repaidToDate)},
         {{"Total", "Int."}, interestWidth, fixed(&Account::interestPaidToDate)},
         {{"Balance", "Prin."}, amountWidth, fixed(&Account::principalBalance)},
         {{"Balance", "Int."}, interestWidth, fixed(&Account::interestBalance)},
         {{"Payment", "Mode"}, dateWidth, [](const Account& loan) { return loan.payment.mode; }, alignText},
         {{"Payment", "Date"}, dateWidth, [](const Account& loan) { return slashDate(loan.payment.paid); }},
         {{"Payment", "Realised"}, dateWidth, [](const Account& loan) { return slashDate(loan.payment.realised); }}});
    grdLoanRePmt->setCellColour([this](int row, int column) {
        const std::optional<Account>& loan = grdLoanRePmt->records().at(row);
        const bool mostlyPaid = loan && loan->interestBalance() < loan->interestPaidBefore;
        return column == interestBalanceColumn && mostlyPaid ? QColor(Qt::yellow) : QColor();
    });
}

void GroupLoanPane::showMeeting()
{
    m_lenders = lenderChoices(context().gConn, context().gClientID);
    grdNewLoan->setRecords({});
    grdLoanRePmt->setRecords({});
}

void GroupLoanPane::showFigures()
{
    RfrshGrdLoanNew();
    RfrshGrdLoanRePmt();
}

void GroupLoanPane::RfrshGrdLoanNew()
{
    fill(grdNewLoan, meeting().receipts, true);
}

void GroupLoanPane::RfrshGrdLoanRePmt()
{
    fill(grdLoanRePmt, meeting().groupLoans, meeting().groupLoans.empty());
}

QString GroupLoanPane::lenderName(const QString& code) const
{
    const auto lender = std::ranges::find(m_lenders, code, &Choice::code);
    return lender == m_lenders.end() ? code : lender->name;
}

bool GroupLoanPane::mayOpen(bool awaitsRealisation) const
{
    return !book().isViewMode() || (book().access() == MeetingAccess::Realise && awaitsRealisation);
}

void GroupLoanPane::grdNewLoan_Click()
{
    grdNewLoan->setFocus();
    const std::optional<Receipt> receipt = grdNewLoan->currentRecord().value_or(std::nullopt);
    if (!mayOpen(receipt && receipt->awaitsRealisation()))
        return;
    showModal<frmPopUpNewLoan>(book(), receipt);
    desk().showFigures();
}

void GroupLoanPane::grdLoanRePmt_Click()
{
    grdLoanRePmt->setFocus();
    const std::optional<Account> loan = grdLoanRePmt->currentRecord().value_or(std::nullopt);
    if (!passes(checkBankCovered(meeting()), Icon::Critical) || !mayOpen(loan && loan->payment.awaitsRealisation()))
        return;
    if (!loan)
        return say("No group Loan");
    showModal<frmPopUpLoanPmt>(book(), loan->loanNo);
    desk().showFigures();
}

} // namespace vittaram
