#pragma once

#include <QString>

namespace vittaram {

/// How hard a hash is to guess against. The minimum is for tests only.
enum class PasswordCost { Login, Minimum };

/// A salted Argon2id hash that names its own cost.
QString hashPassword(const QString& password, PasswordCost cost = PasswordCost::Login);

/// Exact and case-sensitive. Nothing matches a text that is no hash.
bool passwordMatches(const QString& password, const QString& hash);

/// Letters and digits that cannot be mistaken for each other.
QString randomPassword();

} // namespace vittaram
