#include "exchange/export_file_checks.h"

#include "exchange/meeting_dates.h"
#include "exchange/tables.h"

namespace vittaram {

namespace {

constexpr Reference meeting(const char* table)
{
    return {table, "MtgNo", "meeting", "dtMtg", "MtgNo"};
}

constexpr Reference member(const char* table)
{
    return {table, "Group_M_Code", "member", "tblMstGpMem", "Group_M_Code"};
}

const Reference references[] = {
    meeting("dtLoanGp"),       {"dtLoanGpTxn", "LoanNo", "loan", "dtLoanGp", "LoanNo"},
    meeting("dtLoanGpTxn"),    meeting("dtMtgDet"),
    member("dtMtgDet"),        meeting("dtMtgDetLoan"),
    member("dtMtgDetLoan"),    meeting("dtMtgDetLoanTxn"),
    member("dtMtgDetLoanTxn"), {"dtMtgDetLoanTxn", "Loan_Ref", "loan", "dtMtgDetLoan", "LoanNo"},
};

/// A level of the hierarchy: its table, and the columns of a group and of the table that must agree, those of the
/// levels above it included.
struct AreaRule {
    const char* table;
    std::vector<std::pair<const char*, const char*>> codes;
};

/// The levels from the state down, each held where one of its rules holds. The fourth level is the panchayat, by which
/// Group Entry lists a village's groups and in which the online system's areas arrive, or the cluster, by which the
/// choice of the file's area goes; the administrative screen adds both.
const std::vector<std::vector<AreaRule>>& areaRules()
{
    using Codes = std::vector<std::pair<const char*, const char*>>;
    const Codes block{{"StateCode", "StateCode"}, {"DistrictCode", "DistrictCode"}, {"BlockCode", "BlockCode"}};
    const auto below = [&block](std::initializer_list<std::pair<const char*, const char*>> codes) {
        Codes path = block;
        path.insert(path.end(), codes);
        return path;
    };
    static const std::vector<std::vector<AreaRule>> rules{
        {{"tblMst1State", {{"StateCode", "StateCode"}}}},
        {{"tblMst2District", {{"StateCode", "StateCode"}, {"DistrictCode", "DistCode"}}}},
        {{"tblMst3Block", block}},
        {{"tblMst4Panchayat", below({{"PanchayatCode", "PanchayatCode"}})},
         {"tblMst4Cluster", below({{"ClusterCode", "ClusterCode"}})}},
        {{"tblMst5Village", below({{"PanchayatCode", "PanchayatCode"}, {"VillageCode", "VillCode"}})},
         {"tblMst5Village", below({{"ClusterCode", "ClusterCode"}, {"VillageCode", "VillCode"}})}},
    };
    return rules;
}

/// Holds where the hierarchy table of the schema has the level of the group, so called in the SQL, its codes compared
/// as numbers.
Sql holds(Database& gConn, const QString& schema, const AreaRule& level, const QString& group)
{
    if (!hasSourceTable(gConn, level.table, schema))
        return "0";
    QStringList same;
    for (const auto& [own, held] : level.codes)
        same += QString("CAST(a.%1 AS INTEGER) = CAST(%2.%3 AS INTEGER)").arg(held, group, own);
    return Sql(QString("EXISTS (SELECT 1 FROM %1.%2 a WHERE %3)").arg(schema, level.table, same.join(" AND ")));
}

/// The workarea keeps its areas in the control database.
Sql known(Database& gConn, const std::vector<AreaRule>& level, const QString& group)
{
    Sql any = "(0";
    for (const AreaRule& rule : level) {
        const bool inControl = !hasSourceTable(gConn, rule.table, "main") && gConn.isAttached("control");
        any += " OR " + holds(gConn, inControl ? "control" : "main", rule, group);
    }
    return any + ")";
}

} // namespace

std::span<const Reference> fileReferences()
{
    return references;
}

QString namesWhatIsNotHeld(const Reference& reference, const QString& row, const QString& group)
{
    // 0 stands for no member and no loan; every row belongs to a meeting.
    const QString named = row + '.' + reference.column;
    const QString none = QString(reference.column) == "MtgNo" ? "" : " AND " + named + " <> 0";
    return QString("(%1 NOTNULL%2 AND NOT EXISTS (SELECT 1 FROM main.%3 r WHERE r.GroupCode = %4 AND r.%5 = %1))")
        .arg(named, none, reference.heldIn, group, reference.heldAs);
}

Sql isOfKnownArea(Database& gConn, const QString& group)
{
    return known(gConn, areaRules().back(), group);
}

QString unknownAreaOf(Database& gConn, const QString& table, const Value& row)
{
    const QString ofGroup = "FROM " + table + " g WHERE g._rowid_ = ?";
    const Row group = *gConn.first("SELECT * " + ofGroup, row);
    // The highest level that is unknown is the one to name, by the first of its codes that the group has.
    for (const std::vector<AreaRule>& level : areaRules()) {
        if (!gConn.exists("SELECT 1 " + ofGroup + " AND " + known(gConn, level, "g"), row)) {
            const auto named = std::ranges::find_if(
                level, [&](const AreaRule& rule) { return !group.text(rule.codes.back().first).isEmpty(); });
            const QString column = (named == level.end() ? level.front() : *named).codes.back().first;
            return column + ' ' + group.text(column);
        }
    }
    return {};
}

void refuseGroupsOfNoKnownArea(Database& gConn)
{
    // Only the workarea's own areas count: the import copies none of the file's, so a group of an area that the file
    // alone holds would sit where no screen of the workarea finds it.
    const std::optional<Row> group =
        gConn.first("SELECT g.Group_Name, g._rowid_ AS FileRow FROM source.tblMstGp g WHERE g.GroupCode IN (SELECT "
                    "FileCode FROM imported_groups) AND NOT "
                    + isOfKnownArea(gConn, "g") + " ORDER BY g._rowid_ LIMIT 1");
    if (!group)
        return;
    throw Error(QString("The file's table tblMstGp holds in row %1 the group %2 of %3, which the workarea does not "
                        "hold, so nothing was imported. Please add the area under Masters > Administrative, and "
                        "import again.")
                    .arg(group->text("FileRow"), group->text("Group_Name"),
                         unknownAreaOf(gConn, "source.tblMstGp", (*group)["FileRow"])));
}

namespace {

/// The table is read once for every refusal; only the row that is refused is looked at again.
void refuseRowsOf(Database& gConn, const QString& table, const QStringList& keys, const MergeRule* rule, QDate today)
{
    std::vector<const Reference*> made;
    QStringList missing;
    for (const Reference& reference : references) {
        if (!rule || table.compare(reference.table, Qt::CaseInsensitive) != 0)
            continue;
        made.push_back(&reference);
        missing += namesWhatIsNotHeld(reference, "s", "i.OwnCode");
    }
    const QStringList dated = rule ? copiedMeetingDateColumns(gConn, *rule) : QStringList();
    const QString ofNoGroup = "(s.GroupCode ISNULL OR s.GroupCode NOT IN (SELECT GroupCode FROM source.tblMstGp WHERE "
                              "GroupCode NOTNULL))";
    const QString naming = made.empty() ? "0" : "(i.FileCode NOTNULL AND (" + missing.join(" OR ") + "))";
    // A date is looked at before the rule's filter, which it leaves out for nearly every row.
    const Sql after = dated.isEmpty() ? Sql("0") : "(" + datedAfter("s", dated, today) + " AND (" + rule->filter + "))";
    const QString source = "FROM source." + quotedName(table) + " s";
    const QString rows =
        made.empty() ? source + " WHERE " : source + " LEFT JOIN imported_groups i ON i.FileCode = s.GroupCode WHERE ";
    QString selected = "s._rowid_ AS FileRow, s.GroupCode, " + ofNoGroup + " AS OfNoGroup, " + naming + " AS Naming";
    for (const QString& key : keys)
        selected += ", s." + quotedName(key);
    // A row of no group is named first, then one that names what is not held, then a date, each the first by row.
    const std::optional<Row> row = gConn.first("SELECT " + selected + ' ' + rows + ofNoGroup + " OR " + naming + " OR "
                                               + after + " ORDER BY OfNoGroup DESC, Naming DESC, s._rowid_ LIMIT 1");
    if (!row)
        return;
    if (row->flag("OfNoGroup")) {
        constexpr size_t firstKey = 4;
        QStringList key;
        for (qsizetype k = 0; k < keys.size(); ++k)
            key += keys[k] + ' ' + row->values()[firstKey + static_cast<size_t>(k)].toText();
        const Value group = (*row)["GroupCode"];
        throw Error(QString("The file's table %1 holds %2 of %3, so nothing was imported.")
                        .arg(table, key.join(", "),
                             group.isNull() ? "no group"
                                            : "group " + group.toText() + ", which its table tblMstGp does not hold"));
    }
    if (!row->flag("Naming"))
        refuseMeetingAfter(gConn, *rule, (*row)["FileRow"], today);
    for (size_t at = 0; at < made.size(); ++at) {
        const Reference& reference = *made[at];
        const std::optional<Row> named = gConn.first(QString("SELECT s.%1 AS Named ").arg(reference.column) + rows
                                                         + "s._rowid_ = ? AND " + missing[static_cast<qsizetype>(at)],
                                                     (*row)["FileRow"]);
        if (!named)
            continue;
        throw Error(QString("The file's table %1 holds in row %2 %3 %4 of group %5, which neither the file's table %6 "
                            "nor the workarea holds, so nothing was imported.")
                        .arg(reference.table, row->text("FileRow"), reference.named, named->text("Named"),
                             row->text("GroupCode"), reference.heldIn));
    }
}

} // namespace

void refuseRowsOfNoGroup(Database& gConn, const QString& table, const QStringList& keys)
{
    refuseRowsOf(gConn, table, keys, nullptr, {});
}

void refuseRowsThatNoEntryMakes(Database& gConn, const MergeRule& rule, const QStringList& keys, QDate today)
{
    refuseRowsOf(gConn, rule.source, keys, &rule, today);
}

} // namespace vittaram
