#pragma once

#include "reports/layout/report_request.h"

namespace vittaram {

class Database;

/// One line of the reports screen: a report, and the filters that it needs beside the area lists.
struct ReportOption {
    enum class TimeFilter { NoDates, Dates, OneMonth, Months };
    enum class GroupFilter { NoGroup, OneGroup, GroupAsBefore };

    const char* name;
    const char* caption;
    TimeFilter time;
    GroupFilter group;
    std::function<ReportOutcome(Database&, const ReportRequest&)> build;
    bool isBold = false;
};

struct ReportSection {
    const char* heading;
    std::vector<ReportOption> options;
};

/// Every report on offer, in the order of the screen.
const std::vector<ReportSection>& reportSections();

} // namespace vittaram
