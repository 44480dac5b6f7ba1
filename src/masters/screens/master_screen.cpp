#include "masters/screens/master_screen.h"

#include "ui/pick_list.h"
#include "ui/style.h"

namespace vittaram {

namespace {

QString valueOf(const QWidget* control)
{
    if (const auto* list = qobject_cast<const PickList*>(control))
        return list->code();
    return qobject_cast<const TextBox*>(control)->text();
}

void setValue(QWidget* control, const QString& value)
{
    if (auto* list = qobject_cast<PickList*>(control))
        list->setCode(value);
    else
        qobject_cast<TextBox*>(control)->setText(value);
}

} // namespace

MasterScreen::MasterScreen(const Host& host, const Names& names, MasterTable table)
    : Screen(host, names.screen, names.caption)
    , m_table(std::move(table))
    , m_grid(add<RecordGrid<Row>>(names.grid))
    , m_title(names.title)
{
    FormatFlexGrid(m_grid);
    m_grid->setRowsHint(10);
    setLook(cmdSave, Look::Primary);
    cmddelete->hide();
    cmddelete->setEnabled(false);
    markWriting({cmdAdd, cmdSave, cmddelete});

    on(m_grid, &Grid::rowChosen, [this] { showRow(*m_grid->currentRecord()); });
    onClick(cmdAdd, &MasterScreen::cmdAdd_Click);
    onClick(cmdSave, &MasterScreen::cmdSave_Click);
    onClick(cmddelete, &MasterScreen::cmddelete_Click);
    enterMovesFocus(chkactive, cmdSave);
}

void MasterScreen::setEntryLines(std::vector<FormRow> lines)
{
    lines.push_back({"Active", chkactive});
    QGroupBox* pane = box({}, column(form(lines), stretch));
    pane->setMinimumWidth(320);
    setContent(row(grow(m_grid), pane));
}

void MasterScreen::setContent(const LayoutItem& content)
{
    setBody(column(heading(m_title), grow(content), buttons(cmdAdd, cmdSave, cmddelete, cmdExit)));
}

RecordGrid<Row>::Column MasterScreen::listColumn(const QString& heading, int width, const QString& column,
                                                 Qt::Alignment alignment)
{
    return {heading, width, [column](const Row& row) { return row.text(column); }, alignment};
}

TextBox* MasterScreen::addDigitBox(const QString& name, int limit)
{
    auto* digits = add<TextBox>(name, KeyFilter::digits().beeping());
    digits->setLimit(limit);
    onKey(digits, [this](const QKeyEvent& key) {
        if (isEnter(key))
            desktop().beep();
        return isEnter(key);
    });
    return digits;
}

void MasterScreen::enterMovesFocus(QWidget* from, QWidget* to)
{
    onKey(from, [to](const QKeyEvent& key) {
        if (isEnter(key))
            focusOn(to);
        return isEnter(key);
    });
}

void MasterScreen::Form_Load()
{
    refreshGrid();
}

bool MasterScreen::Form_Unload()
{
    return !m_adding || !m_manners.asksBeforeDroppingNewRow
           || confirm("You are closing this window.\nHave you saved the data?", "Alert..", Icon::Information);
}

void MasterScreen::refreshGrid()
{
    m_grid->setRecords(masterRows(context(), m_table));
    m_grid->setCurrentRow(0);
    if (const std::optional<Row> first = m_grid->currentRecord())
        showRow(*first);
    else
        clearFields(m_manners.emptyListStartsNewRow);
}

void MasterScreen::showRow(const Row& row)
{
    for (const BoundField& field : m_fields)
        setValue(field.control, row.text(field.column));
    if (const QString status = row.text("status"); status == "A" || status == "I" || status.isEmpty())
        chkactive->setChecked(status == "A");
    enableKeys(false);
    m_shown = row;
    m_adding = false;
}

void MasterScreen::clearFields(bool forNewRow)
{
    for (const BoundField& field : m_fields)
        setValue(field.control, {});
    enableKeys(forNewRow);
    m_shown.reset();
    m_adding = forNewRow;
}

bool MasterScreen::passesChecks()
{
    return std::ranges::all_of(m_fields, [this](const BoundField& field) {
        const bool filled = field.whenEmpty.isEmpty() || !valueOf(field.control).trimmed().isEmpty();
        return passes({{field.control, filled, field.whenEmpty}}, "Message..");
    });
}

Fields MasterScreen::enteredFields() const
{
    Fields fields{{"status", chkactive->isChecked() ? "A" : "I"}};
    for (const BoundField& field : m_fields)
        fields.push_back({field.column, valueOf(field.control)});
    return fields;
}

std::optional<Refusal> MasterScreen::refuseDeletion(const Row&)
{
    return std::nullopt;
}

void MasterScreen::cmdAdd_Click()
{
    clearFields(true);
    chkactive->setChecked(true);
    focusOn(m_firstControl ? m_firstControl : m_fields.front().control);
}

void MasterScreen::cmdSave_Click()
{
    if (!m_manners.saveQuestion.isEmpty() && !confirm(m_manners.saveQuestion, applicationTitle))
        return;
    if (!passesChecks())
        return;

    const std::optional<Row> picked = m_manners.alwaysAdds ? std::nullopt : m_shown;
    if (!saveMasterRow(context(), m_table, picked, enteredFields())) {
        showMessage(m_manners.duplicate);
        focusOn(m_manners.focusOnDuplicate);
        return;
    }
    say(picked ? m_manners.modified : m_manners.added);
    refreshGrid();
}

void MasterScreen::cmddelete_Click()
{
    const std::optional<Row> row = m_grid->currentRecord();
    if (!m_manners.deletes || !row || !passes(refuseDeletion(*row))
        || !confirm("Are you sure you wish to delete this record??", applicationTitle))
        return;
    deleteMasterRow(context().gConn, m_table, *row);
    refreshGrid();
}

void MasterScreen::enableKeys(bool enabled)
{
    for (const BoundField& field : m_fields) {
        if (field.isKey)
            field.control->setEnabled(enabled);
    }
}

} // namespace vittaram
