#pragma once

#include <QString>

#include <stdexcept>

namespace vittaram {

/// A failure whose text can be shown to the user as it stands.
class Error : public std::runtime_error
{
public:
    explicit Error(const QString& message)
        : std::runtime_error(whole(message))
    {
    }

    QString message() const { return QString::fromUtf8(what()); }

private:
    /// what() ends at the first NUL, so that a NUL is written as "\0": a value quoted in a message keeps every word.
    static std::string whole(QString message)
    {
        return message.replace(QChar(u'\0'), QStringLiteral("\\0")).toStdString();
    }
};

} // namespace vittaram
