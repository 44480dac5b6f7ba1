#include "bench/bench.h"
#include "reports/layout/area_query.h"
#include "reports/screens/report_options.h"

#include <QCoreApplication>

namespace vittaram {

namespace {

constexpr double villageTarget = 200;
constexpr double scansAllowed = 3;
/// The district reports that a bookkeeper asks for most, and the scans that each may take. The last two read every
/// member row and write tens of thousands of rows.
const QHash<QString, double> scansAllowedFor{
    {"Loan Summary", 1.5}, {"Member's Credit Distribution", 2.5}, {"Average Saving to Loan per Member", 2.5}};
constexpr double megabytesAllowed = 300;

ReportRequest villageRequest(Context& context)
{
    ReportRequest request(context);
    const ReportPlace place = placeOf(areaRows(context.gConn, request.area).next().value());
    request.area = place.codes;
    request.groupCode = place.groupCode;
    request.period = {request.today.addYears(-1), request.today};
    const auto monthOf = [](QDate date) {
        return ReportMonth{date.month(), date.year(), QString::number(date.year())};
    };
    request.firstMonth = monthOf(request.today.addMonths(-6));
    request.lastMonth = monthOf(request.today);
    return request;
}

/// Every report of the reports screen, built and written to a file; or those whose caption begins with the run's
/// second argument.
const Timing reports("reports", [](Bench& bench) {
    const QString wanted = QCoreApplication::arguments().value(2);
    Context& context = bench.district();
    const ReportRequest village = villageRequest(context);
    ReportRequest state = village;
    state.area = {village.area.state, allCode, allCode, allCode, allCode};

    const PeakMemory peak;
    for (const ReportSection& section : reportSections()) {
        for (const ReportOption& option : section.options) {
            const auto write = [&](const ReportRequest& request) {
                bench.write(std::get<Workbook>(option.build(context.gConn, request)));
            };
            const QString name = QString(option.caption).trimmed();
            if (!name.startsWith(wanted))
                continue;
            bench.report(name + ", village", Bench::time([&] { write(village); }), villageTarget);
            if (option.group != ReportOption::GroupFilter::OneGroup)
                bench.reportInScans(
                    name + ", district", [&] { write(state); }, scansAllowedFor.value(name, scansAllowed));
        }
    }
    if (const std::optional<double> megabytes = peak.megabytes())
        bench.report("Memory held by the largest report", *megabytes, megabytesAllowed, "MB");
});

} // namespace

} // namespace vittaram
