#include "groups/screens/funding_pane.h"

#include "core/dates.h"
#include "groups/screens/register_rules.h"
#include "ui/style.h"
#include "ui/text_box.h"

namespace vittaram {

namespace {

enum Column { Agency, Amount, Date };

const QColor editingColour(255, 224, 192);

} // namespace

FundingPane::FundingPane(const Host& host, const Choices& agencies, const DatePicker* formation)
    : Pane(host)
    , m_formation(formation)
{
    grdFundingAgency->setColumns({{"Supporting Agency", 180}, {"Amount", 90, alignAmount}, {"Date", 90}});
    grdFundingAgency->setRowsHint(3);
    grdFundingAgency->setToolTip("Right click for options");
    grdFundingAgency->setSelectionMode(QAbstractItemView::NoSelection);
    grdFundingAgency->setSelectionBehavior(QAbstractItemView::SelectItems);
    grdFundingAgency->setCellText([this](int row, int column) { return cellText(row, column); });
    grdFundingAgency->setCellColour([this](int row, int column) {
        const bool isCurrent = row == grdFundingAgency->currentRow() && column == grdFundingAgency->currentColumn();
        return isCurrent && column == Amount ? editingColour : QColor();
    });
    setBody(grdFundingAgency);
    DisableGroupFields(context(), {grdFundingAgency});

    FillDataCombo(cmbFundingAgncy, agencies);
    setBackColour(txtDate, editingColour);
    for (QWidget* editor : std::array<QWidget*, 2>{cmbFundingAgncy, txtDate}) {
        editor->setParent(grdFundingAgency->viewport());
        editor->hide();
    }

    on(grdFundingAgency, &Grid::cellClicked, &FundingPane::grdFundingAgency_Click);
    on(grdFundingAgency, &Grid::cellActivated, &FundingPane::appendLine);
    on(grdFundingAgency, &Grid::cellEntered, [this] { grdFundingAgency->refresh(); });
    onKey(grdFundingAgency, &FundingPane::grdFundingAgency_KeyPress);
    on(cmbFundingAgncy, &PickList::picked, &FundingPane::cmbFundingAgncy_Click);
    onLeave(cmbFundingAgncy, &FundingPane::cmbFundingAgncy_LostFocus);
    onLeave(txtDate, &FundingPane::txtDate_Validate);
    onKey(txtDate, &FundingPane::txtDate_KeyDown);
}

void FundingPane::RefreshFundingAgencyGrid(const std::vector<GroupFunding>& fundings)
{
    showAll({cmbFundingAgncy, txtDate}, false);
    // A group without agencies is shown in as many empty rows as the group before.
    const std::size_t rows = std::max<std::size_t>(fundings.empty() ? m_lines.size() : 0, 1);
    m_lines.clear();
    for (const GroupFunding& funding : fundings)
        m_lines.push_back({funding.agency, funding.amount, funding.date});
    m_lines.resize(std::max(m_lines.size(), rows));
    grdFundingAgency->reload(static_cast<int>(m_lines.size()));
}

void FundingPane::emptyFundingAgencyGrid()
{
    m_lines.clear();
    RefreshFundingAgencyGrid({});
}

bool FundingPane::passesChecks() const
{
    const auto isSound = [](const Line& line) { return line.amount.isEmpty() || Money::parse(line.amount); };
    if (!passes({{grdFundingAgency, std::ranges::all_of(m_lines, isSound), notANumber}}, applicationTitle, Icon::None))
        return false;
    // As an earlier version could import it: no amount holds it, and saving it would change it without a word.
    const auto tooLarge = std::ranges::find_if(m_lines, [](const Line& line) {
        return numberFaultIn(line.amount, AmountBox::amountDecimals) == NumberFault::TooLarge;
    });
    if (tooLarge == m_lines.end())
        return true;
    grdFundingAgency->setCurrentCell(static_cast<int>(tooLarge - m_lines.begin()), Amount);
    return passes(
        {{grdFundingAgency, false,
          QString("%1 Please correct the amount given by %2 on %3: %4")
              .arg(Money::limitMessage(), tooLarge->agency.name, slashDate(tooLarge->date), tooLarge->amount)}},
        applicationTitle, Icon::None);
}

std::vector<GroupFunding> FundingPane::entered() const
{
    std::vector<GroupFunding> fundings;
    for (const Line& line : m_lines)
        fundings.push_back({line.agency, line.amount, line.date});
    return fundings;
}

QString FundingPane::cellText(int row, int column) const
{
    const Line& line = m_lines.at(row);
    if (column == Agency)
        return line.agency.name;
    return column == Amount ? line.amount : slashDate(line.date);
}

void FundingPane::appendLine()
{
    const int row = grdFundingAgency->currentRow();
    const int column = grdFundingAgency->currentColumn();
    m_lines.emplace_back();
    grdFundingAgency->reload(static_cast<int>(m_lines.size()));
    grdFundingAgency->setCurrentCell(row, column);
}

void FundingPane::grdFundingAgency_Click(int row, int column)
{
    if (column == Amount)
        return;
    FundingEditRow = row;
    cmbFundingAgncy->setCode(m_lines.at(row).agency.code);
    txtDate->setDate(m_lines.at(row).date);

    QWidget* editor = column == Agency ? static_cast<QWidget*>(cmbFundingAgncy) : txtDate;
    editor->setGeometry(grdFundingAgency->cellRect(row, column));
    editor->show();
    editor->setFocus();
}

bool FundingPane::grdFundingAgency_KeyPress(const QKeyEvent& key)
{
    if (grdFundingAgency->currentColumn() != Amount || !grdFundingAgency->hasFocus())
        return false;
    if (!m_amountCell.edit(m_lines.at(grdFundingAgency->currentRow()).amount, key))
        return false;
    grdFundingAgency->refresh();
    return true;
}

void FundingPane::cmbFundingAgncy_Click()
{
    m_lines.at(FundingEditRow).agency = {cmbFundingAgncy->code(), cmbFundingAgncy->text()};
}

/// An agency still shown asks for a row for the next one.
void FundingPane::cmbFundingAgncy_LostFocus()
{
    endEditing(cmbFundingAgncy);
    if (!cmbFundingAgncy->text().isEmpty())
        appendLine();
}

bool FundingPane::txtDate_Validate()
{
    if (!isShown(txtDate))
        return true;
    const QString text = txtDate->text();
    if (!text.isEmpty()) {
        // Day and month typed the wrong way round still make a date, which the user is asked to put right.
        const QDate date = txtDate->date();
        const QDate exchanged = QDate::fromString(text, "MM/dd/yyyy");
        const QDate read = date.isValid() ? date : exchanged;
        if (!read.isValid() || !Period{m_formation->date(), context().clock.today()}.contains(read)) {
            say("Invalid Date");
            m_lines.at(FundingEditRow).date = QDate();
        } else if (!date.isValid()) {
            inform("Invalid Date", "Financial Transactions");
            return false;
        } else {
            m_lines.at(FundingEditRow).date = date;
        }
    }
    endEditing(txtDate);
    return true;
}

bool FundingPane::txtDate_KeyDown(const QKeyEvent& key)
{
    static constexpr std::array leaving{Qt::Key_Left, Qt::Key_Right,  Qt::Key_Up,
                                        Qt::Key_Down, Qt::Key_Return, Qt::Key_Enter};
    if (std::ranges::find(leaving, key.key()) == leaving.end())
        return false;
    txtDate_Validate();
    return true;
}

void FundingPane::endEditing(QWidget* editor)
{
    if (editor->hasFocus())
        grdFundingAgency->setFocus();
    editor->hide();
    grdFundingAgency->refresh();
}

} // namespace vittaram
