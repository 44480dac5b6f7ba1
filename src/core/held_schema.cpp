#include "core/held_schema.h"

#include <QRegularExpression>

namespace vittaram {

namespace {

bool isVirtual(const SchemaEntry& entry)
{
    return entry.type == "table" && entry.sql.startsWith("CREATE VIRTUAL TABLE", Qt::CaseInsensitive);
}

/// A virtual table keeps its rows in tables named after it.
bool isKeptFor(const SchemaEntry& table, const SchemaEntry& virtualTable)
{
    return isVirtual(virtualTable) && !isVirtual(table) && table.type == "table"
           && table.name.startsWith(virtualTable.name + '_', Qt::CaseInsensitive);
}

QString moduleOf(const SchemaEntry& virtualTable)
{
    static const QRegularExpression module(R"(\busing\s+("?)(\w+)\1)", QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch found = module.match(virtualTable.sql);
    return found.hasMatch() ? " (" + found.captured(2) + ')' : QString();
}

} // namespace

QStringList heldBeyondTables(const std::vector<SchemaEntry>& schema, Triggers triggers)
{
    QStringList held;
    for (const SchemaEntry& entry : schema) {
        if (isVirtual(entry)) {
            QStringList kept;
            for (const SchemaEntry& table : schema) {
                if (isKeptFor(table, entry))
                    kept += table.name;
            }
            held += "the virtual table " + entry.name + moduleOf(entry)
                    + (kept.isEmpty() ? QString() : " with its tables " + kept.join(", "));
        } else if (entry.type != "table" && entry.type != "index"
                   && !(entry.type == "trigger" && triggers == Triggers::Kept)) {
            held += "the " + entry.type + ' ' + entry.name;
        }
    }
    return held;
}

QStringList plainTables(const std::vector<SchemaEntry>& schema)
{
    QStringList tables;
    for (const SchemaEntry& entry : schema) {
        const bool isKept =
            std::ranges::any_of(schema, [&](const SchemaEntry& other) { return isKeptFor(entry, other); });
        if (entry.type == "table" && !isVirtual(entry) && !isKept
            && !entry.name.startsWith("sqlite_", Qt::CaseInsensitive))
            tables += entry.name;
    }
    return tables;
}

QString heldBeyondTablesRefusal(const QStringList& held)
{
    return "holds more than tables, so nothing was read from it: " + held.join("; ") + '.';
}

} // namespace vittaram
