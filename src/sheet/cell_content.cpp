#include "sheet/cell_content.h"

namespace vittaram {

CellContent::CellContent(const CellContent&) = default;
CellContent::CellContent(CellContent&&) noexcept = default;
CellContent& CellContent::operator=(const CellContent&) = default;
CellContent& CellContent::operator=(CellContent&&) noexcept = default;
CellContent::~CellContent() = default;

} // namespace vittaram
