#include "data/schema_upgrade.h"

#include "data/loan_amounts.h"
#include "data/schema.h"
#include "data/table_changes.h"
#include "data/transaction.h"

#include <map>
#include <mutex>

namespace vittaram {

namespace {

constexpr double indexRebuildVersion = 4.4;

QString withoutBrackets(QString name)
{
    return name.remove(u'[').remove(u']').trimmed();
}

/// `linked` holds the control tables that this workarea still sees. Dropping one only ends the link for this upgrade.
void applyChange(Database& gConn, const Row& change, QStringList& linked)
{
    const QString action = change.text("Action");
    const QString table = withoutBrackets(change.text("Table"));
    const QString field = withoutBrackets(change.text("Field"));

    if (action == "A") {
        addColumn(gConn, table, field, change.text("FieldSize"));
    } else if (action == "D") {
        if (!change.isNull("indexvalue"))
            dropIndex(gConn, table, withoutBrackets(change.text("indexvalue")));
        dropColumn(gConn, table, field);
    } else if (action == "E") {
        changeColumnType(gConn, table, field, change.text("FieldSize"));
    } else if (action == "X") {
        dropTable(gConn, table);
        linked.removeIf([&](const QString& name) { return name.compare(table, Qt::CaseInsensitive) == 0; });
    } else if (action == "Z" && !linked.contains(table, Qt::CaseInsensitive)) {
        copyControlTable(gConn, table);
    } else if (action == "Q") {
        createSavedQueries(gConn);
        repairLoanOrg(gConn);
    } else if (action == "F" && change.real("Version") == indexRebuildVersion) {
        RebuildIndexes(gConn);
    } else if (action == "U") {
        gConn.run("UPDATE tblMstGpMem SET Designation_Code = 4 WHERE Designation_Code = 0");
    }
}

bool isFaultOfTheChange(const DatabaseError& error)
{
    return error.kind() == DatabaseError::Kind::Other || error.kind() == DatabaseError::Kind::Constraint;
}

/// A database in memory made as a new workarea is but at the version given, with the control tables of `linked`
/// attached empty as "control", but for the changes given.
void makeWorkareaLinkedTo(Database& memory, double version, Database& linked, const std::vector<Row>& changes)
{
    createSchema(memory, DatabaseKind::Workarea);
    memory.run("UPDATE VersionData SET Version = ?", version);
    memory.runScript("ATTACH ':memory:' AS control");
    const auto tables = linked.all(
        "SELECT name, sql FROM control.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY rowid");
    for (const Row& table : tables) {
        // Only what follows the name: the name itself may be written in any of the engine's ways.
        const QString sql = table.text("sql");
        memory.runScript("CREATE TABLE control." + quotedName(table.text("name")) + ' ' + sql.mid(sql.indexOf(u'(')));
    }
    for (const Row& change : changes)
        memory.run(Sql("INSERT INTO control.VersionControl VALUES ") + Sql::list(change.values()));
}

} // namespace

double newWorkareaVersion()
{
    static const double version = [] {
        Database workarea(":memory:", {}, OpenMode::Create);
        createSchema(workarea, DatabaseKind::Workarea);
        return workarea.scalar<double>("SELECT Version FROM VersionData");
    }();
    return version;
}

const std::vector<SchemaEntry>& upgradedWorkareaSchema(Database& linked, double from, double version)
{
    if (version <= from || !linked.isAttached("control")
        || !linked.exists(
            "SELECT 1 FROM control.sqlite_master WHERE type = 'table' AND name = 'VersionControl' COLLATE NOCASE"))
        return workareaSchema();
    const std::vector<Row> changes =
        linked.all("SELECT * FROM control.VersionControl WHERE Version > ? AND Version <= ? ORDER BY Version, rowid",
                   from, version);
    if (changes.empty())
        return workareaSchema();

    // The same changes of the same control tables make the same schema, so each is made once.
    QString key = QString::number(from, 'g', 17) + u'\n';
    for (const QString& sql : linked.column<QString>(
             "SELECT sql FROM control.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY rowid"))
        key += sql + u'\n';
    for (const Row& change : changes) {
        for (const Value& value : change.values())
            key += QString::number(int(value.isNull())) + value.toText() + u'\t';
        key += u'\n';
    }
    static std::mutex guard;
    static std::map<QString, std::vector<SchemaEntry>> made;
    const std::scoped_lock lock(guard);
    if (const auto found = made.find(key); found != made.end())
        return found->second;

    Database memory(":memory:", {}, OpenMode::Create);
    makeWorkareaLinkedTo(memory, from, linked, changes);
    UpgradeSchema(memory, [](const QString&) {});
    return made.emplace(key, schemaOf(memory)).first->second;
}

void UpgradeSchema(Database& gConn, const Notice& notice)
{
    QStringList linked = linkedTables(gConn);
    if (gConn.columnsOf("VersionData").isEmpty() || !linked.contains("VersionControl", Qt::CaseInsensitive))
        return;
    if (!gConn.exists("SELECT 1 FROM VersionData"))
        gConn.insert("VersionData", {{"Version", firstVersion}});

    const std::vector<Row> changes = gConn.all(
        "SELECT * FROM VersionControl WHERE Version > (SELECT Version FROM VersionData) ORDER BY Version, rowid");
    if (changes.empty())
        return;
    notice("Do you want to update the version?");

    Transaction upgrade(gConn);
    for (const Row& change : changes) {
        try {
            Transaction step(gConn);
            applyChange(gConn, change, linked);
            step.commit();
        } catch (const DatabaseError& error) {
            if (!isFaultOfTheChange(error))
                throw;
        }
    }
    gConn.run("UPDATE VersionData SET Version = ?", changes.back()["Version"]);
    upgrade.commit();
}

void RebuildIndexes(Database& gConn)
{
    static const std::pair<QString, QStringList> indexes[] = {
        {"dtLoanGp", {"GroupCode", "LoanNo", "InstallmentNo"}},
        {"dtLoanGpTxn", {"GroupCode", "LoanNo", "MtgNo", "UID"}},
        {"dtMtg", {"GroupCode", "MtgNo", "UID"}},
        {"dtMtgDet", {"GroupCode", "Group_M_Code", "MtgNo", "UID"}},
        {"dtMtgDetLoan", {"GroupCode", "LoanNo", "UID"}},
        {"dtMtgDetLoanTxn", {"GroupCode", "Group_M_Code", "MtgNo", "Loan_Ref", "UID"}},
        {"Financial_Transactions", {"GroupCode", "MtgNo", "UID"}},
        {"Financial_Transactions_Oth", {"GroupCode", "MtgNo", "UID"}},
    };

    Transaction transaction(gConn);
    for (const auto& [table, columns] : indexes) {
        DropIndexes(gConn, table);
        CreateIndex(gConn, table, columns);
    }
    transaction.commit();
}

} // namespace vittaram
