#include "reports/additional/form_queries.h"

#include "areas/area_filter.h"

namespace vittaram {

Sql exactlyIn(const AreaPath& area, AreaLevel deepest, FourthLevel fourth)
{
    Sql condition("1");
    for (const AreaLevel level : formLevels) {
        if (level <= deepest)
            condition += Sql(" AND g." + areaColumn(level, fourth) + " = ?", nullIfEmpty(area[level]));
    }
    return condition;
}

Sql lookedUp(const QString& column, const QString& table, const Sql& condition, const Sql& preference)
{
    const auto first = [&](const Sql& where) {
        return Sql(QString("(SELECT %1 FROM %2 WHERE ").arg(column, table)) + where + " ORDER BY +rowid LIMIT 1)";
    };
    return "coalesce(" + first(condition + " AND " + preference) + ", " + first(condition) + ")";
}

Sql lenderName(int clientId)
{
    return lookedUp("BankName", "tblLuBank", "BankCode = dtLoanGp.Institution", Sql("ClientId = ?", clientId));
}

std::optional<Money> knownSum(const Row& row, std::initializer_list<const char*> columns)
{
    std::optional<Money> sum;
    for (const char* column : columns)
        sum = knownSum(sum, row.optional<Money>(column));
    return sum;
}

std::optional<Money> knownSum(std::optional<Money> left, std::optional<Money> right)
{
    return right ? left.value_or(Money()) + *right : left;
}

std::optional<Money> knownDifference(std::optional<Money> left, std::optional<Money> right)
{
    return right ? left.value_or(Money()) - *right : left;
}

} // namespace vittaram
