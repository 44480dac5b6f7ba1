#include "data/schema.h"

#include "core/files.h"
#include "data/transaction.h"

namespace vittaram {

namespace {

QStringList scriptsOf(DatabaseKind kind)
{
    switch (kind) {
    case DatabaseKind::Control:
        return {"schema/control", "rows/control"};
    case DatabaseKind::Workarea:
        return {"schema/version", "schema/settings", "schema/places",   "schema/lookups",
                "schema/groups",  "schema/meetings", "schema/journals", "schema/households",
                "rows/settings",  "rows/lookups",    "rows/accounts"};
    case DatabaseKind::Export:
        return {"schema/version", "schema/meetings", "schema/export"};
    }
    return {};
}

QString script(const QString& name)
{
    return QString::fromUtf8(readFile(":/data/" + name + ".sql"));
}

} // namespace

void createSchema(Database& database, DatabaseKind kind)
{
    Transaction transaction(database);
    for (const QString& name : scriptsOf(kind))
        database.runScript(script(name));
    transaction.commit();
}

std::vector<SchemaEntry> schemaOf(Database& database)
{
    return database.collect(
        [](const Row& entry) {
            return SchemaEntry{.type = entry.text("type"),
                               .name = entry.text("name"),
                               .sql = entry.text("sql"),
                               .table = entry.text("tbl_name")};
        },
        "SELECT type, name, sql, tbl_name FROM main.sqlite_master ORDER BY rowid");
}

const std::vector<SchemaEntry>& workareaSchema()
{
    // Read from what the schema's scripts make, so that they stay the one place where a table or a trigger is written.
    static const std::vector<SchemaEntry> made = [] {
        Database workarea(":memory:", {}, OpenMode::Create);
        for (const QString& name : scriptsOf(DatabaseKind::Workarea)) {
            if (name.startsWith("schema/"))
                workarea.runScript(script(name));
        }
        return schemaOf(workarea);
    }();
    return made;
}

void createSavedQueries(Database& gConn)
{
    gConn.runScript(script("schema/saved_queries"));
}

void LinkControlTables(Database& gConn, const QString& controlPath, const QString& password)
{
    if (!gConn.isAttached("control"))
        gConn.attach(controlPath, "control", password);

    const auto hiding = gConn.column<QString>(
        Sql("SELECT name FROM main.sqlite_master WHERE type = 'table' AND name COLLATE NOCASE IN ")
        + Sql::list(linkedTables(gConn)));
    for (const QString& table : hiding)
        gConn.runScript("DROP TABLE main." + quotedName(table));
}

QStringList linkedTables(Database& gConn)
{
    if (!gConn.isAttached("control"))
        return {};
    // Each workarea keeps its own TblMstMtgLoanTxn.
    const auto names = gConn.column<QString>("SELECT name FROM control.sqlite_master WHERE type IN ('table', 'view') "
                                             "AND name NOT LIKE 'sqlite%' AND name <> 'TblMstMtgLoanTxn'");
    return {names.begin(), names.end()};
}

} // namespace vittaram
