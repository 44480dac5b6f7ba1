#pragma once

#include "core/characters.h"

#include <QString>

#include <iostream>

// What the reader and SourceFile agree on, besides the copy's tables and columns.

namespace vittaram {

/// What the reader prints now and then while it gets on. libmdb prints to the same stream, but never this.
inline constexpr char progressMark = '\x06';

/// What the reader prints before the reason why it refuses a file, which is the last thing that it prints.
inline constexpr char reasonMark = '\x02';

/// Prints why the file is refused. Whatever of the file the reason names is written so that it cannot break the
/// message or write one of its own.
inline void tellRefusal(const QString& reason)
{
    std::cout << reasonMark << escapedText(reason).toStdString() << std::flush;
}

/// How a reader ends that refuses a file for what it holds rather than for damage.
inline constexpr int contentRefusal = 3;

/// The type of a column of the copy whose values the reader cannot tell, and which it leaves Null.
inline const QString unreadColumnType = QStringLiteral("UNREAD");

} // namespace vittaram
