#include "reports/additional/screens/result_grid.h"

#include <QClipboard>
#include <QGuiApplication>

namespace vittaram {

ResultGrid::ResultGrid(const Host& host)
    : Grid(host.parent)
    , m_dateFormat(host.context.settings.shortDateFormat)
{
    setSelectionMode(ContiguousSelection);
    setCellText([this](int row, int column) { return m_table.text(row, column, m_dateFormat); });
}

void ResultGrid::setTable(ResultTable table)
{
    reload(0);
    m_table = std::move(table);
    std::vector<GridColumn> shapes;
    for (int column = 0; column < m_table.columnCount(); ++column) {
        const bool holdsNumbers = m_table.columns[column].kind == ResultColumn::Number;
        shapes.push_back({m_table.heading(column), widthOf(column), holdsNumbers ? alignAmount : alignText});
    }
    setColumns(std::move(shapes));
    reload(m_table.rowCount());
}

int ResultGrid::widthOf(int column) const
{
    constexpr int padding = 14;
    constexpr int widest = 240;
    constexpr int rowsMeasured = 50;
    int width = m_table.columns[column].width;
    for (int row = 0; row < std::min(m_table.rowCount(), rowsMeasured); ++row)
        width = std::max(width, fontMetrics().horizontalAdvance(m_table.text(row, column, m_dateFormat)) + padding);
    return std::min(width, widest);
}

void ResultGrid::copyAll()
{
    selectAll();
    QGuiApplication::clipboard()->setText(m_table.tabbedText(m_dateFormat));
}

} // namespace vittaram
