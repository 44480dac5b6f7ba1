#include "support/sheet_checks.h"

#include "core/error.h"
#include "sheet/xlsx_writer.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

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

/// What a tool run in the folder writes out. Throws Error when it fails.
QByteArray run(const QString& folder, const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.setWorkingDirectory(folder);
    tool.start(program, arguments);
    if (!tool.waitForFinished(120'000) || tool.exitCode() != 0)
        throw Error(program + " failed: " + tool.errorString() + ' ' + tool.readAllStandardError());
    return tool.readAllStandardOutput();
}

struct StyleRegion {
    CellBlock block;
    QString style;
};

QString attributesOf(const QXmlStreamReader& reader)
{
    QStringList texts;
    for (const QXmlStreamAttribute& attribute : reader.attributes())
        texts << attribute.qualifiedName().toString() + '=' + attribute.value().toString();
    return texts.join(' ');
}

/// Those of the first sheet of a file that Gnumeric saved as uncompressed XML.
std::vector<StyleRegion> styleRegions(const QByteArray& gnumericXml)
{
    std::vector<StyleRegion> regions;
    QXmlStreamReader reader(gnumericXml);
    while (!reader.atEnd() && !(reader.readNext() == QXmlStreamReader::EndElement && reader.name() == u"Styles")) {
        if (!reader.isStartElement())
            continue;
        if (reader.name() == u"StyleRegion") {
            const auto at = [&](const char* name) { return reader.attributes().value(name).toInt() + 1; };
            regions.push_back({{at("startRow"), at("startCol"), at("endRow"), at("endCol")}, {}});
        } else if (!regions.empty() && (reader.name() == u"Style" || reader.name() == u"Font")) {
            regions.back().style += attributesOf(reader) + ' ';
        }
    }
    return regions;
}

QStringList withoutEmptyEnd(QStringList texts)
{
    while (!texts.isEmpty() && texts.last().isEmpty())
        texts.removeLast();
    return texts;
}

} // namespace

QString writtenSheetXml(const Workbook& workbook)
{
    const QTemporaryDir folder;
    writeXlsx(workbook, folder.filePath("book.xlsx"));
    return QString::fromUtf8(run(folder.path(), "unzip", {"-p", "book.xlsx", "xl/worksheets/sheet1.xml"}));
}

QByteArray writtenCellsXml(const Workbook& workbook)
{
    const QTemporaryDir folder;
    writeXlsx(workbook, folder.filePath("book.xlsx"));
    return run(folder.path(), "unzip",
               {"-p", "book.xlsx", "xl/worksheets/*.xml", "xl/sharedStrings.xml", "xl/styles.xml"});
}

QList<QStringList> readBackStyles(const Workbook& workbook)
{
    const QTemporaryDir folder;
    writeXlsx(workbook, folder.filePath("book.xlsx"));
    const std::vector<StyleRegion> regions =
        styleRegions(run(folder.path(), "ssconvert", {"--export-type=Gnumeric_XmlIO:sax:0", "book.xlsx", "fd://1"}));

    const Sheet& sheet = workbook.sheet(0);
    QList<QStringList> rows(sheet.lastRow(), QStringList(sheet.lastColumn()));
    for (const auto& [block, style] : regions) {
        for (int row = block.top; row <= std::min(block.bottom, sheet.lastRow()); ++row) {
            for (int column = block.left; column <= std::min(block.right, sheet.lastColumn()); ++column)
                rows[row - 1][column - 1] = style;
        }
    }
    return rows;
}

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
