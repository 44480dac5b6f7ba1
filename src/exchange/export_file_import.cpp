#include "exchange/export_file_import.h"

#include "areas/area_filter.h"
#include "core/numbers.h"
#include "exchange/export_file_checks.h"
#include "exchange/meeting_dates.h"
#include "exchange/tables.h"

namespace vittaram {

namespace {

struct GroupTable {
    QString name;
    /// What identifies a row within its group.
    QStringList keys;
    QStringList skipped;
    /// Whether the program's export writes the table, with every column of the workarea's table. The office that sends
    /// the file adds the others with what it has.
    bool exported = true;
};

const GroupTable groupTable{"tblMstGp", {}, {"GroupCodeOffline"}};
const GroupTable memberTable{"tblMstGpMem", {"Group_M_Code"}};
const GroupTable otherGroupTables[] = {
    {"tblGpFundingAgency", {"FundingAgency", "Date"}, {}, false},
    {"tblSHGGrading", {"GradingYear", "GradingMonth"}, {"UID"}, false},
    {"tblTimeSeries", {"Date"}, {}, false},
    {"dtMtg", {"MtgNo"}},
    {"dtLoanGp", {"LoanNo", "InstallmentNo"}},
    {"dtLoanGpTxn", {"LoanNo", "MtgNo"}},
    {"dtMtgDet", {"MtgNo", "Group_M_Code"}},
    {"dtMtgDetLoan", {"LoanNo"}},
    {"dtMtgDetLoanTxn", {"MtgNo", "Group_M_Code", "Loan_Ref"}},
};

/// "DistrictCode is 5 and BlockCode is 12", for the levels from the district down to the deepest.
Sql sameNumbers(const AreaPath& codes, AreaLevel deepest)
{
    Sql condition = "1";
    for (const AreaLevel level : areaLevels) {
        if (level > AreaLevel::State && level <= deepest)
            condition += " AND " + sameNumber(areaColumn(level, FourthLevel::Cluster), codes[level]);
    }
    return condition;
}

struct KeyedGroup {
    int code;
    QString name;
};

using GroupsByKey = QHash<QString, std::vector<KeyedGroup>>;

/// Fills imported_groups with the workarea's code for each of the file's groups: the found one, or the next free one.
/// Rows of one code are one group here; whether they agree is for the copy of the groups to say, once their values are
/// as the workarea would store them.
void matchGroups(Database& gConn, const ExportedArea& area, SourceRefusals& refusals)
{
    GroupsByKey own;
    for (const Row& group :
         gConn.query("SELECT GroupCode, StateCode, DistrictCode, BlockCode, ClusterCode, VillageCode, "
                     "Group_Name FROM main.tblMstGp ORDER BY GroupCode"))
        own[GroupCodeOffline(group).toCaseFolded()].push_back({group.integer("GroupCode"), group.text("Group_Name")});

    const Sql inArea = "GroupCode NOTNULL AND " + sameNumbers(area.codes, area.deepest());
    // A code that is no whole number is named, and its row left out.
    convertSourceValues(gConn, groupTable.name, {{"GroupCode", ColumnKind::Counter}}, inArea, refusals);
    const std::vector<Row> offered = gConn.all(
        "SELECT GroupCode, GroupCodeOffline, Group_Name FROM source.tblMstGp WHERE _rowid_ IN (SELECT min(_rowid_) FROM "
        "source.tblMstGp WHERE "
        + inArea + " GROUP BY +GroupCode) ORDER BY _rowid_");
    const auto keyOf = [](const Row& group) { return group.text("GroupCodeOffline").toCaseFolded(); };
    QHash<QString, int> timesOffered;
    for (const Row& group : offered)
        ++timesOffered[keyOf(group)];

    gConn.run("CREATE TEMP TABLE imported_groups (FileCode INTEGER PRIMARY KEY, OwnCode INTEGER)");
    int highestCode = gConn.scalar<int>("SELECT ifnull(max(GroupCode), 0) FROM main.tblMstGp");
    for (const Row& group : offered) {
        std::vector<KeyedGroup>& candidates = own[keyOf(group)];
        const bool keyIsShared = candidates.size() > 1 || timesOffered[keyOf(group)] > 1;
        const auto found = std::ranges::find_if(candidates, [&](const KeyedGroup& candidate) {
            return !keyIsShared || candidate.name.compare(group.text("Group_Name"), Qt::CaseInsensitive) == 0;
        });
        const bool isNew = found == candidates.end();
        gConn.insert("imported_groups",
                     {{"FileCode", group["GroupCode"]},
                      {"OwnCode", isNew ? highestCode = following(highestCode, "group") : found->code}});
        // The books of two groups never go into one, even when their whole names agree.
        if (!isNew)
            candidates.erase(found);
    }
}

/// The columns that an upgrade of the workarea gave the table after the version of the one that wrote the file, so that
/// its export could not write them. The rows added from the file have them as the upgrade gave them to older rows.
QStringList addedSinceTheFile(Database& gConn, const QString& table)
{
    if (gConn.columnsOf("VersionControl", "control").isEmpty())
        return {};
    // As for a workarea, a file without a version row is of the first version.
    const double version =
        hasSourceTable(gConn, "VersionData")
            ? gConn.scalar<double>("SELECT ifnull(max(Version + 0), 1) FROM source.VersionData WHERE Version <> ''")
            : 1;
    const auto bare = [](const char* column) {
        return QString(R"(trim(replace(replace("%1", '[', ''), ']', '')))").arg(column);
    };
    const auto added =
        gConn.column<QString>("SELECT " + bare("Field") + " FROM control.VersionControl WHERE Action = 'A' AND "
                                  + bare("Table") + " = ? COLLATE NOCASE AND Version > ?",
                              table, version);
    return {added.begin(), added.end()};
}

/// Where the file lacks a column of figures that its export wrote, an added row would have them 0, so the file is
/// refused.
void requireFigures(Database& gConn, const GroupTable& table)
{
    QStringList figures;
    for (const Row& column : gConn.describe("table_info", table.name, "main")) {
        const ColumnKind kind = columnKind(column.text("name"), column.text("type"));
        const bool isFigure = kind == ColumnKind::Amount || kind == ColumnKind::Number || kind == ColumnKind::Counter
                              || kind == ColumnKind::LongNumber;
        if (isFigure && !column.flag("pk"))
            figures += column.text("name");
    }
    const QStringList neverExported = table.name == memberTable.name ? localMemberColumns() : QStringList();
    requireSourceColumns(gConn, table.name,
                         without(figures, table.skipped + neverExported + addedSinceTheFile(gConn, table.name)));
}

void ImportGroupTables(Database& gConn, const GroupTable& table, ImportMode mode, QDate today, SourceRefusals& refusals)
{
    if (table.exported)
        requireFigures(gConn, table);
    if (table.name != groupTable.name)
        requireSourceColumns(gConn, table.name, QStringList("GroupCode") + table.keys);
    const MergeRule rule{
        .source = table.name,
        .target = table.name,
        .keys = QStringList("GroupCode") + table.keys,
        .skipped = table.skipped,
        .computed = {{"GroupCode", "(SELECT OwnCode FROM imported_groups WHERE FileCode = s.GroupCode)"}},
        .filter = "s.GroupCode IN (SELECT FileCode FROM imported_groups)",
        .repeats = RepeatedKeys::Agreeing};
    if (table.name == groupTable.name) {
        mergeTable(gConn, rule, mode, refusals);
        refuseMeetingsAfter(gConn, rule, today);
    } else {
        // A row of no group is named before what the copy of the groups' rows finds: it is looked for apart only where
        // the copy finds something, and otherwise with what the rows name.
        SourceRefusals copying;
        try {
            mergeTable(gConn, rule, mode, copying);
        } catch (...) {
            refuseRowsOfNoGroup(gConn, table.name, table.keys);
            refusals.add(copying);
            throw;
        }
        if (!copying.isEmpty())
            refuseRowsOfNoGroup(gConn, table.name, table.keys);
        refusals.add(copying);
        refuseRowsThatNoEntryMakes(gConn, rule, table.keys, today);
    }
}

} // namespace

AreaLevel ExportedArea::deepest() const
{
    return level == "D" ? AreaLevel::District : level == "B" ? AreaLevel::Block : AreaLevel::Panchayat;
}

ExportFileInfo inspectExportFile(SourceFile& file)
{
    constexpr size_t contentColumn = 4;

    ExportFileInfo info;
    file.require("tblExportInfo");
    const std::vector<Row> contents = file.database().all("SELECT * FROM tblExportInfo");
    if (contents.empty())
        return info;
    for (const Row& row : contents) {
        if (row.values().size() <= contentColumn)
            throw Error("The file's table tblExportInfo does not say what was exported.");
        const QString content = row.values()[contentColumn].toText();
        info.groups = info.groups || content == "Group";
        info.meetings = info.meetings || content == "GroupMeeting";
    }

    file.require("tblVillageExportInfo");
    if (const std::optional<Row> row = file.database().first("SELECT * FROM tblVillageExportInfo ORDER BY _rowid_")) {
        info.area = {row->text("ExportLevel"),
                     {{}, row->text("districtcode"), row->text("blockcode"), row->text("clustercode")}};
    }
    return info;
}

Choices areasByNumber(Database& gConn, AreaLevel level, const AreaPath& parents)
{
    const AreaTable table = areaTable(level, FourthLevel::Cluster);
    const auto parent = static_cast<AreaLevel>(static_cast<int>(level) - 1);
    return gConn.choices(
        Sql(QString("SELECT %1, %2 FROM %3 WHERE ").arg(table.codeColumn, table.nameColumn, table.name))
        + sameNumbers(parents, parent) + QString(" ORDER BY %1 + 0").arg(table.codeColumn));
}

QString GroupCodeOffline(const Row& group)
{
    const auto padded = [&](const char* column, int width) { return group.text(column).rightJustified(width, u'0'); };
    return group.text("StateCode") + padded("DistrictCode", 2) + padded("BlockCode", 3) + padded("ClusterCode", 3)
           + padded("VillageCode", 5) + group.text("Group_Name").left(15);
}

void importExportFile(Database& gConn, SourceFile& file, const ExportedArea& area, ImportMode groupsAndMembers,
                      ImportMode otherTables, QDate today)
{
    importInOneTransaction(gConn, file, [&](SourceRefusals& refusals) {
        matchGroups(gConn, area, refusals);
        refuseGroupsOfNoKnownArea(gConn);
        ImportGroupTables(gConn, groupTable, groupsAndMembers, today, refusals);
        ImportGroupTables(gConn, memberTable, groupsAndMembers, today, refusals);
        for (const GroupTable& table : otherGroupTables)
            ImportGroupTables(gConn, table, otherTables, today, refusals);
        gConn.run("DROP TABLE temp.imported_groups");
    });
}

} // namespace vittaram
