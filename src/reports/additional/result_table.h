#pragma once

#include "sheet/sheet.h"

#include <QStringList>

namespace vittaram {

struct ResultColumn {
    enum Kind { Text, Number };

    QString heading;
    Kind kind = Text;
    /// The least width in a grid, in pixels.
    int width = 65;
};

/// What a report form shows in its grid and exports. Its cells keep their types, so a name never becomes a formula.
struct ResultTable {
    std::vector<ResultColumn> columns;
    std::vector<CellContents> rows;

    int columnCount() const { return static_cast<int>(columns.size()); }
    int rowCount() const { return static_cast<int>(rows.size()); }

    /// A table without rows is blank altogether.
    QString heading(int column) const { return rows.empty() ? QString() : columns.at(column).heading; }
    /// A number without fixed decimals, a date in the given format.
    QString text(int row, int column, const QString& dateFormat) const;
    /// The headings and the rows, with tabs between the cells and carriage returns between the rows.
    QString tabbedText(const QString& dateFormat) const;

    /// Writes the headings from the given cell on, and the rows below them.
    void writeTo(Sheet& sheet, int headingRow, int firstColumn = 1) const;
};

} // namespace vittaram
