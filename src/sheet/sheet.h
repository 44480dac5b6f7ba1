#pragma once

#include "sheet/page_setup.h"
#include "sheet/range.h"

#include <map>

namespace vittaram {

/// One worksheet in memory. A later write to a cell replaces the earlier one.
class Sheet
{
public:
    struct ColumnSize {
        std::optional<double> width;
        bool fitted = false;
    };

    explicit Sheet(QString name);

    void set(int row, int column, CellContent content);
    /// Writes neighbouring cells, from the given column to the right.
    void setRow(int row, int firstColumn, CellContents contents);

    Range cell(int row, int column);
    /// The cells between any two opposite corners.
    Range range(int row1, int column1, int row2, int column2);
    /// "B3" or "A1:L1"
    Range range(const QString& address);
    Range row(int row) { return rows(row, row); }
    Range rows(int first, int last);
    Range column(int column) { return columns(column, column); }
    Range columns(int first, int last);

    PageSetup& page() { return m_page; }
    /// Keeps what lies above and to the left of a cell in view.
    void freezeAt(int row, int column = 1);

    const QString& name() const { return m_name; }
    const PageSetup& page() const { return m_page; }
    /// The last row and column that were written or styled.
    int lastRow() const { return static_cast<int>(m_rows.size()); }
    int lastColumn() const { return m_lastColumn; }

    /// What a cell holds, or what its formula yields. Throws Error when a formula depends on itself.
    CellValue value(int row, int column) const;
    /// The text that the cell shows in its format.
    QString text(int row, int column) const;
    /// "=SUM(E4:E9)"; empty for a cell without a formula.
    QString formula(int row, int column) const;
    /// With column 0 the style of the whole row, with row 0 that of the whole column.
    CellStyle style(int row, int column) const;

    /// What value(), style(), formula() and spansColumns() tell of a cell, found at one look: for going through
    /// many cells. The formula lives as long as the cell.
    struct CellReading {
        CellValue value;
        CellStyle style;
        const Formula* formula = nullptr;
        bool spansColumns = false;
    };
    CellReading read(int row, int column) const;

    std::vector<CellBlock> merges() const;
    /// Whether a cell is merged with a neighbour to its left or right.
    bool spansColumns(int row, int column) const;
    ColumnSize columnSize(int column) const;
    std::optional<double> rowHeight(int row) const;
    int frozenRows() const { return m_frozenRows; }
    int frozenColumns() const { return m_frozenColumns; }

private:
    friend class Range;

    using StyleChange = std::function<void(CellStyle&)>;

    struct Cell {
        /// For a formula, the value in here is its last result.
        mutable CellContent content;
        CellStyle style;
        /// The key in m_merges, or 0.
        int merge = 0;
        mutable enum class Result : quint8 { Stale, Pending, Known } result = Result::Stale;
    };
    /// A change to whole rows or columns, kept for the cells that do not exist yet.
    struct LineStyle {
        int order;
        LineSpan lines;
        StyleChange change;
    };
    struct CellRow {
        std::vector<Cell> cells;
        std::vector<LineStyle> styles;
        std::optional<double> height;
    };

    CellRow& reachRow(int row);
    Cell& reach(int row, int column);
    const Cell* find(int row, int column) const;
    CellStyle inheritedStyle(int row, int column) const;

    void restyleCells(CellBlock block, const StyleChange& change);
    void restyleRows(LineSpan rows, const StyleChange& change);
    void restyleColumns(LineSpan columns, const StyleChange& change);
    void merge(CellBlock block);
    CellBlock absorbMerges(CellBlock block);

    void calculate() const;
    CellValue resultOf(const Cell& cell) const;

    QString m_name;
    PageSetup m_page;
    std::vector<CellRow> m_rows;
    std::vector<LineStyle> m_columnStyles;
    std::map<int, ColumnSize> m_columnSizes;
    std::map<int, CellBlock> m_merges;
    int m_lastColumn = 0;
    int m_lastOrder = 0;
    int m_frozenRows = 0;
    int m_frozenColumns = 0;
    mutable bool m_calculated = false;
};

} // namespace vittaram
