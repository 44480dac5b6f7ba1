#include "core/held_schema.h"
#include "support/printers.h"

namespace vittaram {

/// The engine reads a generated column where the text of a table says so, and only there; the other words of the
/// check may name a column, a type, a constraint or a default.
TEST(HeldSchema, ATableIsReadAsTheEngineReadsItsColumns)
{
    const std::pair<const char*, const char*> tables[] = {
        {"CREATE TABLE t (Generated INTEGER, \"As\", Always VIEW TRIGGER, Stored DEFAULT generated, Virtual "
         "CONSTRAINT generated NOT NULL, CONSTRAINT always UNIQUE (Generated), CHECK (CAST(Stored AS TEXT) <> ''))",
         ""},
        {"CREATE TABLE generated (x DEFAULT -1, y COLLATE NOCASE REFERENCES generated (x) MATCH generated)", ""},
        // After a column's name, the engine reads these as the words of its type.
        {"CREATE TABLE t (x generated, y VARCHAR Generated Always, z Match)", ""},
        {"CREATE TABLE t (Generated AS (1))", "the generated column Generated of the table t"},
        {"CREATE TABLE t (x DEFAULT 'as', y INTEGER CONSTRAINT generated GENERATED ALWAYS AS (x) STORED)",
         "the generated column y of the table t"},
        {"CREATE TABLE t (x, y REFERENCES t ON DELETE SET DEFAULT AS (x * 2))",
         "the generated column y of the table t"},
        {"CREATE TABLE t (x, y INTEGER MATCH AS (x))", "the generated column y of the table t"},
        {"CREATE TABLE t AS SELECT 1", "the generated column ? of the table t"},
    };
    for (const auto& [sql, held] : tables) {
        const QStringList found = heldBeyondTables({{.type = "table", .name = "t", .sql = sql}});
        EXPECT_EQ(found.join("; "), held) << sql;
    }
}

TEST(HeldSchema, ATriggerPassesOnlyAsOneOfThoseKeptTheSameInNameTableAndText)
{
    const SchemaEntry kept{
        .type = "trigger", .name = "k", .sql = "CREATE TRIGGER k AFTER INSERT ON t BEGIN END", .table = "t"};
    SchemaEntry otherTable = kept;
    otherTable.table = "u";
    SchemaEntry otherText = kept;
    otherText.sql += " ";
    SchemaEntry otherName = kept;
    otherName.name = "K";
    EXPECT_THAT(heldBeyondTables({kept}, {kept}), testing::IsEmpty());
    for (const SchemaEntry& entry : {otherTable, otherText, otherName})
        EXPECT_EQ(heldBeyondTables({entry}, {kept}), QStringList{"the trigger " + entry.name})
            << entry.sql.toStdString();
    EXPECT_EQ(heldBeyondTables({kept}), QStringList{"the trigger k"});
}

} // namespace vittaram
