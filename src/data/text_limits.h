#pragma once

#include <QString>

struct sqlite3;
// As the database's own header declares it.
typedef struct Mem sqlite3_value;

// How long a text of the books may be, and what it may hold, whether it is typed into its box or imported.

namespace vittaram {

/// The most characters that the box for a column takes: longestText for a column whose box sets no limit of its own.
/// Names ignore case.
int textLimit(const QString& table, const QString& column);

/// What keeps a value of a text column from going into the books as it stands.
enum class TextFault {
    None,
    /// It is text, but pastedText() changes it, or it is longer than its limit.
    ToCheck,
    /// Bytes, or a text that is no UTF-8.
    NoText,
};

/// The TextFault of a value that the database holds.
TextFault storedTextFault(sqlite3_value* value, int limit);

/// SQL that gives the TextFault of a value as a number. A Null or a number has none.
QString textFaultOf(const QString& value, int limit);

/// Gives the connection the SQL function behind textFaultOf().
bool addTextTest(sqlite3* connection);

} // namespace vittaram
