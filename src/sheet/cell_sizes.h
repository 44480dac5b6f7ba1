#pragma once

#include <map>
#include <optional>

namespace vittaram {

class Sheet;

/// The width of a column in characters: as it was set, or fitted to its texts. Nothing where the usual width will do.
std::optional<double> columnWidth(const Sheet& sheet, int column);

/// The heights in points of the rows that were given one, and of those whose wrapped texts need more than the usual.
/// Spreadsheet programs cannot be relied on to fit such rows when they open a file, and none fits merged cells.
std::map<int, double> rowHeights(const Sheet& sheet);

} // namespace vittaram
