#pragma once

#include "context/context.h"
#include "core/refusal.h"

// The logged-in user, the operator, sees and changes only the accounts that carry all of his own scope codes.

namespace vittaram {

struct UserAccount {
    QString name;
    int level = 0;
    AreaPath scope;
    bool viewOnly = false;
    QString levelName;
    bool isLogged = false;
};

/// The levels that a new user can be given.
Choices offeredUserLevels(Database& gConn);

/// The deepest area to which a user of this level is held; none for a level without a scope.
std::optional<AreaLevel> scopeDepthOf(int userLevel);

std::vector<UserAccount> listedUsers(Context& context);

bool userExists(Database& gConn, const QString& name);

/// Adds the user. Of one who exists only the view-only flag changes, and the password unless it is empty.
std::optional<Refusal> saveUser(Context& context, const UserAccount& user, const QString& password);

void deleteUser(Context& context, const QString& name, int level);

} // namespace vittaram
