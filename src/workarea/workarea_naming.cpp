#include "workarea/workarea_naming.h"

#include "areas/area_source.h"
#include "core/numbers.h"

namespace vittaram {

WorkareaNaming::WorkareaNaming(Context& context, Listing listing)
    : m_context(context)
    , m_listing(listing)
{
}

Choices WorkareaNaming::districts() const
{
    return areas(AreaLevel::District, {},
                 m_context.gUserLevel > districtUserLevel ? QString() : m_context.gUserDistCode);
}

Choices WorkareaNaming::blocks(const QString& district) const
{
    return areas(AreaLevel::Block, Sql(" AND DistrictCode = ?", district), m_context.gUserBlockCode);
}

Choices WorkareaNaming::clusters(const QString& district, const QString& block) const
{
    return areas(AreaLevel::Panchayat, Sql(" AND DistrictCode = ? AND BlockCode = ?", district, block));
}

QString WorkareaNaming::proposedName(const QString& district, const QString& block, const QString& clusterName)
{
    return district.rightJustified(3, u'0') + u'_' + block.rightJustified(3, u'0') + u'_' + clusterName;
}

Choices WorkareaNaming::areas(AreaLevel level, const Sql& condition, const QString& ownCode) const
{
    const auto [table, code, name] = areaTable(level, FourthLevel::Cluster);
    const bool scoped = m_listing == Listing::WithinScope;
    Sql sql = Sql(QString("SELECT %1, %2 FROM %3 WHERE StateCode IN ").arg(code, name, table))
              + Sql::list(m_context.gClientStates) + condition;
    if (scoped && leadingNumber(ownCode) > 0)
        sql += Sql(QString(" AND %1 = ?").arg(code), ownCode);
    return m_context.gConnCntrl().choices(
        sql + (scoped ? QString(" ORDER BY %1").arg(name) : QString(" ORDER BY %1 + 0").arg(code)));
}

} // namespace vittaram
