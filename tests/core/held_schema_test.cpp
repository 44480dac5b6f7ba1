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

/// The program's table as its scripts make it, and each text that the engine may keep for it: as the upgrade rebuilds
/// it and adds columns to it, or with rules of its own.
TEST(HeldSchema, ATablePassesOnlyWithTheRulesThatTheProgramGivesIt)
{
    const std::vector<SchemaEntry> own = {
        {.type = "table",
         .name = "t",
         .sql = "CREATE TABLE t (\n    UID INTEGER PRIMARY KEY AUTOINCREMENT,\n    Name TEXT COLLATE NOCASE,\n"
                "    Sav REAL DEFAULT 0,\n    Flag TEXT COLLATE NOCASE DEFAULT 'N',\n    Open,\n    Day DATE\n)",
         .table = "t"},
        {.type = "index", .name = "t_by_name", .sql = "CREATE UNIQUE INDEX t_by_name ON t (Name)", .table = "t"},
    };
    const std::pair<const char*, const char*> tables[] = {
        {"CREATE TABLE \"t\" (\"UID\" INTEGER PRIMARY KEY AUTOINCREMENT, \"Name\" TEXT COLLATE NOCASE, \"Sav\" REAL "
         "DEFAULT 0, \"Flag\" TEXT COLLATE NOCASE DEFAULT 'N', \"Open\" )",
         ""},
        {"CREATE TABLE t (UID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT COLLATE NOCASE, Sav DOUBLE DEFAULT 0, "
         "Flag TEXT COLLATE NOCASE DEFAULT 'N', Open, \"Added\" TEXT COLLATE NOCASE DEFAULT 'it''s', More REAL "
         "DEFAULT -1.5, Last DATE)",
         ""},
        {"CREATE TABLE t (uid INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT COLLATE NOCASE)", ""},
        {"CREATE TABLE t (UID INTEGER PRIMARY KEY AUTOINCREMENT, Sav REAL)",
         "the table t, whose column Sav has rules of its own"},
        {"CREATE TABLE t (UID INTEGER PRIMARY KEY AUTOINCREMENT, Sav REAL DEFAULT (0))",
         "the table t, whose column Sav has rules of its own"},
        {"CREATE TABLE t (UID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT COLLATE NOCASE NOT NULL DEFAULT 'x')",
         "the table t, whose column Name has rules of its own"},
        {"CREATE TABLE t (UID INTEGER PRIMARY KEY AUTOINCREMENT, Name INTEGER)",
         "the table t, whose column Name has rules of its own"},
        // The engine reads a type's words in any case, quoted or not.
        {"CREATE TABLE t (UID INTEGER PRIMARY KEY AUTOINCREMENT, Day \"date\")", ""},
        {"CREATE TABLE t (UID INTEGER PRIMARY KEY AUTOINCREMENT, Day \"text\")",
         "the table t, whose column Day has rules of its own"},
        {"CREATE TABLE t (UID INTEGER, Name TEXT COLLATE NOCASE)",
         "the table t, whose column UID has rules of its own"},
        {"CREATE TABLE t (UID INTEGER PRIMARY KEY AUTOINCREMENT, Added TEXT UNIQUE)",
         "the table t, whose column Added has rules of its own"},
        {"CREATE TABLE t (UID INTEGER PRIMARY KEY AUTOINCREMENT, Added PRIMARY KEY)",
         "the table t, whose column Added has rules of its own"},
        {"CREATE TABLE t (UID INTEGER PRIMARY KEY AUTOINCREMENT, Open, CONSTRAINT c UNIQUE (Open) ON CONFLICT IGNORE, "
         "FOREIGN KEY (Open) REFERENCES t)",
         "the table t, with a constraint of its own (CONSTRAINT); the table t, with a constraint of its own (FOREIGN "
         "KEY)"},
        {"CREATE TABLE t (UID INTEGER PRIMARY KEY, Open) WITHOUT ROWID",
         "the table t, with rules of its own after its columns; the table t, whose column UID has rules of its own"},
        // A table that the program does not make has only rules that an upgrade gives a table that it copies.
        {"CREATE TABLE u (ID INTEGER PRIMARY KEY AUTOINCREMENT, Code TEXT COLLATE NOCASE DEFAULT '0')", ""},
        {"CREATE TABLE u (Code TEXT PRIMARY KEY)", ""},
        {"CREATE TABLE u (Code TEXT PRIMARY KEY ON CONFLICT REPLACE)",
         "the table u, whose column Code has rules of its own"},
        {"CREATE TABLE u (Code REAL COLLATE NOCASE)", "the table u, whose column Code has rules of its own"},
        {"CREATE TABLE sqlite_sequence(name,seq)", ""},
    };
    for (const auto& [sql, held] : tables) {
        const QString name = QString(sql).section(u' ', 2, 2).remove(u'"').section(u'(', 0, 0);
        const QStringList found = heldBeyondTables({{.type = "table", .name = name, .sql = sql, .table = name}}, own);
        EXPECT_EQ(found.join("; "), held) << sql;
    }

    EXPECT_THAT(heldBeyondTables(own, own), testing::IsEmpty());
    const std::vector<SchemaEntry> indexes = {
        {.type = "index", .name = "t_by_name", .sql = "CREATE UNIQUE INDEX t_by_name ON t (Name, Sav)", .table = "t"},
        {.type = "index", .name = "t_by_sav", .sql = "CREATE UNIQUE INDEX t_by_sav ON t (Sav)", .table = "t"},
        {.type = "index", .name = "t_IDX_i1", .sql = "CREATE INDEX t_IDX_i1 ON t (Sav) WHERE Sav > 0", .table = "t"},
    };
    EXPECT_EQ(heldBeyondTables(indexes, own),
              QStringList({"the unique index t_by_name of the table t, which the program does not make",
                           "the unique index t_by_sav of the table t, which the program does not make"}));
    // Without the program's own schema, as for a file from elsewhere that is only read, a table keeps its rules.
    EXPECT_THAT(
        heldBeyondTables({{.type = "table", .name = "t", .sql = "CREATE TABLE t (x UNIQUE ON CONFLICT REPLACE)"}}),
        testing::IsEmpty());
}

} // namespace vittaram
