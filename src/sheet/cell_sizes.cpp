#include "sheet/cell_sizes.h"

#include "sheet/sheet.h"

#include <QHash>

#include <bit>

namespace vittaram {

namespace {

constexpr double greatestWidth = 255;
constexpr double padding = 1;
constexpr double usualRowHeight = 15;
constexpr double lineSpacing = 1.4;

/// In digits of a proportional font; a guess on the wide side, as the font is the spreadsheet program's choice.
double letterWidth(QChar letter)
{
    constexpr char16_t firstBeyondAscii = 0x80;
    static const std::array<double, firstBeyondAscii> ascii = [] {
        std::array<double, firstBeyondAscii> widths{};
        for (char16_t code = 0; code < firstBeyondAscii; ++code) {
            const QChar each(code);
            if (QStringView(u" .,:;'!|()-/fijlrtI").contains(each))
                widths[code] = 0.65;
            else if (QStringView(u"mwMW%@").contains(each))
                widths[code] = 1.7;
            else
                widths[code] = each.isUpper() ? 1.25 : 1.05;
        }
        return widths;
    }();
    return letter.unicode() < firstBeyondAscii ? ascii[letter.unicode()] : 1.25;
}

/// In the usual font: the width of the longest line; of a text that wraps, that of the longest word.
double widestLine(const QString& text, bool wraps)
{
    double widest = 0;
    double width = 0;
    for (const QChar letter : text) {
        width = letter == '\n' || (wraps && letter == ' ') ? 0 : width + letterWidth(letter);
        widest = std::max(widest, width);
    }
    return widest;
}

double inFontOf(double widest, const CellStyle& style)
{
    return widest * style.fontSize / CellStyle::usualFontSize * (style.bold ? 1.06 : 1);
}

double textWidth(const QString& text, const CellStyle& style)
{
    return inFontOf(widestLine(text, style.wraps), style);
}

/// Remembers the widths of the figures and dates shown, as a long column repeats many of them. Their texts have
/// neither spaces nor line breaks, so wrapping does not matter.
class ShownWidths
{
public:
    double of(const CellValue& value, const CellStyle& style)
    {
        quint64 key = 0;
        if (const auto* number = std::get_if<double>(&value))
            key = std::bit_cast<quint64>(*number);
        else if (const auto* date = std::get_if<QDate>(&value))
            key = static_cast<quint64>(date->toJulianDay());
        else
            return textWidth(shownText(value, style.format), style);
        const auto kind = static_cast<int>(value.index()) * 16 + static_cast<int>(style.format);
        const auto found = m_widths.find({key, kind});
        const double widest = found != m_widths.end()
                                  ? *found
                                  : *m_widths.insert({key, kind}, widestLine(shownText(value, style.format), false));
        return inFontOf(widest, style);
    }

private:
    QHash<std::pair<quint64, int>, double> m_widths;
};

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
            const Sheet::CellReading cell = sheet.read(row, column);
            if (!cell.style.wraps || cell.spansColumns || !std::holds_alternative<QString>(cell.value))
                continue;
            const auto merge = mergedDownTo.find({row, column});
            cells.push_back({row, column, merge == mergedDownTo.end() ? row : merge->second, column});
        }
    }
    std::ranges::stable_sort(cells, {}, &CellBlock::bottom);
    return cells;
}

/// The widths of neighbouring columns, found in one pass down the sheet, which reads each row's cells together.
std::vector<std::optional<double>> columnWidths(const Sheet& sheet, int first, int last)
{
    std::vector<Sheet::ColumnSize> sizes;
    std::vector<double> widest;
    for (int column = first; column <= last; ++column) {
        sizes.push_back(sheet.columnSize(column));
        widest.push_back(0);
    }
    ShownWidths shown;
    const auto measured = [&](int column) {
        const Sheet::ColumnSize& size = sizes[column - first];
        return !size.width || size.fitted;
    };
    for (int row = 1; row <= sheet.lastRow(); ++row) {
        for (int column = first; column <= last; ++column) {
            if (!measured(column))
                continue;
            const Sheet::CellReading cell = sheet.read(row, column);
            // A text may run over into the next column, but a figure or date that does not fit would show as "###".
            const bool counts = sizes[column - first].fitted || !std::holds_alternative<QString>(cell.value);
            if (counts && !cell.spansColumns && !std::holds_alternative<std::monostate>(cell.value)) {
                double& width = widest[column - first];
                width = std::max(width, shown.of(cell.value, cell.style));
            }
        }
    }

    std::vector<std::optional<double>> widths;
    for (int column = first; column <= last; ++column) {
        const Sheet::ColumnSize& size = sizes[column - first];
        const double fitted = widest[column - first];
        if (!measured(column) || fitted == 0 || (!size.fitted && fitted <= usualColumnWidth))
            widths.push_back(size.width);
        else
            widths.push_back(std::min(fitted + padding, greatestWidth));
    }
    return widths;
}

} // namespace

std::optional<double> columnWidth(const Sheet& sheet, int column)
{
    return columnWidths(sheet, column, column).front();
}

std::vector<std::optional<double>> columnWidths(const Sheet& sheet)
{
    return columnWidths(sheet, 1, sheet.lastColumn());
}

std::map<int, double> rowHeights(const Sheet& sheet)
{
    return rowHeights(sheet, columnWidths(sheet));
}

std::map<int, double> rowHeights(const Sheet& sheet, const std::vector<std::optional<double>>& widths)
{
    std::map<int, double> heights;
    for (int row = 1; row <= sheet.lastRow(); ++row) {
        if (const auto height = sheet.rowHeight(row))
            heights[row] = *height;
    }
    const auto heightOf = [&](int row) { return heights.contains(row) ? heights.at(row) : usualRowHeight; };

    for (const auto& [top, column, bottom, right] : wrappingCells(sheet)) {
        const double width = widths.at(column - 1).value_or(usualColumnWidth);
        // Of merged rows the last takes what those above it leave.
        double needed = wrappedHeight(sheet.text(top, column), sheet.style(top, column), width);
        for (int row = top; row < bottom; ++row)
            needed -= heightOf(row);
        if (!sheet.rowHeight(bottom) && needed > heightOf(bottom))
            heights[bottom] = needed;
    }
    return heights;
}

} // namespace vittaram
