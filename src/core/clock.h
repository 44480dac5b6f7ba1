#pragma once

#include <QDateTime>

#include <optional>

namespace vittaram {

/// The one source of "now", so that a test can stop it.
class Clock
{
public:
    static Clock fixedAt(const QDateTime& moment)
    {
        Clock clock;
        clock.m_fixed = moment;
        return clock;
    }

    QDateTime now() const { return m_fixed ? *m_fixed : QDateTime::currentDateTime(); }
    QDate today() const { return now().date(); }

private:
    std::optional<QDateTime> m_fixed;
};

} // namespace vittaram
