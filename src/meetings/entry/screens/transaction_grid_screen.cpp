#include "meetings/entry/screens/transaction_grid_screen.h"

namespace vittaram {

namespace {

const QString refusedAmountKey = "Enter a valid numeric value";
constexpr int amountLength = 12;

bool isAmountKey(const QKeyEvent& event)
{
    return event.text().size() == 1 && KeyFilter::amount().accepts(event.text().front());
}

} // namespace

TransactionGridScreen::TransactionGridScreen(const Host& host, const QString& name, const QString& caption,
                                             const QString& gridName, const AmountColumns& stored)
    : Screen(host, name, caption)
    , m_grid(add<Grid>(gridName))
    , m_amountCells{AmountCellEditor(*this, refusedAmountKey, amountLength, figureRule(stored.table, stored.in)),
                    AmountCellEditor(*this, refusedAmountKey, amountLength, figureRule(stored.table, stored.out))}
{
    m_grid->setSelectionBehavior(Grid::SelectItems);
    m_grid->setCellText([this](int row, int column) { return cellText(row, column); });
    for (QWidget* editor : std::initializer_list<QWidget*>{txtDate, cmbParticular}) {
        editor->setParent(m_grid->viewport());
        editor->hide();
    }

    on(m_grid, &Grid::cellClicked, &TransactionGridScreen::openEditor);
    onKey(m_grid, &TransactionGridScreen::gridKey);
    onLeave(txtDate, &TransactionGridScreen::commitDate);
    onKey(txtDate, &TransactionGridScreen::txtDate_KeyDown);
    on(cmbParticular, &PickList::picked, [this] {
        m_lines.at(m_editedRow).account = {cmbParticular->code(), cmbParticular->text()};
        m_grid->setCurrentCell(m_editedRow, amountColumn(InColumn));
    });
    onLeave(cmbParticular, &TransactionGridScreen::leaveAccountList);
    onKey(cmbParticular, &TransactionGridScreen::cmbParticular_KeyDown);
}

QString TransactionGridScreen::cellText(int row, int column) const
{
    const Line& line = m_lines.at(row);
    return std::array{slashDate(line.date), accountText(line.account), line.in, line.out}.at(column);
}

void TransactionGridScreen::showLines()
{
    m_grid->reload(static_cast<int>(m_lines.size()));
    m_grid->setCurrentRow(m_grid->rowCount() - 1);
}

void TransactionGridScreen::openEditor(int row, int column)
{
    if (row < 0 || column > AccountColumn)
        return;
    m_editedRow = row;
    // The box begins empty, and left empty it keeps the date that the cell holds.
    txtDate->clearKeeping(m_lines[row].date);
    cmbParticular->setCode(m_lines[row].account.code);

    QWidget* editor = column == DateColumn ? static_cast<QWidget*>(txtDate) : cmbParticular;
    editor->setGeometry(m_grid->cellRect(row, column));
    editor->show();
    editor->setFocus();
}

void TransactionGridScreen::closeEditor(QWidget* editor)
{
    if (focusWidget() == editor)
        m_grid->setFocus();
    editor->hide();
    m_grid->refresh();
}

bool TransactionGridScreen::commitDate()
{
    if (txtDate->isHidden())
        return true;
    if (!txtDate->isBlank()) {
        if (!txtDate_Validate())
            return false;
        m_lines.at(m_editedRow).date = txtDate->date();
    }
    closeEditor(txtDate);
    return true;
}

void TransactionGridScreen::leaveAccountList()
{
    if (cmbParticular->isHidden())
        return;
    closeEditor(cmbParticular);
    accountEntered();
}

bool TransactionGridScreen::gridKey(const QKeyEvent& event)
{
    const int row = m_grid->currentRow();
    const int column = m_grid->currentColumn();
    // A key that an editor has no use for comes by here on its way up.
    if (row < 0 || focusWidget() != m_grid)
        return row >= 0;

    const bool isCharacter = !event.text().isEmpty() && event.text().front().isPrint()
                             && !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (column <= AccountColumn) {
        if (!isEnter(event) && !isCharacter)
            return false;
        openEditor(row, column);
        if (QKeyEvent typed(QEvent::KeyPress, event.key(), event.modifiers(), event.text()); isCharacter)
            QCoreApplication::sendEvent(focusWidget(), &typed);
        return true;
    }

    Line& line = m_lines[row];
    const bool isIn = amountColumn(column) == InColumn;
    QString& amount = isIn ? line.in : line.out;
    // A figure shown as stored is no amount to type on: what is typed, or emptied, takes its place.
    QString entered = line.asStored ? QString() : amount;
    if (!m_amountCells[isIn ? 0 : 1].edit(entered, event))
        return false;
    if (!line.asStored || !entered.isEmpty() || event.key() == Qt::Key_Backspace) {
        amount = entered;
        line.asStored.reset();
    }
    m_grid->setCurrentCell(row, amountColumn(column));
    m_grid->refresh();
    return true;
}

bool TransactionGridScreen::txtDate_KeyDown(const QKeyEvent& event)
{
    if (event.key() == Qt::Key_Escape)
        closeEditor(txtDate);
    else if (!isEnter(event) && event.key() != Qt::Key_Tab && event.key() != Qt::Key_Left
             && event.key() != Qt::Key_Right)
        return false;
    else if (commitDate())
        m_grid->setCurrentCell(m_editedRow, AccountColumn);
    return true;
}

bool TransactionGridScreen::cmbParticular_KeyDown(const QKeyEvent& event)
{
    if (!isEnter(event) && event.key() != Qt::Key_Tab && event.key() != Qt::Key_Escape && !isAmountKey(event))
        return false;
    leaveAccountList();
    m_grid->setCurrentCell(m_editedRow, amountColumn(InColumn));
    if (isAmountKey(event))
        gridKey(event);
    return true;
}

} // namespace vittaram
