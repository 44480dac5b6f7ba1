#pragma once

#include "sheet/sheet.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace vittaram {

/// The width of a column in characters: as it was set, or fitted to its texts. Nothing where the usual width will do.
std::optional<double> columnWidth(const Sheet& sheet, int column);
/// Those of all columns, from the first.
std::vector<std::optional<double>> columnWidths(const Sheet& sheet);

/// The heights in points of the rows that were given one, and of those whose wrapped texts need more than the usual.
/// Spreadsheet programs cannot be relied on to fit such rows when they open a file, and none fits merged cells.
std::map<int, double> rowHeights(const Sheet& sheet);

/// Finds both from the cells shown to it row by row, so that a writer goes through a long sheet only once.
class CellSizes
{
public:
    explicit CellSizes(const Sheet& sheet);
    CellSizes(CellSizes&&) noexcept = default;
    ~CellSizes();

    void measure(int row, int column, const Sheet::CellReading& cell);
    std::vector<std::optional<double>> columnWidths() const;
    /// For columns of the given widths.
    std::map<int, double> rowHeights(const std::vector<std::optional<double>>& widths) const;

private:
    struct Remembered;

    static bool isMeasured(const Sheet::ColumnSize& size);
    double shownWidth(const CellValue& value, const CellStyle& style);

    const Sheet& m_sheet;
    std::vector<Sheet::ColumnSize> m_sizes;
    std::vector<double> m_widest;
    std::map<std::pair<int, int>, int> m_mergedDownTo;
    /// The cells that hold a wrapping text within one column, each as far down as it is merged.
    std::vector<CellBlock> m_wrapping;
    std::unique_ptr<Remembered> m_remembered;
};

} // namespace vittaram
