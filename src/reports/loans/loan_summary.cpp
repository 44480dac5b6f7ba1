#include "reports/loans/loan_measures.h"
#include "reports/loans/loan_reports.h"

namespace vittaram {

namespace {

using Measures = std::vector<LoanMeasure>;

enum Column { GroupNameColumn = 5, GroupLoanColumn, MemberLoanColumn = 24 };

constexpr Rgb areaFill = 0xEEECE1;
constexpr Rgb groupLoanFill = 0xDBEEF2;
constexpr Rgb memberLoanFill = 0xFDE9D9;

ReportColumns columnsFor(const Measures& measures)
{
    ReportColumns columns;
    for (const LoanMeasure& measure : measures) {
        if (measure.heads.isEmpty())
            columns.push_back({measure.caption, ReportColumn::Sum});
        for (const QString& head : measure.heads)
            columns.push_back({.head = head, .total = ReportColumn::Sum, .above = {measure.caption}});
    }
    return columns;
}

void writeMeasures(Sheet& sheet, int row, int column, const Measures& measures, const LoanBook& book)
{
    if (!book.hasLoans())
        return;
    for (const LoanMeasure& measure : measures) {
        const int width = std::max(static_cast<int>(measure.heads.size()), 1);
        if (const std::optional<LoanTally> tally = measure.of(book)) {
            CellContents cells{tally->count, tally->principal, tally->interest};
            cells.resize(tally->count > 0 ? width : 1);
            sheet.setRow(row, column, std::move(cells));
            if (measure.warns)
                sheet.range(row, column, row, column + width - 1).fontColour(overdueRed).bold();
        }
        column += width;
    }
}

void colourHeader(AreaReport& report)
{
    const auto colour = [&](int first, int last, Rgb fill) {
        report.sheet().range(reportHeaderRow, first, report.firstDataRow() - 1, last).fill(fill);
    };
    colour(1, GroupNameColumn, areaFill);
    colour(GroupLoanColumn, MemberLoanColumn - 1, groupLoanFill);
    colour(MemberLoanColumn, report.lastColumn(), memberLoanFill);
}

} // namespace

Workbook RptLoanSummary(Database& gConn, const ReportRequest& request)
{
    AreaReport report(loanLayout({
        .title = reportTitle("Loan Summary for the period " + request.periodText()),
        .columns = ReportColumns{{"Group Name"}} + under("Group Loan", columnsFor(groupLoanMeasures()))
                   + under("Member's Loan", columnsFor(memberLoanMeasures())),
        .titleColumns = LineSpan{1, 2},
        .subtotalLabelColumn = GroupNameColumn,
        .styleSubtotal = [](Sheet& sheet, int row, int last) { sheet.range(row, 1, row, last).fill(areaFill); },
        .grandTotal = false,
    }));
    colourHeader(report);
    wrapHeads(report.sheet(), reportHeaderRow + 1, 2);

    std::vector<ReportPlace> places;
    for (const Row& group : areaRows(gConn, request.area))
        places.push_back(placeOf(group));
    std::vector<int> groupCodes;
    for (const ReportPlace& place : places)
        groupCodes.push_back(place.groupCode);
    LoanBooks books(gConn, request, groupCodes);

    for (const ReportPlace& place : places) {
        const auto [received, given] = books.take(place.groupCode);
        if (!received.hasLoans() && !given.hasLoans())
            continue;
        const int row = report.addRow(place, {place.groupName});
        writeMeasures(report.sheet(), row, GroupLoanColumn, groupLoanMeasures(), received);
        writeMeasures(report.sheet(), row, MemberLoanColumn, memberLoanMeasures(), given);
    }
    return report.finish();
}

} // namespace vittaram
