#include "context/context.h"

namespace vittaram {

Context::Context(ProgramFolder programFolder, Settings programSettings, Clock programClock)
    : folder(std::move(programFolder))
    , settings(std::move(programSettings))
    , clock(std::move(programClock))
{
}

QString Context::shortDate(QDate date) const
{
    return date.toString(settings.shortDateFormat);
}

AreaPath Context::userScope() const
{
    return {gUserStateCode, gUserDistCode, gUserBlockCode, gUserPanchayatCode, {}};
}

} // namespace vittaram
