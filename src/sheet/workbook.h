#pragma once

#include "sheet/sheet.h"

#include <memory>
#include <vector>

namespace vittaram {

/// A report in memory, as the spreadsheet program will show it.
class Workbook
{
public:
    Workbook() = default;
    Workbook(Workbook&&) = default;
    Workbook& operator=(Workbook&&) = default;

    /// Appends a sheet, which stays where it is while more are added or the workbook is moved.
    /// The name is made legal and unique; without one it is "Sheet1", "Sheet2" and so on.
    Sheet& addSheet(const QString& name = {});

    /// Counted from 0.
    Sheet& sheet(int index = 0) { return *m_sheets.at(index); }
    const Sheet& sheet(int index = 0) const { return *m_sheets.at(index); }
    int sheetCount() const { return static_cast<int>(m_sheets.size()); }

private:
    bool hasSheet(const QString& name) const;

    std::vector<std::unique_ptr<Sheet>> m_sheets;
};

} // namespace vittaram
