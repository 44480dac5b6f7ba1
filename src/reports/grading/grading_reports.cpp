#include "reports/grading/grading_reports.h"

#include "core/numbers.h"
#include "reports/grading/grading_records.h"
#include "reports/grading/village_figures.h"
#include "reports/layout/area_report.h"

namespace vittaram {

namespace {

using enum ReportColumn::Total;

constexpr int groupNameColumn = 5;

struct GradedGroup {
    QString name;
    int members = 0;
    int bplMembers = 0;
    /// In preparing micro investment plans.
    bool isTrained = false;
    QDate trainedOn;
    int gradedMonths = 0;
    /// The group's ages in those months, added up.
    double ageSum = 0;
    GroupPerformance performance;
};

struct GradedVillage {
    ReportPlace place;
    std::vector<GradedGroup> groups;

    double sumOf(auto figure) const
    {
        double sum = 0;
        for (const GradedGroup& group : groups)
            sum += std::invoke(figure, group);
        return sum;
    }

    double countOf(Grade grade, const GradingRules& rules) const
    {
        return sumOf([&](const GradedGroup& group) { return assess(group.performance, rules).grade == grade; });
    }
};

/// One row for each group, with the sums of its grading records.
VillageFigures groupAggregates(const ReportRequest& request)
{
    // RegularSavings is the due of one member, while RegularSavingsActual is what all of them paid.
    QString columns = R"(
        s.Group_Name AS SHGName, s.GroupCode AS SHGNumber, Micro_Investment_Plans, Training_Date,
        (SELECT count(*) FROM tblMstGpMem WHERE GroupCode = s.GroupCode) AS Members,
        (SELECT count(*) FROM tblMstGpMem WHERE GroupCode = s.GroupCode AND BPLYesNo) AS BPLMembers,
        count(GradingMonth) AS GradedMonths,
        sum(AgeofGroup) AS SumOfAgeofGroup,
        sum(NoofMeetings) AS SumOfNoofMeetings,
        sum(NoofMeetingsActual) AS SumOfNoofMeetingsActual,
        sum(CASE WHEN RegularSavings IS NOT NULL THEN figures(RegularSavings) * ifnull(MemberCount, 1) END)
            AS SumOfRegularsavings,
        sum(RegularSavingsActual) AS SumOfRegularsavingsActual,
        sum(r.InterLoaning) AS SumofInterLoaning,
        sum(MemberLoanRepaid) AS SumofMemberLoanRepaid,
        sum(MemberLoanRepaidActual) AS sumofMemberLoanRepaidActual,
        max(GradingYear * 100 + GradingMonth) AS LatestMonth)";
    // Beside a single max(), SQLite takes plain columns from the row that holds the maximum.
    for (const GradedBook& book : gradedBooks)
        columns += QString(", ") + book.gradingColumn;

    const auto keyOf = [](const ReportMonth& month) { return month.year * 100 + month.month; };
    const Sql source("tblMstGp s LEFT JOIN tblSHGGrading r ON r.GroupCode = s.GroupCode "
                     "AND GradingYear * 100 + GradingMonth BETWEEN ? AND ?",
                     keyOf(request.firstMonth), keyOf(request.lastMonth));
    return {.columns = columns, .source = source, .apartBy = "s.GroupCode"};
}

GradedGroup gradedGroupOf(const Row& row)
{
    const auto sum = [&](const char* column) {
        return row.isNull(column) ? std::nullopt : std::optional(row.money(column).toDouble());
    };
    GradedGroup group{
        .name = row.text("SHGName"),
        .members = row.integer("Members"),
        .bplMembers = row.integer("BPLMembers"),
        .isTrained = row.flag("Micro_Investment_Plans"),
        .trainedOn = row.date("Training_Date"),
        .gradedMonths = row.integer("GradedMonths"),
        .ageSum = row.real("SumOfAgeofGroup"),
        .performance = {.meetings = {sum("SumOfNoofMeetingsActual"), sum("SumOfNoofMeetings")},
                        .saving = {sum("SumOfRegularsavingsActual"), sum("SumOfRegularsavings")},
                        .lent = sum("SumofInterLoaning"),
                        .repayment = {sum("sumofMemberLoanRepaidActual"), sum("SumofMemberLoanRepaid")}},
    };
    std::ranges::transform(gradedBooks, group.performance.bookMarks.begin(),
                           [&](const GradedBook& book) { return row.optional<int>(book.gradingColumn); });
    return group;
}

std::vector<GradedVillage> gradedVillages(Database& gConn, const ReportRequest& request)
{
    const AreaQuery query{
        .columns = "v.rowid AS VillageRow, a.*",
        .joins = groupAggregates(request).joinedAs("a", request.area),
        .per = AreaQuery::Per::Village,
        .thenBy = "a.SHGName, a.SHGNumber",
    };
    std::vector<GradedVillage> villages;
    std::optional<qint64> current;
    for (const Row& row : areaRows(gConn, request.area, query)) {
        if (std::exchange(current, row.int64("VillageRow")) != row.int64("VillageRow"))
            villages.push_back({placeOf(row), {}});
        villages.back().groups.push_back(gradedGroupOf(row));
    }
    return villages;
}

/// The text, followed by the period as "Jun 2023 - Dec 2023".
PageText titleWithMonths(const QString& text, const ReportRequest& request)
{
    const auto textOf = [](const ReportMonth& month) {
        return QString("%1 %2").arg(monthName(month.month).left(3)).arg(month.year);
    };
    return reportTitle(text + textOf(request.firstMonth) + " - " + textOf(request.lastMonth));
}

ReportColumns normColumns()
{
    ReportColumns columns;
    for (const char* head : {"%Regular Meeting ", "%Regular Saving ", "%Regular Inter Loaning", "%Timely Repayment"})
        columns.push_back({head, None, NumberFormat::TwoDecimals});
    columns.push_back({"Book of Accounts Maintained"});
    return under("Panchsutra Status ", columns);
}

void appendNorms(CellContents& cells, const GroupPerformance& performance, std::optional<int> bookScore)
{
    for (const Norm& norm : performance.norms())
        cells.emplace_back(norm.percentage());
    cells.emplace_back(bookScore ? QString("%1/%2").arg(*bookScore).arg(gradedBookCount) : QString());
}

QString gradeText(std::optional<Grade> grade)
{
    static constexpr std::array texts{"I", "II", "III"};
    return grade ? texts.at(static_cast<size_t>(*grade)) : "";
}

/// These reports have no totals, and their long heads wrap.
AreaReport startReport(AreaLayout layout)
{
    layout.subtotals = AreaLayout::Subtotals::None;
    AreaReport report(std::move(layout));
    report.wrapHeader();
    return report;
}

} // namespace

Workbook RptGradingStatus(Database& gConn, const ReportRequest& request)
{
    AreaReport report = startReport({
        .title = titleWithMonths("SHG Grading Status for the period ", request),
        .columns = ReportColumns{{"Name  of SHGs"}, {"Grade"}} + normColumns(),
        .titleColumns = LineSpan{groupNameColumn, groupNameColumn},
        .firstGridColumn = groupNameColumn,
    });
    for (const GradedVillage& village : gradedVillages(gConn, request)) {
        for (const GradedGroup& group : village.groups) {
            const Assessment assessment = assess(group.performance, gradingStatusRules);
            CellContents cells{group.name, gradeText(assessment.grade)};
            appendNorms(cells, group.performance, assessment.bookScore);
            report.addRow(village.place, std::move(cells));
        }
    }
    report.sheet().column(1).top();
    return report.finish();
}

Workbook RptGradingSummary(Database& gConn, const ReportRequest& request)
{
    AreaReport report = startReport({
        .title = titleWithMonths("SHG Grading Summary for the period  ", request),
        .columns = ReportColumns{{"No. of SHGs"}}
                   + under("SHG Grade", {{"No of SHGs Grade I"}, {"No of SHGs Grade II"}, {"No of SHGs Grade III"}}),
        .landscape = false,
    });
    for (const GradedVillage& village : gradedVillages(gConn, request)) {
        CellContents cells{village.groups.size()};
        for (const Grade grade : {Grade::I, Grade::II, Grade::III}) {
            const double count = village.countOf(grade, gradingSummaryRules);
            cells.push_back(count > 0 ? CellContent(count) : CellContent());
        }
        report.addRow(village.place, std::move(cells));
    }
    report.sheet().column(1).top();
    Workbook workbook = report.finish();
    workbook.sheet().columns(6, 8).width(usualColumnWidth);
    return workbook;
}

Workbook RptRevolvingFundStatus(Database& gConn, const ReportRequest& request)
{
    AreaReport report = startReport({
        .title = titleWithMonths("Status of SHGs to receive Revolving Fund for the period ", request),
        .columns = ReportColumns{{"Name  of SHGs"},
                                 {"No. of Members", None, NumberFormat::Whole},
                                 {"  %. of BPL Members", None, NumberFormat::Whole},
                                 {"Age of SHG (Months)", None, NumberFormat::Whole}}
                   + normColumns()
                   + ReportColumns{{"Training on Preparation Micro Investment Plans"},
                                   {"Date of Training", None, NumberFormat::Date}},
        .titleColumns = LineSpan{groupNameColumn, groupNameColumn},
    });
    for (const GradedVillage& village : gradedVillages(gConn, request)) {
        for (const GradedGroup& group : village.groups) {
            CellContents cells{group.name, group.members > 0 ? CellContent(group.members) : CellContent(),
                               percentageIfAny(group.bplMembers, group.members),
                               quotientIfAny(group.ageSum, group.gradedMonths)};
            appendNorms(cells, group.performance, assess(group.performance, revolvingFundRules).bookScore);
            cells.emplace_back(group.isTrained ? "Yes" : "No");
            cells.emplace_back(group.isTrained ? group.trainedOn : QDate());
            report.addRow(village.place, std::move(cells));
        }
    }
    report.sheet().column(1).top();
    return report.finish();
}

Workbook RptRevolvingFundSummary(Database& gConn, const ReportRequest& request)
{
    AreaReport report = startReport({
        .title = titleWithMonths("Summary of SHGs to receive Revolving Fund for the period ", request),
        .columns = {{"No. of SHGs"},
                    {"No. of Members"},
                    {"  %. of BPL Members", None, NumberFormat::TwoDecimals},
                    {"Avg. Age of SHG (Months)"},
                    {"% of SHG Passed Grade-I based on Panchsutra", None, NumberFormat::TwoDecimals},
                    {"%of SHGs received Training on Preparation  Micro Investment Plans", None,
                     NumberFormat::TwoDecimals}},
        .centredHeader = true,
    });
    for (const GradedVillage& village : gradedVillages(gConn, request)) {
        const auto groups = static_cast<double>(village.groups.size());
        const double members = village.sumOf(&GradedGroup::members);
        report.addRow(village.place,
                      {groups, members, percentageIfAny(village.sumOf(&GradedGroup::bplMembers), members),
                       quotientIfAny(village.sumOf(&GradedGroup::ageSum), village.sumOf(&GradedGroup::gradedMonths)),
                       percentageIfAny(village.countOf(Grade::I, revolvingFundRules), groups),
                       percentageIfAny(village.sumOf(&GradedGroup::isTrained), groups)});
    }
    return report.finish();
}

} // namespace vittaram
