#include "reports/additional/table_sheets.h"

namespace vittaram {

namespace {

constexpr Rgb lightTurquoise = 0xCCFFFF;
constexpr Rgb headingGrey = 0xC0C0C0;

void writeTitle(Sheet& sheet, const QString& title, const ReportRequest& request)
{
    sheet.range("A1").set(title).bold();
    sheet.range("I1").set("Date:");
    sheet.range("J1").set(request.todayCellText());
}

/// Writes the table below the title rows and frames both, some columns further than the table reaches.
void writeFramed(Sheet& sheet, const ResultTable& table, int headingRow, int spareColumns)
{
    table.writeTo(sheet, headingRow);
    const int lastColumn = table.columnCount() + spareColumns;
    SetCellBordersColor(sheet.range(1, 1, headingRow - 1, lastColumn), lightTurquoise);
    SetCellBorders(sheet.range(headingRow, 1, headingRow + table.rowCount(), lastColumn));
    SetCellBordersColor(sheet.range(headingRow, 1, headingRow, lastColumn), headingGrey);
}

} // namespace

void SetCellBorders(Range block, bool insideLines)
{
    if (insideLines)
        block.grid();
    else
        block.outline();
}

void SetCellBordersColor(Range block, Rgb colour, bool insideLines)
{
    SetCellBorders(block.fill(colour), insideLines);
}

Workbook socioEconomicSheet(const ResultTable& table, const std::optional<ActiveMemberCounts>& counts,
                            const ReportRequest& request)
{
    const auto count = [&](int ActiveMemberCounts::*which) { return counts ? *counts.*which : CellContent(); };

    Workbook workbook;
    Sheet& sheet = workbook.addSheet();
    sheet.columns(1, 10).width(10);
    writeTitle(sheet, "Member Socio Eco Report", request);
    sheet.range("A1").fontSize(14);
    sheet.setRow(2, 2, {"Group:", request.groupName});
    sheet.setRow(3, 2,
                 {"ActiveMember:", count(&ActiveMemberCounts::all), "Male:", count(&ActiveMemberCounts::male),
                  "Female:", count(&ActiveMemberCounts::female)});
    writeFramed(sheet, table, 4, 2);
    return workbook;
}

Workbook groupTableSheet(const QString& title, const ResultTable& table, const ReportRequest& request)
{
    const AreaPath& names = request.areaNames;
    Workbook workbook;
    Sheet& sheet = workbook.addSheet();
    writeTitle(sheet, title, request);
    sheet.setRow(2, 1,
                 {"District: ", names.district, "Block:", names.block, "Cluster:", names.panchayat,
                  "Village:", names.village, "Group:", request.groupName});
    writeFramed(sheet, table, 3, 1);
    sheet.columns(1, sheet.lastColumn()).autoFit();
    return workbook;
}

Workbook groupSummarySheet(const ResultTable& table, const QString& filteredOn)
{
    Workbook workbook;
    Sheet& sheet = workbook.addSheet();
    sheet.range("F1").set("SHG SUMMARY ").bold();
    sheet.range("F2").set("Filtered On :");
    sheet.range("G2").set(filteredOn);
    table.writeTo(sheet, 4, 3);
    return workbook;
}

Workbook plainTableSheet(const ResultTable& table)
{
    Workbook workbook;
    Sheet& sheet = workbook.addSheet();
    table.writeTo(sheet, 1);
    sheet.columns(1, table.columnCount()).autoFit();
    return workbook;
}

} // namespace vittaram
