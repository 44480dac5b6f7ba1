#pragma once

#include "data/database.h"

#include <gtest/gtest.h>

namespace vittaram {

/// A file that holds what its name does not say, and the words in which its refusal names it.
struct CraftedSchema {
    const char* script;
    const char* holds;
};

/// The engine makes of an entry what its text says, whatever its type, and a file may write its own text: a virtual
/// table so written passes for a plain one unless the text is held to what the engine itself writes.
inline constexpr CraftedSchema virtualTablesWrittenAsPlain[] = {
    {"CREATE VIRTUAL TABLE Notes USING fts3(Remarks); PRAGMA writable_schema = ON;"
     "UPDATE sqlite_master SET sql = replace(sql, 'VIRTUAL', ' VIRTUAL') WHERE name = 'Notes'",
     "the table Notes, which is not written as a plain table"},
    {"CREATE VIRTUAL TABLE Notes USING fts3(Remarks); PRAGMA writable_schema = ON;"
     "UPDATE sqlite_master SET sql = replace(sql, 'VIRTUAL', '/**/VIRTUAL') WHERE name = 'Notes'",
     "the table Notes, which is not written as a plain table"},
};

/// A table of the program's given a rule of its own, as a user of the engine's shell rebuilds it: one text of its
/// definition becomes another, or, where none is given, a constraint of the whole table is added at its end.
struct CraftedRule {
    const char* table;
    const char* from;
    const char* to;
    /// The words in which a workarea that holds it is refused.
    const char* holds;
};

inline constexpr CraftedRule rulesOfTheirOwn[] = {
    {"dtMtgDet", "", "UNIQUE (GroupCode, MtgNo, ZeroMtgAttn) ON CONFLICT REPLACE",
     "the table dtMtgDet, with a constraint of its own (UNIQUE)"},
    {"dtMtgDet", "", "UNIQUE (GroupCode, MtgNo, ZeroMtgAttn) ON CONFLICT IGNORE",
     "the table dtMtgDet, with a constraint of its own (UNIQUE)"},
    {"dtMtg", "", "UNIQUE (GroupCode, CreatedOn) ON CONFLICT REPLACE",
     "the table dtMtg, with a constraint of its own (UNIQUE)"},
    {"dtMtgDet", "", "UNIQUE (GroupCode, Group_M_Code) ON CONFLICT REPLACE",
     "the table dtMtgDet, with a constraint of its own (UNIQUE)"},
    {"dtMtgDet", "Post              INTEGER,", "Post INTEGER NOT NULL ON CONFLICT REPLACE DEFAULT 1,",
     "the table dtMtgDet, whose column Post has rules of its own"},
};

/// Rebuilds the table with its rows and its indexes, its definition changed as the rule says, or back.
inline void craft(Database& db, const CraftedRule& rule, bool undo = false)
{
    const QString table = rule.table;
    QString sql = db.scalar<QString>("SELECT sql FROM main.sqlite_master WHERE type = 'table' AND name = ?", table);
    const QString from = undo ? rule.to : rule.from;
    const QString to = undo ? rule.from : rule.to;
    const QString crafted = QString(rule.from).isEmpty()
                                ? (undo ? QString(sql).replace(", " + QString(rule.to) + ')', ")")
                                        : sql.left(sql.lastIndexOf(')')) + ", " + to + ')')
                                : QString(sql).replace(from, to);
    ASSERT_NE(crafted, sql) << rule.to;
    const auto companions = db.column<QString>(
        "SELECT sql FROM main.sqlite_master WHERE type IN ('index', 'trigger') AND tbl_name = ? AND sql IS NOT NULL",
        table);
    const QString columns = db.columnsOf(table).join(", ");
    db.runScript("PRAGMA legacy_alter_table = ON; ALTER TABLE main." + table + " RENAME TO crafted_old; " + crafted
                 + "; INSERT INTO main." + table + " (" + columns + ") SELECT " + columns
                 + " FROM main.crafted_old; DROP TABLE main.crafted_old");
    for (const QString& statement : companions)
        db.runScript(statement);
}

} // namespace vittaram
