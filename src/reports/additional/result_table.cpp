#include "reports/additional/result_table.h"

#include "core/numbers.h"

#include <QRegularExpression>

namespace vittaram {

QString ResultTable::text(int row, int column, const QString& dateFormat) const
{
    const CellValue& value = rows.at(row).at(column).value;
    if (const auto* number = std::get_if<double>(&value))
        return numberText(*number);
    if (const auto* date = std::get_if<QDate>(&value))
        return date->toString(dateFormat);
    return shownText(value, NumberFormat::General);
}

QString ResultTable::tabbedText(const QString& dateFormat) const
{
    static const QRegularExpression separators("[\t\r\n]+");
    const auto line = [this](const auto& textOf) {
        QStringList cells;
        for (int column = 0; column < columnCount(); ++column)
            cells << textOf(column).replace(separators, " ");
        return cells.join(u'\t');
    };

    QStringList lines{line([this](int column) { return heading(column); })};
    for (int row = 0; row < rowCount(); ++row)
        lines << line([&](int column) { return text(row, column, dateFormat); });
    return lines.join(u'\r');
}

void ResultTable::writeTo(Sheet& sheet, int headingRow, int firstColumn) const
{
    for (int column = 0; column < columnCount(); ++column)
        sheet.set(headingRow, firstColumn + column, heading(column));
    int row = headingRow;
    for (const CellContents& cells : rows)
        sheet.setRow(++row, firstColumn, cells);
}

} // namespace vittaram
