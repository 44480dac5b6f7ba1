#pragma once

#include <map>
#include <optional>
#include <vector>

namespace vittaram {

class Sheet;

/// The width of a column in characters: as it was set, or fitted to its texts. Nothing where the usual width will do.
std::optional<double> columnWidth(const Sheet& sheet, int column);
/// Those of all columns, from the first, at less cost than one by one.
std::vector<std::optional<double>> columnWidths(const Sheet& sheet);

/// The heights in points of the rows that were given one, and of those whose wrapped texts need more than the usual.
/// Spreadsheet programs cannot be relied on to fit such rows when they open a file, and none fits merged cells.
std::map<int, double> rowHeights(const Sheet& sheet);
/// The same, for columns of the widths that columnWidths() gave.
std::map<int, double> rowHeights(const Sheet& sheet, const std::vector<std::optional<double>>& widths);

} // namespace vittaram
