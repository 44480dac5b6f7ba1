#include "data/table_changes.h"

#include "data/transaction.h"

#include <QRegularExpression>

namespace vittaram {

namespace {

struct Column {
    QString name;
    QString type;
    QString defaultValue;
    bool isKey = false;
};

using Columns = std::vector<Column>;

[[noreturn]] void refuse(const QString& reason)
{
    throw DatabaseError(DatabaseError::Kind::Other, "Database error: " + reason);
}

QString own(const QString& name)
{
    return "main." + quotedName(name);
}

Column columnOfType(const QString& name, const QString& typeText)
{
    static const std::pair<QString, QStringList> types[] = {
        {"TEXT", {"TEXT", "CHAR", "VARCHAR", "STRING", "MEMO", "LONGTEXT"}},
        {"INTEGER", {"INTEGER", "INT", "LONG", "SHORT", "SMALLINT", "BYTE"}},
        {"REAL", {"REAL", "DOUBLE", "SINGLE", "FLOAT", "NUMBER", "NUMERIC", "DECIMAL", "CURRENCY", "MONEY"}},
        {"DATE", {"DATE", "DATETIME"}},
        {"BOOLEAN", {"BOOLEAN", "YESNO", "BIT", "LOGICAL"}},
    };
    static const QRegularExpression form(R"(^\s*(\w+)\s*(?:\([\d, ]*\))?(?:\s*DEFAULT\s+(-?\d+(?:\.\d+)?|'[^']*'))?)",
                                         QRegularExpression::CaseInsensitiveOption);

    const QRegularExpressionMatch match = form.match(typeText);
    for (const auto& [type, spellings] : types) {
        if (spellings.contains(match.captured(1), Qt::CaseInsensitive))
            return {name, type, type == "BOOLEAN" && !match.hasCaptured(2) ? "0" : match.captured(2)};
    }
    refuse(QString("%1 is no column type.").arg(typeText));
}

QString definition(const Column& column)
{
    QString text = quotedName(column.name) + ' ' + column.type;
    if (column.isKey)
        text += column.type == "INTEGER" ? " PRIMARY KEY AUTOINCREMENT" : " PRIMARY KEY";
    if (column.type == "TEXT")
        text += " COLLATE NOCASE";
    if (!column.defaultValue.isEmpty())
        text += " DEFAULT " + column.defaultValue;
    return text;
}

Columns readColumns(Database& gConn, const QString& table, const QString& schema = "main")
{
    Columns columns;
    for (const Row& row : gConn.describe("table_info", table, schema))
        columns.push_back({row.text("name"), row.text("type"), row.text("dflt_value"), row.flag("pk")});
    if (columns.empty())
        refuse(QString("there is no table %1.").arg(table));
    return columns;
}

Columns::iterator findColumn(Columns& columns, const QString& name)
{
    const auto found = std::ranges::find_if(
        columns, [&](const Column& column) { return column.name.compare(name, Qt::CaseInsensitive) == 0; });
    if (found == columns.end())
        refuse(QString("there is no column %1.").arg(name));
    return found;
}

void copyTable(Database& gConn, const QString& source, const QString& target, const Columns& columns)
{
    QStringList definitions;
    QStringList names;
    for (const Column& column : columns) {
        definitions += definition(column);
        names += quotedName(column.name);
    }
    gConn.run("CREATE TABLE " + target + " (" + definitions.join(", ") + ")");
    gConn.run("INSERT INTO " + target + " SELECT " + names.join(", ") + " FROM " + source + " ORDER BY rowid");
}

/// SQLite cannot drop or alter a column, so the rows move to a new table, which takes the old one's place.
void rebuildTable(Database& gConn, const QString& table, const Columns& columns)
{
    Transaction transaction(gConn);
    const auto companions =
        gConn.column<QString>("SELECT sql FROM main.sqlite_master WHERE type IN ('index', 'trigger') "
                              "AND tbl_name = ? COLLATE NOCASE AND sql IS NOT NULL",
                              table);
    const QString successor = own(table + "_rebuilt");
    copyTable(gConn, own(table), successor, columns);
    dropTable(gConn, table);
    // Newer versions would refuse the renaming, since the saved queries lack their table for a moment.
    gConn.runScript("PRAGMA legacy_alter_table = ON");
    gConn.run("ALTER TABLE " + successor + " RENAME TO " + quotedName(table));
    for (const QString& statement : companions)
        gConn.runScript(statement);
    transaction.commit();
}

} // namespace

void addColumn(Database& gConn, const QString& table, const QString& column, const QString& type)
{
    gConn.run("ALTER TABLE " + own(table) + " ADD " + definition(columnOfType(column, type)));
}

void dropColumn(Database& gConn, const QString& table, const QString& column)
{
    Columns columns = readColumns(gConn, table);
    for (const Row& index : gConn.describe("index_list", table)) {
        for (const Row& covered : gConn.describe("index_info", index.text("name"))) {
            if (covered.text("name").compare(column, Qt::CaseInsensitive) == 0)
                refuse(QString("%1 is part of an index.").arg(column));
        }
    }
    columns.erase(findColumn(columns, column));
    rebuildTable(gConn, table, columns);
}

void changeColumnType(Database& gConn, const QString& table, const QString& column, const QString& type)
{
    Columns columns = readColumns(gConn, table);
    Column& changed = *findColumn(columns, column);
    const Column wanted = columnOfType(column, type);
    changed.type = wanted.type;
    if (!wanted.defaultValue.isEmpty())
        changed.defaultValue = wanted.defaultValue;
    rebuildTable(gConn, table, columns);
}

void dropTable(Database& gConn, const QString& table)
{
    gConn.run("DROP TABLE IF EXISTS " + own(table));
}

void copyControlTable(Database& gConn, const QString& table)
{
    Transaction transaction(gConn);
    copyTable(gConn, "control." + quotedName(table), own(table), readColumns(gConn, table, "control"));
    transaction.commit();
}

void dropIndex(Database& gConn, const QString& table, const QString& index)
{
    const QStringList spellings{index, table + '_' + index};
    for (const Row& row : gConn.describe("index_list", table)) {
        if (spellings.contains(row.text("name"), Qt::CaseInsensitive))
            gConn.run("DROP INDEX " + own(row.text("name")));
    }
}

void DropIndexes(Database& gConn, const QString& table)
{
    for (const Row& index : gConn.describe("index_list", table)) {
        if (!index.flag("unique") && !index.text("name").startsWith(table + "_by_", Qt::CaseInsensitive))
            gConn.run("DROP INDEX " + own(index.text("name")));
    }
}

void CreateIndex(Database& gConn, const QString& table, const QStringList& columns)
{
    QStringList names;
    std::ranges::transform(columns, std::back_inserter(names), quotedName);
    gConn.run(QString("CREATE INDEX %1 ON %2 (%3)").arg(own(table + "_IDX_i1"), quotedName(table), names.join(", ")));
}

} // namespace vittaram
