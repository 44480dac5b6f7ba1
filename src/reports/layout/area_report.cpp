#include "reports/layout/area_report.h"

namespace vittaram {

namespace {

enum Column { DistrictColumn = 1, BlockColumn, PanchayatColumn, VillageColumn, FirstOwnColumn };

const QStringList areaHeads{"District", "Block", "Panchayat", "Village"};

int headerRowCount(const ReportColumns& columns)
{
    qsizetype commonHeads = 0;
    for (const ReportColumn& column : columns)
        commonHeads = std::max(commonHeads, column.above.size());
    return static_cast<int>(commonHeads) + 1;
}

void setUpPage(PageSetup& page, const PageText& title, bool landscape)
{
    page.landscape = landscape;
    page.centreHeader = title;
    page.rightFooter = PageText::pageOfPages();
}

} // namespace

ReportColumns under(const QString& head, ReportColumns columns)
{
    for (ReportColumn& column : columns)
        column.above.prepend(head);
    return columns;
}

ReportColumns operator+(ReportColumns left, const ReportColumns& right)
{
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

AreaReport::AreaReport(AreaLayout layout)
    : m_layout(std::move(layout))
    , m_firstDataRow(m_layout.headerRow + headerRowCount(m_layout.columns))
{
    setUpPage(m_sheet.page(), m_layout.title, m_layout.landscape);
    m_sheet.page().titleRows = {m_layout.firstTitleRow, m_firstDataRow - 1};
    m_sheet.page().titleColumns = m_layout.titleColumns;
    writeHeader();
}

int AreaReport::lastColumn() const
{
    return VillageColumn + static_cast<int>(m_layout.columns.size());
}

void AreaReport::writeHeader()
{
    const int headerRow = m_layout.headerRow;
    const int lastHeaderRow = m_firstDataRow - 1;
    int column = DistrictColumn;
    for (const QString& head : areaHeads) {
        m_sheet.range(headerRow, column, m_layout.mergesAreaHeads ? lastHeaderRow : headerRow, column)
            .set(head)
            .merge();
        ++column;
    }

    QStringList aboveNeighbour;
    for (const ReportColumn& own : m_layout.columns) {
        int row = headerRow;
        bool shared = !own.standsApart;
        for (const QString& common : own.above) {
            shared = shared && aboveNeighbour.value(row - headerRow) == common;
            m_sheet.range(row, shared ? column - 1 : column, row, column).merge().set(common);
            ++row;
        }
        m_sheet.range(row, column, lastHeaderRow, column).set(own.head).merge();
        aboveNeighbour = own.above;
        ++column;
    }

    for (int row = headerRow; row <= lastHeaderRow; ++row)
        highlightRow(m_sheet, row, lastColumn());
    if (lastHeaderRow > headerRow)
        m_sheet.rows(headerRow, lastHeaderRow).centre().top();
    else if (m_layout.centredHeader)
        m_sheet.row(headerRow).centre();
}

void AreaReport::wrapHeader()
{
    m_sheet.rows(m_layout.headerRow, m_firstDataRow - 1).top().wrap();
}

/// Areas are told apart by their codes, and a new area begins anew all those below it.
int AreaReport::firstChangedColumn(const ReportPlace& place) const
{
    if (!m_previous)
        return DistrictColumn;
    for (const AreaLevel level : areaLevels) {
        if (place.codes[level].compare(m_previous->codes[level], Qt::CaseInsensitive) != 0)
            return std::max<int>(static_cast<int>(level), DistrictColumn);
    }
    return place.groupCode != m_previous->groupCode ? FirstOwnColumn : FirstOwnColumn + 1;
}

int AreaReport::addRow(const ReportPlace& place, CellContents cells)
{
    const int changed = firstChangedColumn(place);
    if (changed <= (m_layout.subtotals == AreaLayout::Subtotals::PerGroup ? FirstOwnColumn : PanchayatColumn))
        writeSubtotal();

    const std::array names{place.names.district, place.names.block, place.names.panchayat, place.names.village,
                           place.groupName};
    const int lastNameColumn = m_layout.namesGroups ? FirstOwnColumn : VillageColumn;
    m_sheet.setRow(m_nextRow, lastNameColumn + 1, std::move(cells));
    for (int column = changed; column <= lastNameColumn; ++column)
        m_sheet.set(m_nextRow, column, names.at(column - 1));
    m_previous = place;
    return m_nextRow++;
}

void AreaReport::writeTotals(const TotalCell& count, const TotalCell& sum)
{
    if (m_layout.countsVillages)
        m_sheet.set(m_nextRow, VillageColumn, count(VillageColumn));
    int column = FirstOwnColumn;
    for (const ReportColumn& own : m_layout.columns) {
        if (const auto* formula = std::get_if<ReportColumn::RowFormula>(&own.total))
            m_sheet.set(m_nextRow, column, (*formula)(m_nextRow));
        else if (const auto total = std::get<ReportColumn::Total>(own.total); total != ReportColumn::None)
            m_sheet.set(m_nextRow, column, total == ReportColumn::Sum ? sum(column) : count(column));
        ++column;
    }
}

CellContent AreaReport::subtotalOf(int column) const
{
    if (!m_layout.subtotalsAsValues)
        return Formula::sum(m_blockStart, column, lastRow(), column);
    Money sum;
    for (int row = m_blockStart; row <= lastRow(); ++row) {
        const CellValue value = m_sheet.value(row, column);
        if (const auto* figure = std::get_if<double>(&value))
            sum += Money::fromDouble(*figure);
    }
    return sum;
}

void AreaReport::writeSubtotal()
{
    if (m_layout.subtotals == AreaLayout::Subtotals::None || m_blockStart == m_nextRow)
        return;
    m_sheet.set(m_nextRow, m_layout.subtotalLabelColumn, m_layout.subtotalLabel);
    writeTotals([this](int) { return m_nextRow - m_blockStart; }, [this](int column) { return subtotalOf(column); });
    m_layout.styleSubtotal(m_sheet, m_nextRow, lastColumn());
    m_blockStart = ++m_nextRow;
}

void AreaReport::writeGrandTotal()
{
    const auto wholeColumn = [this](int column) { return Formula::sum(m_firstDataRow, column, lastRow(), column); };
    m_sheet.set(m_nextRow, DistrictColumn, "Grand Total");
    // A column of figures holds each of them twice, once in its subtotal; a column of names holds only the counts.
    writeTotals(wholeColumn, [&](int column) { return wholeColumn(column) / 2; });
    highlightRow(m_sheet, m_nextRow++, lastColumn());
}

void AreaReport::drawGrid(int lastGridRow)
{
    if (!hasRows() && m_layout.emptyGrid == AreaLayout::EmptyGrid::Nothing)
        return;
    if (!hasRows() && m_layout.emptyGrid == AreaLayout::EmptyGrid::HeaderAndNextRow)
        ++lastGridRow;
    m_sheet.range(m_layout.headerRow, m_layout.firstGridColumn, lastGridRow, lastColumn()).grid();
}

void AreaReport::formatColumns()
{
    if (m_layout.boldAreas)
        m_sheet.columns(DistrictColumn, VillageColumn).bold();
    m_sheet.columns(DistrictColumn, lastColumn()).fontSize(reportFontSize).autoFit();
    int column = FirstOwnColumn;
    for (const ReportColumn& own : m_layout.columns) {
        if (const NumberFormat format = own.format.value_or(m_layout.format); format != NumberFormat::General)
            m_sheet.column(column).format(format);
        ++column;
    }
}

Workbook AreaReport::finish()
{
    writeSubtotal();
    const int lastBodyRow = lastRow();
    if (hasRows() && m_layout.grandTotal && m_layout.subtotals != AreaLayout::Subtotals::None)
        writeGrandTotal();
    drawGrid(m_layout.gridOnGrandTotal ? lastRow() : lastBodyRow);
    formatColumns();
    return std::move(m_workbook);
}

Workbook bareHeads(const PageText& title, const QStringList& furtherHeads)
{
    Workbook workbook;
    Sheet& sheet = workbook.addSheet();
    setUpPage(sheet.page(), title, true);
    int column = DistrictColumn;
    for (const QString& head : areaHeads + furtherHeads)
        sheet.set(reportHeaderRow, column++, head);
    return workbook;
}

} // namespace vittaram
