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

} // namespace

struct CellSizes::Remembered {
    QHash<std::pair<quint64, int>, double> widths;
};

CellSizes::CellSizes(const Sheet& sheet)
    : m_sheet(sheet)
    , m_remembered(std::make_unique<Remembered>())
{
    for (int column = 1; column <= sheet.lastColumn(); ++column) {
        m_sizes.push_back(sheet.columnSize(column));
        m_widest.push_back(0);
    }
    for (const CellBlock& merge : sheet.merges())
        m_mergedDownTo[{merge.top, merge.left}] = merge.bottom;
}

CellSizes::~CellSizes() = default;

void CellSizes::measure(int row, int column, const Sheet::CellReading& cell)
{
    if (std::holds_alternative<std::monostate>(cell.value) || cell.spansColumns)
        return;
    const bool isText = std::holds_alternative<QString>(cell.value);
    if (isText && cell.style.wraps) {
        const auto merge = m_mergedDownTo.find({row, column});
        m_wrapping.push_back({row, column, merge == m_mergedDownTo.end() ? row : merge->second, column});
    }
    const Sheet::ColumnSize& size = m_sizes[column - 1];
    // A text may run over into the next column, but a figure or date that does not fit would show as "###".
    if (isMeasured(size) && (size.fitted || !isText)) {
        double& widest = m_widest[column - 1];
        widest = std::max(widest, shownWidth(cell.value, cell.style));
    }
}

bool CellSizes::isMeasured(const Sheet::ColumnSize& size)
{
    return !size.width || size.fitted;
}

/// Figures and dates have neither spaces nor line breaks, so wrapping does not change their widths, which are
/// remembered, as a long column repeats many of them.
double CellSizes::shownWidth(const CellValue& value, const CellStyle& style)
{
    quint64 key = 0;
    if (const auto* number = std::get_if<double>(&value))
        key = std::bit_cast<quint64>(*number);
    else if (const auto* date = std::get_if<QDate>(&value))
        key = static_cast<quint64>(date->toJulianDay());
    else
        return textWidth(shownText(value, style.format), style);
    const std::pair<quint64, int> kind{key, static_cast<int>(value.index()) * 16 + static_cast<int>(style.format)};
    auto found = m_remembered->widths.find(kind);
    if (found == m_remembered->widths.end())
        found = m_remembered->widths.insert(kind, widestLine(shownText(value, style.format), false));
    return inFontOf(*found, style);
}

std::vector<std::optional<double>> CellSizes::columnWidths() const
{
    std::vector<std::optional<double>> widths;
    for (size_t index = 0; index < m_sizes.size(); ++index) {
        const Sheet::ColumnSize& size = m_sizes[index];
        const double fitted = m_widest[index];
        if (!isMeasured(size) || fitted == 0 || (!size.fitted && fitted <= usualColumnWidth))
            widths.push_back(size.width);
        else
            widths.push_back(std::min(fitted + padding, greatestWidth));
    }
    return widths;
}

std::map<int, double> CellSizes::rowHeights(const std::vector<std::optional<double>>& widths) const
{
    std::map<int, double> heights;
    for (int row = 1; row <= m_sheet.lastRow(); ++row) {
        if (const auto height = m_sheet.rowHeight(row))
            heights[row] = *height;
    }
    const auto heightOf = [&](int row) { return heights.contains(row) ? heights.at(row) : usualRowHeight; };

    // The lowest come last, so that each merge finds the heights of the rows above it settled.
    std::vector<CellBlock> wrapping = m_wrapping;
    std::ranges::stable_sort(wrapping, {}, &CellBlock::bottom);
    for (const auto& [top, column, bottom, right] : wrapping) {
        const double width = widths.at(column - 1).value_or(usualColumnWidth);
        // Of merged rows the last takes what those above it leave.
        double needed = wrappedHeight(m_sheet.text(top, column), m_sheet.style(top, column), width);
        for (int row = top; row < bottom; ++row)
            needed -= heightOf(row);
        if (!m_sheet.rowHeight(bottom) && needed > heightOf(bottom))
            heights[bottom] = needed;
    }
    return heights;
}

namespace {

/// Goes through the sheet once, for what only its sizes need.
CellSizes measured(const Sheet& sheet)
{
    CellSizes sizes(sheet);
    for (int row = 1; row <= sheet.lastRow(); ++row) {
        for (int column = 1; column <= sheet.lastColumn(); ++column)
            sizes.measure(row, column, sheet.read(row, column));
    }
    return sizes;
}

} // namespace

std::optional<double> columnWidth(const Sheet& sheet, int column)
{
    if (column > sheet.lastColumn())
        return sheet.columnSize(column).width;
    CellSizes sizes(sheet);
    for (int row = 1; row <= sheet.lastRow(); ++row)
        sizes.measure(row, column, sheet.read(row, column));
    return sizes.columnWidths().at(column - 1);
}

std::vector<std::optional<double>> columnWidths(const Sheet& sheet)
{
    return measured(sheet).columnWidths();
}

std::map<int, double> rowHeights(const Sheet& sheet)
{
    const CellSizes sizes = measured(sheet);
    return sizes.rowHeights(sizes.columnWidths());
}

} // namespace vittaram
