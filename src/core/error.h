#pragma once

#include <QString>

#include <stdexcept>

namespace vittaram {

/// A failure whose text can be shown to the user as it stands.
class Error : public std::runtime_error
{
public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }

    QString message() const { return QString::fromUtf8(what()); }
};

} // namespace vittaram
