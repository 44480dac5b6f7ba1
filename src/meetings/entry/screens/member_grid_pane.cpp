#include "meetings/entry/screens/member_grid_pane.h"

#include "core/numbers.h"
#include "meetings/entry/meeting_checks.h"
#include "meetings/entry/member_loans.h"
#include "meetings/entry/screens/member_loan_dialog.h"
#include "meetings/entry/screens/member_repayment_dialog.h"
#include "ui/style.h"

namespace vittaram {

using namespace memberColumn;

namespace {

const QColor lightCyan(192, 255, 255);
const QColor grey(168, 168, 168);
const QColor silver(192, 192, 192);
const QColor pendingLoanGreen(75, 190, 69);
const QColor highlightGreen(0, 128, 0);

constexpr int rowHeight = 20;

/// The keys that a column without a box takes quietly, and what it says to any other.
struct KeyRule {
    std::vector<int> columns;
    QString keys;
    QString complaint;
};

const std::array<KeyRule, 3> keyRules{{{{3, 4, CompulsoryClosing}, "0123456789.", "Enter a valid numeric value"},
                                       {{2}, "AP", "Enter A for Absent and P for present"},
                                       {{9}, "Y", "Enter Y for Yes"}}};

QAction* addItem(QMenu* menu, const QString& name, const QString& caption)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    return item;
}

} // namespace

MemberGridPane::MemberGridPane(const Host& host, MeetingDesk* desk)
    : MeetingPane(host, desk)
{
    std::vector<GridColumn> shapes(Count, GridColumn{.width = 0});
    for (const MemberGridColumn& column : m_columns) {
        shapes[column.number] = {{}, column.width, column.alignment};
        m_header->setCaptions(column.number, column.captions);
    }
    grdMem->setHorizontalHeader(m_header);
    grdMem->setColumns(std::move(shapes));
    grdMem->setSelectionBehavior(Grid::SelectItems);
    grdMem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grdMem->verticalHeader()->setDefaultSectionSize(rowHeight);
    grdMem->setRowsHint(12);
    grdMem->setCellColour([this](int row, int column) { return cellColour(row, column); });
    grdMem->setCellText([this](int row, int number) {
        const auto column = std::ranges::find(m_columns, number, &MemberGridColumn::number);
        return column == m_columns.end() || row >= std::ssize(meeting().members) ? QString()
                                                                                 : column->text(memberAt(row));
    });

    txtDataEntry->setParent(grdMem->viewport());
    txtDataEntry->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtDataEntry->setLimit(12);
    txtDataEntry->hide();
    setBackColour(txtDataEntry, QColor(255, 224, 224));

    QBoxLayout* body = column(grow(grdMem), totalsRow());
    body->setSpacing(1);
    setBody(body);
    setFocusProxy(grdMem);

    on(grdMem, &Grid::cellClicked, &MemberGridPane::grdMem_Click);
    on(grdMem, &Grid::cellActivated, &MemberGridPane::grdMem_DblClick);
    on(grdMem, &Grid::menuRequested, &MemberGridPane::grdMem_MouseDown);
    on(grdMem, &Grid::rowChosen, [this](int row) {
        PrevRow = book().isViewMode() ? -1 : row;
        grdMem->refresh();
    });
    onKey(grdMem, &MemberGridPane::grdMem_KeyDown);
    onKey(txtDataEntry, &MemberGridPane::txtDataEntry_KeyDown);
    onClick(addItem(mnuPopUp1, "mnuPopUp11", "mark present"),
            [this] { markAttendance(grdMem->currentRow(), presentMark); });
    onClick(addItem(mnuPopUp1, "mnuPopUp12", "mark absent"),
            [this] { markAttendance(grdMem->currentRow(), absentMark); });
    addItem(mnuMemInfo, "mnuMemberInfo", "See Member Information");
}

QWidget* MemberGridPane::totalsRow()
{
    auto* legend = add<QLabel>("Label49", "  Pending Loan");
    setBackColour(legend, pendingLoanGreen);

    GridFooter* totals = grdMem->footer();
    totals->setCell(Name, legend);
    for (const MemberGridColumn& column : m_columns) {
        if (!column.total)
            continue;
        auto* label = add<ShownAmount>(QString("lblgrdMem%1").arg(m_totals.size() + 1, 2, 10, QChar('0')));
        label->setAlignment(column.alignment | Qt::AlignVCenter);
        m_totals[column.number] = label;
        totals->setCell(column.number, label);
    }
    return totals;
}

void MemberGridPane::showMeeting()
{
    endEntry();
    m_columns = memberGridColumns(meeting().isOpening());
    for (const MemberGridColumn& column : m_columns)
        m_header->setCaptions(column.number, column.captions);

    const int rows = static_cast<int>(meeting().members.size());
    const int row = std::min(std::max(grdMem->currentRow(), 0), rows - 1);
    PrevRow = -1;
    grdMem->reload(rows);
    grdMem->setCurrentCell(row, Attendance);
}

void MemberGridPane::showFigures()
{
    const MemberTotals totals = subTotalGrdMem(meeting());
    for (const MemberGridColumn& column : m_columns) {
        if (column.total)
            m_totals.at(column.number)->setText(column.total(totals));
    }
    grdMem->refresh();
}

QColor MemberGridPane::cellColour(int row, int column) const
{
    static constexpr std::array computed{CompulsoryClosing, VoluntaryClosing, RepaidToDate, Months, Purpose, Rate,
                                         VoluntaryBalance,  SavingsBalance,   PurposeCode};
    if (std::ranges::count(computed, column) > 0 || row >= std::ssize(meeting().members))
        return silver;
    const MeetingMember& member = memberAt(row);
    if (column == Repaid && member.hasLoan())
        return pendingLoanGreen;
    if (!member.isActive())
        return grey;
    // Cells shown for viewing only are not coloured as those that take an entry.
    if (column > Attendance || book().isViewMode())
        return {};
    if (row == PrevRow)
        return highlightGreen;
    return column == Attendance && meeting().isOpening() ? QColor() : lightCyan;
}

std::optional<int> MemberGridPane::currentMember() const
{
    return grdMem->currentRow() < 0 ? std::nullopt : std::optional(memberAt(grdMem->currentRow()).code);
}

void MemberGridPane::openColumn(int column)
{
    if (!takesEntry())
        return;
    grdMem->setFocus();
    grdMem->setCurrentCell(grdMem->currentRow(), column);
    grdMem_Click(grdMem->currentRow(), column);
}

void MemberGridPane::grdMem_Click(int row, int column)
{
    CommitDataEntry();
    if (row < 0 || book().isViewMode() || !passes(checkBankCovered(meeting()), Icon::Critical))
        return;

    const MeetingMember& member = memberAt(row);
    if (!member.isActive() && column != Withdrawal)
        return;
    if (column == Withdrawal && member.voluntary.isPositive() && member.withdrawal < member.voluntary)
        return inform("Vol. Saving Cannot be withdrawal on same meeting ");

    PrevRow = row;
    if (isTypedInto(column))
        beginEntry(row, column);
    else if (column == Borrowed)
        openDisbursement(member);
    else if ((column == Repaid || column == RepaidToDate) && !member.hasLoan())
        inform("No Member Loan is Taken");
    else if (column == Repaid)
        showModal<frmPopUpGroupMem>(book(), member.code);
    desk().showFigures();
}

void MemberGridPane::openDisbursement(const MeetingMember& member)
{
    if (member.isAbsent())
        return;
    if (meeting().isOpening())
        book().post();
    else if (!member.borrowed.isPositive() && !wantsFurtherLoan(member))
        return;
    showModal<frmPopLoanDisbursGrdMem>(book(), member.code);
}

bool MemberGridPane::wantsFurtherLoan(const MeetingMember& member) const
{
    const auto& [first, second, third] = member.loans;
    if (!first.isFree() && !second.isFree() && !third.isFree())
        return passes(noFreeLoanSlot);
    if (first.isFree() || !third.isFree())
        return true;
    // Yes is for repaying.
    return !confirm(second.isFree()
                        ? "You have taken 1 loan want to repayment of that or want to take another loan?"
                        : "You have taken 1 or 2 loan want to repayment of that or want to take another loan?",
                    applicationTitle, Icon::None);
}

bool MemberGridPane::isTypedInto(int column) const
{
    return typedAmountOf(column) || (column == Attendance && meeting().isOpening());
}

void MemberGridPane::beginEntry(int row, int column)
{
    gEditRow = row;
    gEditCol = column;
    txtDataEntry->setRule(typedRuleOf(column));
    txtDataEntry->setCounts(!typedAmountOf(column));
    txtDataEntry->setText(grdMem->cellText(row, column));
    txtDataEntry->setEnabled(column != Withdrawal || !memberAt(row).isAbsent());
    txtDataEntry->setGeometry(grdMem->cellRect(row, column));
    txtDataEntry->show();
    txtDataEntry->selectAll();
    focusOn(txtDataEntry);
}

void MemberGridPane::endEntry()
{
    if (window()->focusWidget() == txtDataEntry)
        grdMem->setFocus();
    txtDataEntry->hide();
}

void MemberGridPane::CommitDataEntry()
{
    if (!isEntryPending())
        return;
    endEntry();
    if (txtDataEntry->isEnabled())
        writeEditedCell(txtDataEntry->text());
}

void MemberGridPane::writeEditedCell(const QString& text)
{
    if (!isTypedInto(gEditCol))
        return;

    MeetingMember& member = memberAt(gEditRow);
    if (const auto amount = typedAmountOf(gEditCol))
        member.enter(amount, Money::fromText(text));
    else
        member.meetingsAttended = text.isEmpty() ? std::nullopt : std::optional(leadingInteger(text));

    const std::optional<Refusal> refusal = dropUncoveredWithdrawal(member);
    desk().showFigures();
    passes(refusal);
}

bool MemberGridPane::txtDataEntry_KeyDown(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Escape:
        endEntry();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        CommitDataEntry();
        NextGrdMemRow();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        CommitDataEntry();
        return true;
    default:
        return false;
    }
}

void MemberGridPane::NextGrdMemRow()
{
    PrevRow = std::min(gEditRow + 1, grdMem->rowCount() - 1);
    grdMem->setCurrentCell(PrevRow, gEditCol);
    grdMem->refresh();
}

void MemberGridPane::grdMem_DblClick(int row, int column)
{
    // The first of the two clicks may have opened the floating box.
    focusOn(txtDataEntry);
    if (row < 0 || column != Attendance || meeting().isOpening() || memberAt(row).is(MemberStatus::Inactive)
        || !takesEntry())
        return;
    MeetingMember& member = memberAt(row);
    if (!member.isPresent())
        return markAttendance(row, presentMark);

    member.compulsory = {};
    const std::optional<Refusal> refusal = dropUncoveredWithdrawal(member);
    markAttendance(row, absentMark);
    passes(refusal);
}

void MemberGridPane::markAttendance(int row, const QString& mark)
{
    memberAt(row).attendance = mark;
    desk().showFigures();
}

bool MemberGridPane::grdMem_KeyDown(const QKeyEvent& event)
{
    const int row = grdMem->currentRow();
    const int column = grdMem->currentColumn();
    // A key that the floating box has no use for comes by here on its way up.
    if (row < 0 || window()->focusWidget() == txtDataEntry)
        return row >= 0;
    CommitDataEntry();

    const auto wrapTo = [&](int rowsOn, int toColumn) {
        PrevRow = (row + rowsOn + grdMem->rowCount()) % grdMem->rowCount();
        grdMem->setCurrentCell(PrevRow, toColumn);
        grdMem->refresh();
    };
    const QString typed = event.text();
    if (isEnter(event)) {
        if (takesEntry())
            grdMem_Click(row, column);
    } else if (event.key() == Qt::Key_Right && column == SavingsBalance)
        wrapTo(1, Code);
    else if (event.key() == Qt::Key_Left && column == Code)
        wrapTo(-1, SavingsBalance);
    else if (event.matches(QKeySequence::Paste) && isTypedInto(column))
        pasteIntoCell(event, row, column);
    else if (!typed.isEmpty() && typed.front().isPrint()
             && !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        grdMem_KeyPress(typed.front(), row, column);
    else
        return false;
    return true;
}

void MemberGridPane::grdMem_KeyPress(QChar character, int row, int column)
{
    if (!takesEntry())
        return;
    if (isTypedInto(column)) {
        if (!KeyFilter::figure(typedRuleOf(column)).accepts(character))
            return;
        grdMem_Click(row, column);
        if (isEntryPending() && txtDataEntry->isEnabled())
            txtDataEntry->setText(character);
    } else if (column == Attendance) {
        if (const QString mark = character.toUpper(); mark == presentMark || mark == absentMark)
            markAttendance(row, mark);
        else
            say("Please press either (P) if Present, else (A) absent. You can also choose to double click to change value");
    }

    for (const KeyRule& rule : keyRules) {
        if (std::ranges::count(rule.columns, column) > 0 && !rule.keys.contains(character)) {
            say(rule.complaint);
            desktop().beep();
        }
    }
}

/// A paste takes the place of the cell's figure, as a typed figure does.
void MemberGridPane::pasteIntoCell(const QKeyEvent& event, int row, int column)
{
    if (!takesEntry())
        return;
    grdMem_Click(row, column);
    if (!isEntryPending() || !txtDataEntry->isEnabled())
        return;
    QKeyEvent paste(QEvent::KeyPress, event.key(), event.modifiers(), event.text());
    QCoreApplication::sendEvent(txtDataEntry, &paste);
}

void MemberGridPane::grdMem_MouseDown(QPoint globalPosition)
{
    CommitDataEntry();
    const QModelIndex cell = grdMem->indexAt(grdMem->viewport()->mapFromGlobal(globalPosition));
    if (cell.column() == Attendance && !meeting().isOpening()) {
        for (QAction* mark : mnuPopUp1->actions())
            mark->setEnabled(!book().isViewMode());
        grdMem->setCurrentCell(cell.row(), cell.column());
        desktop().showMenu(*mnuPopUp1, globalPosition);
    }
    desktop().showMenu(*mnuMemInfo, globalPosition);
}

} // namespace vittaram
