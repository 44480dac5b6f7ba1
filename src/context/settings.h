#pragma once

#include <QString>

namespace vittaram {

/// What vittaram.ini holds.
struct Settings {
    QString databasePassword;
    QString olderDatabasePassword;
    /// "The machine's short date format" everywhere in the program.
    QString shortDateFormat = "dd/MM/yyyy";

    /// Throws Error when the file is missing or gives no database password.
    static Settings load(const QString& path);
};

} // namespace vittaram
