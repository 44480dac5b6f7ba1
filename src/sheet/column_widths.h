#pragma once

#include <optional>

namespace vittaram {

class Sheet;

/// The width of a column in characters: as it was set, or fitted to its texts. Nothing where the usual width will do.
std::optional<double> columnWidth(const Sheet& sheet, int column);

} // namespace vittaram
