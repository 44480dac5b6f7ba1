#pragma once

#include "context/context.h"
#include "core/refusal.h"

namespace vittaram {

struct ApplicationTexts {
    QString name;
    QString fontName;
    QString titleBar;
};

std::optional<ApplicationTexts> applicationTexts(Database& gConnCntrl);

/// Sets gDateFormat from the machine's short date format, or refuses a format that the program cannot work with.
std::optional<Refusal> detectDateFormat(Context& context);

/// Checks name and password. When they hold, marks the user logged in and puts the user and the client in the context.
/// Every attempt first marks all users logged out.
std::optional<Refusal> logIn(Context& context, const QString& userName, const QString& password);

void logOutAllUsers(Database& gConnCntrl);

/// Notes in the open workarea which release has worked on it.
void recordReleaseDate(Context& context);

} // namespace vittaram
