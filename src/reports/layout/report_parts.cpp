#include "reports/layout/report_parts.h"

#include "core/dates.h"

namespace vittaram {

PageText reportTitle(const QString& text)
{
    return PageText::bold(text, 12);
}

void nameAreasInPageHeader(PageSetup& page, const AreaPath& names, std::optional<int> fontSize)
{
    page.leftHeader = PageText::bold("\nDistrict: " + names.district + "\nBlock:" + names.block, fontSize);
    page.rightHeader = PageText::bold("\nPanchayat:" + names.panchayat + "\nVillage:" + names.village, fontSize);
}

void highlightRow(Sheet& sheet, int row, int lastColumn)
{
    sheet.range(row, 1, row, lastColumn).fill(reportGrey);
    sheet.row(row).bold();
}

Formula percentageOf(int row, int partColumn, int wholeColumn, const Formula& whenZero)
{
    const Formula whole = Formula::cell(row, wholeColumn);
    return Formula::ifZero(whole, whenZero, Formula::cell(row, partColumn) / whole * 100);
}

bool isOverdue(QDate given, std::optional<int> months, QDate today)
{
    return given.isValid() && months && monthsBetween(given, today) > *months;
}

} // namespace vittaram
