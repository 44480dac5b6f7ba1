#pragma once

#include <QString>

// What the reader and SourceFile agree on, besides the copy's tables and columns.

namespace vittaram {

/// What the reader prints now and then while it gets on. libmdb prints to the same stream, but never this.
inline constexpr char progressMark = '\x06';

/// How a reader ends that refuses a file for what it holds rather than for damage.
inline constexpr int contentRefusal = 3;

/// The type of a column of the copy whose values the reader cannot tell, and which it leaves Null.
inline const QString unreadColumnType = QStringLiteral("UNREAD");

} // namespace vittaram
