#include "reports/additional/summaries.h"

#include "areas/area_filter.h"
#include "reports/additional/form_lists.h"
#include "reports/additional/form_queries.h"

namespace vittaram {

namespace {

using enum ResultColumn::Kind;

enum class FilterKind { Area, Bank, Group, Promoter, Formation, Renewal };

FilterKind kindOf(const SummaryFilter& filter)
{
    const auto isSet = [](const Period& range) { return range.from.isValid() && range.to.isValid(); };
    if (isSet(filter.renewal))
        return FilterKind::Renewal;
    if (isSet(filter.formation))
        return FilterKind::Formation;
    if (!filter.promoter.code.isEmpty())
        return FilterKind::Promoter;
    if (!filter.group.code.isEmpty())
        return FilterKind::Group;
    return filter.bank.code.isEmpty() ? FilterKind::Area : FilterKind::Bank;
}

Sql conditionOfKind(const SummaryFilter& filter)
{
    switch (kindOf(filter)) {
    case FilterKind::Renewal:
        return {"g.Group_RenewalDt BETWEEN ? AND ?", filter.renewal.from, filter.renewal.to};
    case FilterKind::Formation:
        return {"g.Group_FormationDt BETWEEN ? AND ?", filter.formation.from, filter.formation.to};
    case FilterKind::Promoter:
        return {"g.PromotedBy = ?", filter.promoter.code};
    case FilterKind::Group:
        return {"g.GroupCode = ?", filter.group.code.toInt()};
    case FilterKind::Bank:
        return {"g.Bank_Name = ?", filter.bank.code};
    case FilterKind::Area:
        break;
    }
    return withinGivenCodes(filter.area);
}

Sql whereFiltered(const SummaryFilter& filter)
{
    return " WHERE " + conditionOfKind(filter) + " AND " + withinGivenCodes(filter.scope);
}

QString codeColumn(AreaLevel level)
{
    return areaColumn(level, FourthLevel::Cluster);
}

/// The member `m` belongs to the group `g` and has its codes down to a level. Two missing codes are alike.
QString memberOfGroup(AreaLevel deepest)
{
    QString condition = "m.GroupCode = g.GroupCode";
    for (const AreaLevel level : areaLevels) {
        if (level <= deepest)
            condition += QString(" AND m.%1 IS g.%1").arg(codeColumn(level));
    }
    return condition;
}

/// The deepest of the reporting level and the chosen areas.
std::optional<AreaLevel> groupingOf(const SummaryFilter& filter)
{
    std::optional<AreaLevel> grouping;
    for (const AreaLevel level : formLevels) {
        if (filter.level == static_cast<int>(level) || !filter.area[level].isEmpty())
            grouping = level;
    }
    return grouping;
}

Sql areaName(AreaLevel level)
{
    const AreaTable table = areaTable(level, FourthLevel::Cluster);
    QString condition = QString("%1 = g.%2").arg(table.codeColumn, codeColumn(level));
    for (const AreaLevel above : formLevels) {
        if (above < level)
            condition += QString(" AND %1 = g.%1").arg(codeColumn(above));
    }
    return lookedUp(table.nameColumn, table.name, condition, "StateCode = g.StateCode");
}

/// A table whose columns are each one SQL expression.
class SelectedTable
{
public:
    void add(ResultColumn column, const Sql& expression)
    {
        m_select += (m_columns.empty() ? "SELECT " : ", ") + expression;
        m_columns.push_back(std::move(column));
    }

    /// The rest of the statement begins with its FROM.
    ResultTable read(Database& gConn, const Sql& rest) const
    {
        const auto cellsOf = [this](const Row& row) {
            CellContents cells;
            for (size_t column = 0; column < m_columns.size(); ++column) {
                const Value& value = row.values().at(column);
                cells.push_back(m_columns[column].kind == Text ? CellContent(value.toText())
                                                               : CellContent(value.as<std::optional<qint64>>()));
            }
            return cells;
        };
        return {m_columns, gConn.collect(cellsOf, m_select + rest)};
    }

    ResultTable withoutRows() const { return {m_columns}; }

private:
    std::vector<ResultColumn> m_columns;
    Sql m_select;
};

void addGroupCounts(SelectedTable& table, AreaLevel deepestMatch)
{
    table.add({"No of Groups", Number}, "count(*)");
    table.add({"No of Members", Number},
              "total((SELECT count(*) FROM tblMstGpMem m WHERE " + memberOfGroup(deepestMatch) + "))");
    table.add({"No Of Groups With Bank_A/c", Number}, "total(g.Bank_Acc <> 0)");
    table.add({"Grade A", Number}, "total(g.BANK_grading = 'A')");
    table.add({"Grade B", Number}, "total(g.BANK_grading = 'B')");
}

ResultTable areaSummary(Database& gConn, const SummaryFilter& filter, AreaLevel grouping)
{
    static const QStringList headings{"State", "District", "Block", "Cluster", "Village"};
    SelectedTable table;
    QStringList codes;
    QStringList order;
    for (int depth = static_cast<int>(grouping); depth > 0; --depth) {
        const AreaLevel level = areaLevels.at(depth);
        table.add({headings.at(depth), Text, 100}, areaName(level));
        codes.prepend("g." + codeColumn(level));
        order.prepend(QString("%1 + 0, %1").arg(codes.first()));
    }
    if (grouping != AreaLevel::District)
        table.add({"DistrictCode"}, "g.DistrictCode");
    addGroupCounts(table, grouping);

    Sql rest = " FROM tblMstGp g" + whereFiltered(filter);
    // A group without a code of the reporting level is left out, except at the village level.
    if (filter.level > 0 && filter.level < static_cast<int>(AreaLevel::Village))
        rest += " AND g." + codeColumn(areaLevels.at(filter.level)) + " IS NOT NULL";
    return table.read(gConn, rest + QString(" GROUP BY %1 ORDER BY %2").arg(codes.join(", "), order.join(", ")));
}

QString areaFilterText(const SummaryFilter& filter)
{
    const AreaPath& names = filter.areaNames;
    switch (groupingOf(filter).value_or(AreaLevel::District)) {
    case AreaLevel::Village:
        return QString("District =  '%1' AND Block =  '%2' AND Cluster =  '%3' And Village =  '%4'")
            .arg(names.district, names.block, names.panchayat, names.village);
    case AreaLevel::Panchayat:
        return QString("District =  '%1' AND Block =  '%2'  AND cluster =  '%3' ")
            .arg(names.district, names.block, names.panchayat);
    case AreaLevel::Block:
        return QString("District =  '%1' AND Block =  '%2'").arg(names.district, names.block);
    default:
        return QString("District =  '%1' ").arg(names.district);
    }
}

} // namespace

bool hasGroupSummary(const SummaryFilter& filter)
{
    return kindOf(filter) != FilterKind::Area || groupingOf(filter).has_value();
}

ResultTable groupSummary(Database& gConn, const SummaryFilter& filter)
{
    if (kindOf(filter) == FilterKind::Area) {
        const std::optional<AreaLevel> grouping = groupingOf(filter);
        return grouping ? areaSummary(gConn, filter, *grouping) : ResultTable();
    }
    SelectedTable totals;
    addGroupCounts(totals, AreaLevel::Village);
    return totals.read(gConn, " FROM tblMstGp g" + whereFiltered(filter));
}

QString groupSummaryFilterText(const SummaryFilter& filter, const QString& dateFormat)
{
    const auto between = [&](const Period& range) {
        return "between" + range.from.toString(dateFormat) + " AND " + range.to.toString(dateFormat);
    };
    switch (kindOf(filter)) {
    case FilterKind::Renewal:
        return "Group Renewal Date " + between(filter.renewal);
    case FilterKind::Formation:
        return "Group formation Date " + between(filter.formation);
    case FilterKind::Promoter:
        return "Promoted by  = " + filter.promoter.name;
    case FilterKind::Bank:
        return "Bank =  " + filter.bank.name;
    default:
        return areaFilterText(filter);
    }
}

ResultTable memberSummary(Database& gConn, const SummaryFilter& filter)
{
    const FilterKind kind = kindOf(filter);
    const bool byRenewal = kind == FilterKind::Renewal;
    SelectedTable table;
    const auto countCodes = [&](const char* column, const QStringList& headings) {
        int code = 0;
        for (const QString& heading : headings)
            table.add({heading, Number}, Sql(QString("sum(m.%1 IS ?)").arg(column), ++code));
    };
    table.add({byRenewal ? "NOG" : "No of Groups", Number}, "count(DISTINCT g.GroupCode)");
    table.add({byRenewal ? "totalmem" : "Number of Members", Number}, "count(m.Group_M_Code)");
    countCodes("Gender", {byRenewal ? "totmale" : "Male", byRenewal ? "totfemale" : "Female"});
    countCodes("wellbeingCategory", {"Very poor", "poor", "Manageable"});
    countCodes("CastCategory", {"SC", "ST", "OBC", "GEN", "OTHERS"});

    if (kind == FilterKind::Area && filter.area.village.isEmpty())
        return table.withoutRows();
    const QString members = kind == FilterKind::Area ? memberOfGroup(AreaLevel::Village)
                                                     : "m.GroupCode = g.GroupCode AND m.VillageCode IS g.VillageCode";
    return table.read(gConn, Sql(" FROM tblMstGp g LEFT JOIN tblMstGpMem m ON " + members) + whereFiltered(filter));
}

} // namespace vittaram
