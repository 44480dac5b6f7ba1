#pragma once

#include "reports/additional/result_table.h"
#include "ui/grid.h"
#include "ui/interactive.h"

namespace vittaram {

/// Shows a ResultTable, with columns wide enough for what they hold.
class ResultGrid : public Grid
{
public:
    explicit ResultGrid(const Host& host);

    const ResultTable& table() const { return m_table; }
    void setTable(ResultTable table);
    /// Takes the rows and the headings away; the columns stay.
    void empty() { setTable({m_table.columns}); }

    /// Selects all of the grid and puts its text on the clipboard.
    void copyAll();

private:
    int widthOf(int column) const;

    QString m_dateFormat;
    ResultTable m_table;
};

} // namespace vittaram
