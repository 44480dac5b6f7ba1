#pragma once

#include "reports/layout/area_query.h"
#include "reports/layout/report_parts.h"
#include "sheet/workbook.h"

namespace vittaram {

/// A column after the four area columns; the first of them is column 5.
struct ReportColumn {
    enum Total { None, Sum, CountOfRows };
    using RowFormula = std::function<Formula(int row)>;

    QString head;
    /// What the subtotal and grand-total rows hold: one of the above, or a formula over the row's own sums.
    std::variant<Total, RowFormula> total = None;
    /// In place of the layout's format.
    std::optional<NumberFormat> format;
    /// The common heads above this one, from the top. Neighbours under the same heads share them.
    QStringList above;
    /// Never shares a head with its left neighbour, even one that reads the same.
    bool standsApart = false;
};

using ReportColumns = std::vector<ReportColumn>;

/// Columns under a common head, which adds a header row.
ReportColumns under(const QString& head, ReportColumns columns);
ReportColumns operator+(ReportColumns left, const ReportColumns& right);

/// How a report's sheet looks.
struct AreaLayout {
    enum class Subtotals { None, PerPanchayat, PerGroup };
    /// What has grid lines in a report without data rows.
    enum class EmptyGrid { Nothing, Header, HeaderAndNextRow };

    PageText title;
    ReportColumns columns;
    /// Of the columns from 5 on.
    NumberFormat format = NumberFormat::General;

    bool landscape = true;
    int headerRow = reportHeaderRow;
    /// In a header of several rows the area heads reach down to the last one.
    bool mergesAreaHeads = true;
    /// A header of several rows is always centred.
    bool centredHeader = false;
    /// The printed pages repeat the rows from this one to the last header row.
    int firstTitleRow = reportHeaderRow;
    std::optional<LineSpan> titleColumns;
    /// Column 5 is one more area column: it gets the group's name, on the group's first row only.
    bool namesGroups = false;
    bool boldAreas = true;

    Subtotals subtotals = Subtotals::PerPanchayat;
    QString subtotalLabel = "SubTotal";
    int subtotalLabelColumn = 3;
    /// The subtotals are plain figures in place of formulas.
    bool subtotalsAsValues = false;
    /// The total rows count their rows in the village column.
    bool countsVillages = false;
    std::function<void(Sheet&, int row, int lastColumn)> styleSubtotal = highlightRow;
    /// A report without subtotals has none.
    bool grandTotal = true;

    int firstGridColumn = 4;
    bool gridOnGrandTotal = true;
    EmptyGrid emptyGrid = EmptyGrid::Header;
};

/// Writes the sheet that most reports have: the header, rows under the names of their areas, subtotals, a grand total.
///
///     AreaReport report({.title = reportTitle("Cash"), .columns = {{"Group", CountOfRows}, {"Cash", Sum}}});
///     for (const Row& row : areaRows(gConn, request.area, query))
///         report.addRow(placeOf(row), {row.text("Group_Name"), row.money("Cash")});
///     return report.finish();
///
/// Whatever a layout cannot say is done on the sheet itself, before or after finish().
class AreaReport
{
public:
    explicit AreaReport(AreaLayout layout);

    /// Writes the next data row and tells its number. The cells follow the area names, which are written where their
    /// area begins. A subtotal that is due comes first, so a cell that needs the row's number is set afterwards.
    int addRow(const ReportPlace& place, CellContents cells);
    /// Lets long heads run over several lines, so that their columns stay narrow.
    void wrapHeader();
    /// Writes the last totals, formats the columns and gives the workbook away.
    Workbook finish();

    Sheet& sheet() { return m_sheet; }
    bool hasRows() const { return m_previous.has_value(); }
    int firstDataRow() const { return m_firstDataRow; }
    /// The last row written so far; after finish() the grand total, where there is one.
    int lastRow() const { return m_nextRow - 1; }
    int lastColumn() const;

private:
    using TotalCell = std::function<CellContent(int column)>;

    void writeHeader();
    CellContent subtotalOf(int column) const;
    void writeSubtotal();
    void writeGrandTotal();
    void writeTotals(const TotalCell& count, const TotalCell& sum);
    void drawGrid(int lastGridRow);
    void formatColumns();
    int firstChangedColumn(const ReportPlace& place) const;

    AreaLayout m_layout;
    Workbook m_workbook;
    Sheet& m_sheet = m_workbook.addSheet();
    int m_firstDataRow;
    int m_nextRow = m_firstDataRow;
    int m_blockStart = m_firstDataRow;
    std::optional<ReportPlace> m_previous;
};

/// The sheet of a report that has nothing to make its columns from: the title, and the area heads and further ones.
Workbook bareHeads(const PageText& title, const QStringList& furtherHeads = {});

} // namespace vittaram
