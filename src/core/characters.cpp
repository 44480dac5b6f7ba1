#include "core/characters.h"

#include <QStringList>

#include <algorithm>

namespace vittaram {

namespace {

/// What becomes a blank inside a line.
bool isLineBreak(QChar character)
{
    return character == u'\t' || isLineEnd(character);
}

QStringView trimmedOfLineBreaks(QStringView text)
{
    while (!text.isEmpty() && isLineEnd(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isLineEnd(text.back()))
        text.chop(1);
    return text;
}

} // namespace

bool isLineEnd(QChar character)
{
    return character == u'\n' || character == u'\r' || character == u'\v' || character == u'\f'
           || character == QChar(0x85) || character == QChar::LineSeparator || character == QChar::ParagraphSeparator;
}

QString withoutControls(QStringView text)
{
    QString kept;
    kept.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar character = text[at];
        if (character == u'\r' && text.sliced(at + 1).startsWith(u'\n'))
            continue;
        if (isLineBreak(character))
            kept += u' ';
        else if (character.category() != QChar::Other_Control)
            kept += character;
    }
    return kept;
}

QString withoutEndingLineBreaks(QStringView text)
{
    return trimmedOfLineBreaks(text).toString();
}

QString pastedText(QStringView text)
{
    return withoutControls(trimmedOfLineBreaks(text));
}

bool changesWhenPasted(QStringView text)
{
    return std::ranges::any_of(
        text, [](QChar character) { return isLineBreak(character) || character.category() == QChar::Other_Control; });
}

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
