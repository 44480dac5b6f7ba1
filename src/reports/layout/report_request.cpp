#include "reports/layout/report_request.h"

#include "context/context.h"

namespace vittaram {

ReportRequest::ReportRequest(const Context& context)
    : today(context.clock.today())
    , clientId(context.gClientID)
    , shortDateFormat(context.settings.shortDateFormat)
    , dateFormat(context.gDateFormat)
{
}

QString ReportRequest::shortDate(QDate date) const
{
    return date.toString(shortDateFormat);
}

} // namespace vittaram
