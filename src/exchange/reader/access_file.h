#pragma once

#include "data/database.h"

#include <functional>

namespace vittaram {

/// Copies every user table of an Access-format file into an empty database, with the same columns in the same order.
/// A column whose values cannot be read is declared unreadColumnType and left Null.
/// Throws an Error whose text continues the file's name: "is protected by a password."
void copyAccessFile(const QString& path, Database& copy, const std::function<void()>& reportProgress);

} // namespace vittaram
