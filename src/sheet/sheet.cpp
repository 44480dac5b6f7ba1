#include "sheet/sheet.h"

#include "core/error.h"

namespace vittaram {

namespace {

constexpr int mostRows = 1'048'576;
constexpr int mostColumns = 16'384;

void forEachCell(CellBlock block, const auto& visit)
{
    for (int row = block.top; row <= block.bottom; ++row) {
        for (int column = block.left; column <= block.right; ++column)
            visit(row, column);
    }
}

} // namespace

Sheet::Sheet(QString name)
    : m_name(std::move(name))
{
}

void Sheet::set(int row, int column, CellContent content)
{
    m_calculated = false;
    Cell& cell = reach(row, column);
    if (cell.merge == 0) {
        cell.content = std::move(content);
        return;
    }
    const CellBlock& merged = m_merges.at(cell.merge);
    Cell& shown = reach(merged.top, merged.left);
    if (&shown == &cell || shown.content.isEmpty())
        shown.content = std::move(content);
}

void Sheet::setRow(int row, int firstColumn, CellContents contents)
{
    reachRow(row).cells.reserve(firstColumn - 1 + contents.size());
    for (CellContent& content : contents)
        set(row, firstColumn++, std::move(content));
}

Range Sheet::cell(int row, int column)
{
    return range(row, column, row, column);
}

Range Sheet::range(int row1, int column1, int row2, int column2)
{
    return {*this, CellBlock::between(row1, column1, row2, column2), Range::Extent::Cells};
}

Range Sheet::range(const QString& address)
{
    return {*this, CellBlock::parse(address), Range::Extent::Cells};
}

Range Sheet::rows(int first, int last)
{
    return {*this, CellBlock::between(first, 1, last, 1), Range::Extent::Rows};
}

Range Sheet::columns(int first, int last)
{
    return {*this, CellBlock::between(1, first, 1, last), Range::Extent::Columns};
}

void Sheet::freezeAt(int row, int column)
{
    m_frozenRows = row - 1;
    m_frozenColumns = column - 1;
}

CellValue Sheet::value(int row, int column) const
{
    const Cell* cell = find(row, column);
    if (!cell)
        return {};
    if (cell->content.formula && !m_calculated)
        calculate();
    return cell->content.value;
}

QString Sheet::text(int row, int column) const
{
    return shownText(value(row, column), style(row, column).format);
}

QString Sheet::formula(int row, int column) const
{
    const Cell* cell = find(row, column);
    return cell && cell->content.formula ? '=' + cell->content.formula->text() : QString();
}

CellStyle Sheet::style(int row, int column) const
{
    const Cell* cell = find(row, column);
    return cell ? cell->style : inheritedStyle(row, column);
}

Sheet::CellReading Sheet::read(int row, int column) const
{
    const Cell* cell = find(row, column);
    if (!cell)
        return {.style = inheritedStyle(row, column)};
    if (cell->content.formula && !m_calculated)
        calculate();
    const CellBlock* merged = cell->merge == 0 ? nullptr : &m_merges.at(cell->merge);
    return {.value = cell->content.value,
            .style = cell->style,
            .formula = cell->content.formula ? &*cell->content.formula : nullptr,
            .spansColumns = merged && merged->left != merged->right};
}

std::vector<CellBlock> Sheet::merges() const
{
    std::vector<CellBlock> blocks;
    for (const auto& [key, block] : m_merges)
        blocks.push_back(block);
    return blocks;
}

bool Sheet::spansColumns(int row, int column) const
{
    const Cell* cell = find(row, column);
    return cell && cell->merge != 0 && m_merges.at(cell->merge).left != m_merges.at(cell->merge).right;
}

Sheet::ColumnSize Sheet::columnSize(int column) const
{
    const auto found = m_columnSizes.find(column);
    return found == m_columnSizes.end() ? ColumnSize() : found->second;
}

std::optional<double> Sheet::rowHeight(int row) const
{
    return row >= 1 && row <= lastRow() ? m_rows[row - 1].height : std::nullopt;
}

Sheet::CellRow& Sheet::reachRow(int row)
{
    if (row < 1 || row > mostRows)
        throw Error(QString("A sheet has no row %1").arg(row));
    if (row > lastRow())
        m_rows.resize(row);
    return m_rows[row - 1];
}

Sheet::Cell& Sheet::reach(int row, int column)
{
    if (column < 1 || column > mostColumns)
        throw Error(QString("A sheet has no column %1").arg(column));
    std::vector<Cell>& cells = reachRow(row).cells;
    for (int next = static_cast<int>(cells.size()) + 1; next <= column; ++next)
        cells.push_back({.style = inheritedStyle(row, next)});
    m_lastColumn = std::max(m_lastColumn, column);
    return cells[column - 1];
}

const Sheet::Cell* Sheet::find(int row, int column) const
{
    if (row < 1 || row > lastRow() || column < 1)
        return nullptr;
    const std::vector<Cell>& cells = m_rows[row - 1].cells;
    return column <= std::ssize(cells) ? &cells[column - 1] : nullptr;
}

CellStyle Sheet::inheritedStyle(int row, int column) const
{
    static const std::vector<LineStyle> none;
    const std::vector<LineStyle>& rowStyles = row >= 1 && row <= lastRow() ? m_rows[row - 1].styles : none;

    CellStyle style;
    auto ofRow = rowStyles.begin();
    for (const LineStyle& ofColumns : m_columnStyles) {
        for (; ofRow != rowStyles.end() && ofRow->order < ofColumns.order; ++ofRow)
            ofRow->change(style);
        if (ofColumns.lines.first <= column && column <= ofColumns.lines.last)
            ofColumns.change(style);
    }
    for (; ofRow != rowStyles.end(); ++ofRow)
        ofRow->change(style);
    return style;
}

void Sheet::restyleCells(CellBlock block, const StyleChange& change)
{
    forEachCell(block, [&](int row, int column) { change(reach(row, column).style); });
}

void Sheet::restyleRows(LineSpan rows, const StyleChange& change)
{
    for (int number = rows.first; number <= rows.last; ++number) {
        CellRow& row = reachRow(number);
        row.styles.push_back({++m_lastOrder, rows, change});
        for (Cell& cell : row.cells)
            change(cell.style);
    }
}

void Sheet::restyleColumns(LineSpan columns, const StyleChange& change)
{
    m_columnStyles.push_back({++m_lastOrder, columns, change});
    m_lastColumn = std::max(m_lastColumn, columns.last);
    for (CellRow& row : m_rows) {
        for (int column = std::max(columns.first, 1); column <= columns.last && column <= std::ssize(row.cells);
             ++column)
            change(row.cells[column - 1].style);
    }
}

void Sheet::merge(CellBlock block)
{
    block = absorbMerges(block);
    if (block.top == block.bottom && block.left == block.right)
        return;

    const int key = ++m_lastOrder;
    m_merges[key] = block;
    CellContent kept;
    forEachCell(block, [&](int row, int column) {
        Cell& cell = reach(row, column);
        cell.merge = key;
        if (kept.isEmpty())
            kept = cell.content;
        cell.content = {};
    });
    set(block.top, block.left, std::move(kept));
}

/// Forgets the merges that a block touches, and returns the block grown to hold them.
CellBlock Sheet::absorbMerges(CellBlock block)
{
    CellBlock grown = block;
    forEachCell(block, [&](int row, int column) {
        const Cell* cell = find(row, column);
        if (const auto touched = m_merges.extract(cell ? cell->merge : 0)) {
            const CellBlock& other = touched.mapped();
            grown = {std::min(grown.top, other.top), std::min(grown.left, other.left),
                     std::max(grown.bottom, other.bottom), std::max(grown.right, other.right)};
        }
    });
    return grown == block ? block : absorbMerges(grown);
}

/// Works from the top, so that a running balance of any length finds the row above it already known.
void Sheet::calculate() const
{
    for (const CellRow& row : m_rows) {
        for (const Cell& cell : row.cells)
            cell.result = Cell::Result::Stale;
    }
    for (const CellRow& row : m_rows) {
        for (const Cell& cell : row.cells) {
            if (cell.content.formula)
                resultOf(cell);
        }
    }
    m_calculated = true;
}

CellValue Sheet::resultOf(const Cell& cell) const
{
    if (!cell.content.formula || cell.result == Cell::Result::Known)
        return cell.content.value;
    if (cell.result == Cell::Result::Pending)
        throw Error("The formula " + cell.content.formula->text() + " depends on itself");

    cell.result = Cell::Result::Pending;
    cell.content.value = cell.content.formula->value([this](int row, int column) {
        const Cell* other = find(row, column);
        return other ? resultOf(*other) : CellValue();
    });
    cell.result = Cell::Result::Known;
    return cell.content.value;
}

} // namespace vittaram
