#include "reports/grading/village_figures.h"

#include "areas/area_filter.h"

namespace vittaram {

Sql VillageFigures::joinedAs(const QString& alias, const AreaPath& area) const
{
    const auto isCompared = [this](AreaLevel level) {
        return match == VillageMatch::EveryCode || level == AreaLevel::State || level == AreaLevel::Village;
    };
    AreaPath narrowedTo = area;
    QStringList codes;
    QStringList sameCodes;
    for (const AreaLevel level : areaLevels) {
        if (!isCompared(level)) {
            narrowedTo[level] = allCode;
            continue;
        }
        codes << "s." + areaColumn(level);
        sameCodes << QString("%1.%2 = g.%2").arg(alias, areaColumn(level));
    }

    const QString village = codes.join(", ");
    return " LEFT JOIN (SELECT " + Sql(village) + ", " + columns + " FROM " + source + " WHERE "
           + areaFilter(narrowedTo, "s")
           + QString(" GROUP BY %1) %2 ON %3 ")
                 .arg(apartBy.isEmpty() ? village : apartBy, alias, sameCodes.join(" AND "));
}

} // namespace vittaram
