#pragma once

#include "context/context.h"

#include <QTemporaryDir>

namespace vittaram {

/// A throw-away installation as it is after "admin" has logged in on 15 June 2024 at 10:00,
/// with the default workarea open.
class TestInstallation
{
public:
    static inline const QString adminPassword = QStringLiteral("secret");
    /// Raw keys, which cost nothing to derive.
    static inline const QString databasePassword = "x'" + QString(64, u'a') + "'";
    static inline const QString olderDatabasePassword = "x'" + QString(64, u'b') + "'";

    explicit TestInstallation(int client = 2);

    /// As a switch leaves it that can go neither on nor back: no workarea open or held.
    void leaveNoWorkareaOpen();

    Context& context() { return m_context; }
    Database& db() { return m_context.gConn; }
    QString folder() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
    Context m_context;
};

} // namespace vittaram
