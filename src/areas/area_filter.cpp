#include "areas/area_filter.h"

namespace vittaram {

QString areaColumn(AreaLevel level, FourthLevel fourth)
{
    static constexpr std::array columns{"StateCode", "DistrictCode", "BlockCode", "PanchayatCode", "VillageCode"};
    if (level == AreaLevel::Panchayat && fourth == FourthLevel::Cluster)
        return "ClusterCode";
    return columns.at(static_cast<size_t>(level));
}

Sql areaFilter(const AreaPath& area, const QString& tableAlias, FourthLevel fourth)
{
    const QString prefix = tableAlias.isEmpty() ? QString() : tableAlias + u'.';
    Sql condition;
    for (const AreaLevel level : areaLevels) {
        if (area[level] == allCode)
            continue;
        const QString joint = condition.values().empty() ? "" : " AND ";
        condition += Sql(joint + prefix + areaColumn(level, fourth) + " = ?", nullIfEmpty(area[level]));
    }
    return condition.values().empty() ? Sql("1") : condition;
}

Sql scopeFilter(const AreaPath& scope, const QString& tableAlias)
{
    AreaPath area = scope;
    for (const AreaLevel level : areaLevels) {
        if (area[level].isEmpty())
            area[level] = allCode;
    }
    return areaFilter(area, tableAlias);
}

AreaPath areaOf(const Row& row, FourthLevel fourth)
{
    AreaPath area;
    for (const AreaLevel level : areaLevels)
        area[level] = row.text(areaColumn(level, fourth));
    return area;
}

Fields areaFields(const AreaPath& area, FourthLevel fourth)
{
    Fields fields;
    for (const AreaLevel level : areaLevels)
        fields.push_back({areaColumn(level, fourth), nullIfEmpty(area[level])});
    return fields;
}

} // namespace vittaram
