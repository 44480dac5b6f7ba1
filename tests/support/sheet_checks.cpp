#include "support/sheet_checks.h"

#include "sheet/xlsx_writer.h"

#include <QProcess>
#include <QTemporaryDir>

namespace vittaram {

namespace {

// It occurs in no report, so the exported cells need no quotes.
const QString cellEnd = "\x1f";

/// The lines of an exported sheet, of which a cell with several lines counts as one.
QList<QStringList> exportedRows(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QStringList> rows;
    for (const QString& line : QString::fromUtf8(file.readAll()).split("\r\n"))
        rows << line.split(cellEnd);
    return rows;
}

bool agrees(const CellValue& stored, const QString& calculated)
{
    if (const auto* date = std::get_if<QDate>(&stored))
        return calculated == date->toString("yyyy/MM/dd") || calculated.toDouble() == daySerial(*date);
    const auto* number = std::get_if<double>(&stored);
    if (!number)
        return calculated == shownText(stored, NumberFormat::General);
    bool isNumber = false;
    const double other = calculated.toDouble(&isNumber);
    return isNumber && std::abs(other - *number) <= 1e-6 + 1e-12 * std::abs(other);
}

/// An export leaves out the empty rows above and the empty columns to the left of this corner.
std::pair<int, int> firstUsed(const Sheet& sheet)
{
    std::pair corner{sheet.lastRow(), sheet.lastColumn()};
    for (int row = 1; row <= sheet.lastRow(); ++row) {
        for (int column = 1; column <= corner.second; ++column) {
            if (sheet.value(row, column) != CellValue())
                corner = {std::min(corner.first, row), column};
        }
    }
    return corner;
}

QStringList differences(const Sheet& sheet, const QList<QStringList>& rows)
{
    const auto [top, left] = firstUsed(sheet);
    QStringList found;
    for (int row = 1; row <= sheet.lastRow(); ++row) {
        for (int column = 1; column <= sheet.lastColumn(); ++column) {
            const QString formula = sheet.formula(row, column);
            const QString calculated = rows.value(row - top).value(column - left);
            const bool isText = std::holds_alternative<QString>(sheet.value(row, column));
            if ((isText || !formula.isEmpty()) && !agrees(sheet.value(row, column), calculated)) {
                found << QString("%1!%2 %3: stored \"%4\", calculated \"%5\"")
                             .arg(sheet.name(), columnLetters(column) + QString::number(row), formula,
                                  sheet.text(row, column), calculated);
            }
        }
    }
    return found;
}

QStringList withoutEmptyEnd(QStringList texts)
{
    while (!texts.isEmpty() && texts.last().isEmpty())
        texts.removeLast();
    return texts;
}

} // namespace

QString shownCell(const Sheet& sheet, const QString& address)
{
    const CellBlock cell = CellBlock::parse(address);
    return sheet.text(cell.top, cell.left);
}

QString shownRow(const Sheet& sheet, int row, int firstColumn)
{
    QStringList cells;
    for (int column = firstColumn; column <= sheet.lastColumn(); ++column)
        cells << sheet.text(row, column);
    return withoutEmptyEnd(cells).join('|');
}

QStringList shownRows(const Sheet& sheet, int firstRow, int firstColumn)
{
    QStringList rows;
    for (int row = firstRow; row <= sheet.lastRow(); ++row)
        rows << shownRow(sheet, row, firstColumn);
    return withoutEmptyEnd(rows);
}

QStringList mergedRanges(const Sheet& sheet)
{
    QStringList addresses;
    for (const CellBlock& block : sheet.merges())
        addresses << block.address();
    return addresses;
}

QStringList recalculationDifferences(const Workbook& workbook)
{
    const QTemporaryDir folder;
    writeXlsx(workbook, folder.filePath("book.xlsx"));

    QProcess gnumeric;
    gnumeric.setWorkingDirectory(folder.path());
    gnumeric.start("ssconvert",
                   {"--recalc", "--export-file-per-sheet", "--export-type=Gnumeric_stf:stf_assistant",
                    "--export-options=format=raw locale=C eol=windows quoting-mode=never separator='" + cellEnd + "'",
                    "book.xlsx", "%n.txt"});
    if (!gnumeric.waitForFinished(120'000) || gnumeric.exitCode() != 0)
        return {"ssconvert failed: " + gnumeric.errorString() + ' ' + gnumeric.readAllStandardError()};

    QStringList found;
    for (int index = 0; index < workbook.sheetCount(); ++index)
        found << differences(workbook.sheet(index), exportedRows(folder.filePath(QString("%1.txt").arg(index))));
    return found;
}

} // namespace vittaram
