#include "context/context.h"

namespace vittaram {

Context::Context(ProgramFolder programFolder, Settings programSettings, Clock programClock)
    : folder(std::move(programFolder))
    , settings(std::move(programSettings))
    , clock(std::move(programClock))
{
    // Only a switch that could go neither on nor back leaves the workarea closed after the start.
    gConn.setClosedRefusal("No workarea is open. " + chooseWorkareaAdvice);
}

Database& Context::gConnCntrl()
{
    if (gConn.isOpen()) {
        m_controlAlone.close();
        return gConn;
    }
    if (!m_controlAlone.isOpen())
        m_controlAlone.open(folder.controlDatabase(), gDbPassword);
    return m_controlAlone;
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
