#include "core/characters.h"

#include <QStringList>

namespace vittaram {

QString characterName(char32_t character)
{
    if (character == U' ')
        return "a blank";
    if (!QChar::isPrint(character) || QChar::isSpace(character))
        return QString("U+%1").arg(static_cast<uint>(character), 4, 16, QChar(u'0')).toUpper();
    return QString("\"%1\"").arg(QString::fromUcs4(&character, 1));
}

QString refusedCharacters(QStringView text, const std::function<bool(char32_t)>& refuses)
{
    QStringList refused;
    for (const char32_t character : text.toUcs4()) {
        if (const QString named = characterName(character); refuses(character) && !refused.contains(named))
            refused += named;
    }
    if (refused.isEmpty())
        return {};
    const QString last = refused.takeLast();
    return refused.isEmpty() ? last : refused.join(", ") + " and " + last;
}

QString escapedText(QStringView text)
{
    QString escaped;
    for (const char32_t character : text.toUcs4()) {
        if (QChar::isPrint(character) && (character == U' ' || !QChar::isSpace(character)))
            escaped += QString::fromUcs4(&character, 1);
        else if (character == U'\n')
            escaped += "\\n";
        else if (character == U'\r')
            escaped += "\\r";
        else if (character == U'\t')
            escaped += "\\t";
        else
            escaped += "\\x{" + QString::number(character, 16).toUpper() + '}';
    }
    return escaped;
}

} // namespace vittaram
