#include "sheet/column_widths.h"

#include "sheet/sheet.h"

namespace vittaram {

namespace {

constexpr double greatestWidth = 255;
constexpr double padding = 1;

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

} // namespace vittaram
