#include "sheet/cell_sizes.h"

#include "sheet/sheet.h"

namespace vittaram {

namespace {

constexpr double greatestWidth = 255;
constexpr double padding = 1;
constexpr double usualRowHeight = 15;
constexpr double lineSpacing = 1.4;

/// In digits of a proportional font; a guess on the wide side, as the font is the spreadsheet program's choice.
double letterWidth(QChar letter)
{
    if (QStringView(u" .,:;'!|()-/fijlrtI").contains(letter))
        return 0.65;
    if (QStringView(u"mwMW%@").contains(letter))
        return 1.7;
    return letter.isUpper() || letter.unicode() > 0x7f ? 1.25 : 1.05;
}

/// The width of the longest line; of a text that wraps, that of the longest word.
double textWidth(const QString& text, const CellStyle& style)
{
    double widest = 0;
    double width = 0;
    for (const QChar letter : text) {
        width = letter == '\n' || (style.wraps && letter == ' ') ? 0 : width + letterWidth(letter);
        widest = std::max(widest, width);
    }
    return widest * style.fontSize / CellStyle::usualFontSize * (style.bold ? 1.06 : 1);
}

/// In points, when the words are set in lines of the given width.
double wrappedHeight(const QString& text, CellStyle style, double width)
{
    style.wraps = false;
    int lines = 0;
    for (const QString& paragraph : text.split('\n')) {
        ++lines;
        QString line;
        for (const QString& word : paragraph.split(' ')) {
            if (!line.isEmpty() && textWidth(line + word, style) > width) {
                ++lines;
                line.clear();
            }
            line += word + ' ';
        }
    }
    return lines * style.fontSize * lineSpacing;
}

/// The cells that hold a wrapping text within one column, each as far down as it is merged; the lowest come last.
std::vector<CellBlock> wrappingCells(const Sheet& sheet)
{
    std::map<std::pair<int, int>, int> mergedDownTo;
    for (const CellBlock& merge : sheet.merges())
        mergedDownTo[{merge.top, merge.left}] = merge.bottom;

    std::vector<CellBlock> cells;
    for (int row = 1; row <= sheet.lastRow(); ++row) {
        for (int column = 1; column <= sheet.lastColumn(); ++column) {
            if (!sheet.style(row, column).wraps || sheet.spansColumns(row, column)
                || !std::holds_alternative<QString>(sheet.value(row, column)))
                continue;
            const auto merge = mergedDownTo.find({row, column});
            cells.push_back({row, column, merge == mergedDownTo.end() ? row : merge->second, column});
        }
    }
    std::ranges::stable_sort(cells, {}, &CellBlock::bottom);
    return cells;
}

} // namespace

std::optional<double> columnWidth(const Sheet& sheet, int column)
{
    const Sheet::ColumnSize size = sheet.columnSize(column);
    if (size.width && !size.fitted)
        return size.width;

    double widest = 0;
    for (int row = 1; row <= sheet.lastRow(); ++row) {
        // A text may run over into the next column, but a figure or date that does not fit would show as "###".
        const bool counts = size.fitted || !std::holds_alternative<QString>(sheet.value(row, column));
        if (counts && !sheet.spansColumns(row, column))
            widest = std::max(widest, textWidth(sheet.text(row, column), sheet.style(row, column)));
    }
    if (widest == 0 || (!size.fitted && widest <= usualColumnWidth))
        return size.width;
    return std::min(widest + padding, greatestWidth);
}

std::map<int, double> rowHeights(const Sheet& sheet)
{
    std::map<int, double> heights;
    for (int row = 1; row <= sheet.lastRow(); ++row) {
        if (const auto height = sheet.rowHeight(row))
            heights[row] = *height;
    }
    const auto heightOf = [&](int row) { return heights.contains(row) ? heights.at(row) : usualRowHeight; };

    std::map<int, double> widths;
    for (const auto& [top, column, bottom, right] : wrappingCells(sheet)) {
        if (!widths.contains(column))
            widths[column] = columnWidth(sheet, column).value_or(usualColumnWidth);
        // Of merged rows the last takes what those above it leave.
        double needed = wrappedHeight(sheet.text(top, column), sheet.style(top, column), widths[column]);
        for (int row = top; row < bottom; ++row)
            needed -= heightOf(row);
        if (!sheet.rowHeight(bottom) && needed > heightOf(bottom))
            heights[bottom] = needed;
    }
    return heights;
}

} // namespace vittaram
