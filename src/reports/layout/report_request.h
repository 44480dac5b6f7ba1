#pragma once

#include "core/area_path.h"
#include "core/date_text.h"
#include "core/dates.h"
#include "sheet/workbook.h"

#include <variant>

namespace vittaram {

struct Context;

/// One row of the month filter.
struct ReportMonth {
    /// 1 for January.
    int month = 1;
    /// The year on which the spinner stands.
    int year = 0;
    /// What the year box holds. Typing a year within the spinner's range there moves the spinner to it.
    QString typedYear;
};

/// Everything that a report is built from, besides the books.
struct ReportRequest {
    /// A request for all areas, as on the context's today and for its client.
    explicit ReportRequest(const Context& context);

    /// In the machine's short date format.
    QString shortDate(QDate date) const;
    QString todayText() const { return shortDate(today); }
    /// Today as a cell shows it: day first, also on a machine that writes the month first.
    QString todayCellText() const { return SqlDateText(todayText(), dateFormat); }
    /// "01/04/2024-30/04/2024"
    QString periodText() const { return shortDate(period.from) + '-' + shortDate(period.to); }

    /// "0" leaves a level open; an empty code selects nothing.
    AreaPath area{allCode, allCode, allCode, allCode, allCode};
    AreaPath areaNames{allName, allName, allName, allName, allName};
    std::optional<int> groupCode;
    QString groupName;
    Period period;
    ReportMonth firstMonth;
    ReportMonth lastMonth;

    QDate today;
    int clientId = 0;
    QString shortDateFormat;
    DateFormat dateFormat = DateFormat::EN;
};

/// What a builder answers when it has no workbook to give.
struct NoReport {
    /// Empty when nothing is to be said.
    QString message;
    /// Shown with an information icon under the title "Reports", and not as a plain box.
    bool isAdvice = false;
};

/// A builder that always has a workbook returns just that.
using ReportOutcome = std::variant<NoReport, Workbook>;

} // namespace vittaram
