#pragma once

#include "sheet/cell_content.h"

namespace vittaram {

class Sheet;

/// The width of a column that was given none, in characters.
inline constexpr double usualColumnWidth = 8.43;

/// Cells of a sheet, to be styled in a chain: `sheet.range("A1:D1").merge().set("Cash Book").bold().centre()`.
/// The style set last wins. On whole rows or columns it also reaches the cells that are written later.
class Range
{
public:
    /// Writes into the top left cell.
    Range& set(CellContent content);
    /// Makes one cell that holds the first value found in it. Merges that overlap grow into one.
    Range& merge();

    Range& bold(bool on = true);
    Range& fontSize(int points);
    Range& fontColour(Rgb colour);
    Range& fill(Rgb colour);
    Range& format(NumberFormat format);
    Range& align(CellAlignment alignment);
    Range& left() { return align(CellAlignment::Left); }
    Range& centre() { return align(CellAlignment::Centre); }
    Range& right() { return align(CellAlignment::Right); }
    Range& top();
    Range& wrap();

    /// Thin lines around every cell.
    Range& grid();
    /// Thin lines around the range, and none inside it.
    Range& outline();

    /// The width of the range's columns, in characters.
    Range& width(double characters);
    /// Makes the range's columns as wide as what the finished sheet shows in them, merges across columns aside.
    Range& autoFit();
    /// The height of the range's rows, in points. A row without one fits its cells, merges across columns aside.
    Range& height(double points);

private:
    friend class Sheet;
    enum class Extent { Cells, Rows, Columns };

    Range(Sheet& sheet, CellBlock block, Extent extent);
    Range& restyle(const std::function<void(CellStyle&)>& change);

    Sheet& m_sheet;
    CellBlock m_block;
    Extent m_extent;
};

} // namespace vittaram
