#pragma once

#include "sheet/workbook.h"

#include <QStringList>

namespace vittaram {

/// What the cell at an address such as "B3" shows.
QString shownCell(const Sheet& sheet, const QString& address);

/// What a row shows, its cells joined by "|" and the empty ones at its end left out: "Rampur||12.50".
QString shownRow(const Sheet& sheet, int row, int firstColumn = 1);

/// The rows from the given one to the last that shows anything.
QStringList shownRows(const Sheet& sheet, int firstRow = 1, int firstColumn = 1);

/// The addresses of the merged cells, such as "A1:D1".
QStringList mergedRanges(const Sheet& sheet);

/// Saves the workbook and has Gnumeric's ssconvert calculate it afresh. Lists the formulas and texts for which it finds
/// another value than the stored one, or says why it could not be asked.
QStringList recalculationDifferences(const Workbook& workbook);

/// The XML that the saved workbook holds for its first sheet.
QString writtenSheetXml(const Workbook& workbook);

/// The XML that the saved workbook holds for its sheets, their texts and their styles, one part after the other: what
/// tells whether two workbooks are the same to the cell.
QByteArray writtenCellsXml(const Workbook& workbook);

/// How Gnumeric's ssconvert reads back the styles of the cells of the saved workbook's first sheet, row by row from A1
/// to its last cell: each the attributes and font of its style in one text.
QList<QStringList> readBackStyles(const Workbook& workbook);

} // namespace vittaram
