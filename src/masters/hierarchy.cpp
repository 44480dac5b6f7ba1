#include "masters/hierarchy.h"

#include "areas/area_filter.h"
#include "core/numbers.h"
#include "data/transaction.h"

namespace vittaram {

namespace {

std::vector<AreaTable> tablesOf(AreaLevel level)
{
    if (level == AreaLevel::Panchayat)
        return {areaTable(level, FourthLevel::Panchayat), areaTable(level, FourthLevel::Cluster)};
    return {areaTable(level)};
}

Fields parentKey(AreaLevel level, const AreaPath& codes)
{
    Fields key;
    for (const AreaLevel above : areaLevels) {
        if (above < level)
            key.push_back({areaColumn(above), codes[above]});
    }
    return key;
}

Fields keyOf(const AreaRecord& area, const AreaTable& table)
{
    Fields key = parentKey(area.level, area.codes);
    key.push_back({table.codeColumn, area.code()});
    return key;
}

} // namespace

AreaLevel levelAbove(AreaLevel level)
{
    return areaLevels.at(static_cast<size_t>(level) - 1);
}

std::vector<Row> browseAreas(Context& context, AreaLevel level, const AreaPath& parents)
{
    const AreaTable table = areaTable(level);
    const QString ownCode = context.userScope()[level];
    // Older files hold the text NULL for a village without a contact number.
    const QString details = level != AreaLevel::Village
                                ? ""
                                : ", Cencus, ContactPerson, nullif(ContactNumber, 'NULL') AS ContactNumber, "
                                  "HH_Number, HH_Poor_Number, HH_BPL, PanchayatCode";

    Sql sql = QString("SELECT %1, %2%3 FROM %4 WHERE ").arg(table.codeColumn, table.nameColumn, details, table.name);
    if (level != AreaLevel::State)
        sql += allEqual(parentKey(level, parents));
    else
        sql += ownCode.isEmpty() ? "StateCode IN " + Sql::list(context.gClientStates) : Sql("1");
    if (!ownCode.isEmpty())
        sql += Sql(QString(" AND %1 = ?").arg(table.codeColumn), ownCode);
    return context.gConn.all(sql + (level == AreaLevel::State ? " ORDER BY StateName" : " ORDER BY rowid"));
}

Choices hamletsOf(Database& gConn, const AreaPath& village)
{
    return gConn.choices("SELECT HamletCode, HamletName FROM tblMst6Hamlet WHERE " + allEqual(areaFields(village))
                         + " ORDER BY rowid");
}

std::optional<Row> findVillage(Database& gConn, const AreaPath& village)
{
    const Fields key = keyOf({AreaLevel::Village, village}, areaTable(AreaLevel::Village));
    return gConn.first("SELECT nullif(ContactNumber, 'NULL') AS ContactNumber, * FROM tblMst5Village WHERE "
                       + allEqual(key));
}

bool isAreaCodeTaken(Database& gConn, const AreaRecord& area)
{
    const Fields parents = area.level == AreaLevel::Village ? Fields() : parentKey(area.level, area.codes);
    return std::ranges::any_of(tablesOf(area.level), [&](const AreaTable& table) {
        Sql sql(QString("SELECT 1 FROM %1 WHERE ltrim(%2, '0') = ltrim(?, '0')").arg(table.name, table.codeColumn),
                area.code());
        if (!parents.empty())
            sql += " AND " + allEqual(parents);
        return gConn.exists(sql);
    });
}

bool isStateNameTaken(Database& gConn, const QString& name)
{
    return gConn.exists("SELECT 1 FROM tblMst1State WHERE StateName = ?", name);
}

void insertArea(Database& gConn, const AreaRecord& area, const Fields& details)
{
    Transaction transaction(gConn);
    for (const AreaTable& table : tablesOf(area.level)) {
        Fields row = keyOf(area, table);
        row.push_back({table.nameColumn, area.name()});
        row.insert(row.end(), details.begin(), details.end());
        gConn.insert(table.name, row);
    }
    transaction.commit();
}

bool updateArea(Database& gConn, const AreaRecord& area, const Fields& details)
{
    Transaction transaction(gConn);
    int found = 0;
    for (const AreaTable& table : tablesOf(area.level)) {
        Fields changes = details;
        changes.push_back({table.nameColumn, area.name()});
        found += gConn.update(table.name, changes, keyOf(area, table));
    }
    transaction.commit();
    return found > 0;
}

std::optional<Refusal> refuseAreaDeletion(Context& context, const AreaRecord& area)
{
    const AreaPath& codes = area.codes;
    if (area.level == AreaLevel::Village) {
        // A group of a moved or imported village may carry another panchayat code than the village itself.
        if (context.gConn.exists("SELECT 1 FROM tblMstGp WHERE " + allEqual(parentKey(AreaLevel::Panchayat, codes))
                                 + Sql(" AND VillageCode = ?", codes.village)))
            return Refusal{"Group data exists for this village", "Delete Village"};
    } else if (context.gConn.exists("SELECT 1 FROM tblMst5Village WHERE " + allEqual(parentKey(area.level, codes))
                                    + Sql(" AND ? IN (PanchayatCode, ClusterCode)", codes.panchayat))) {
        return Refusal{"Village data exists for this cluster", "Delete Cluster"};
    }
    return std::nullopt;
}

void deleteArea(Database& gConn, const AreaRecord& area)
{
    Transaction transaction(gConn);
    for (const AreaTable& table : tablesOf(area.level))
        gConn.run(QString("DELETE FROM %1 WHERE ").arg(table.name) + allEqual(keyOf(area, table)));
    transaction.commit();
}

Value villageCount(const QString& column, const QString& typed, bool newVillage)
{
    static const QStringList chiefCounts{"HH_Number", "HH_Poor_Number", "HH_BPL"};
    if (newVillage && chiefCounts.contains(column))
        return roundHalfEven(leadingNumber(typed));
    return typed.isEmpty() ? Value() : Value(leadingNumber(typed));
}

} // namespace vittaram
