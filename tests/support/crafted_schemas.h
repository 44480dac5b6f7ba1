#pragma once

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

} // namespace vittaram
