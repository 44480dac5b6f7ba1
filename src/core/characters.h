#pragma once

#include <QString>

#include <functional>

namespace vittaram {

/// The most characters that any text of the books holds: what a text box takes, and what a spreadsheet's cell shows.
constexpr int longestText = 32767;

/// What a user puts into a box holds no control character: a tab or line break becomes a blank, as it does on the
/// clipboard, and the others are dropped.
QString withoutControls(QStringView text);

/// A text without the line breaks at its ends.
QString withoutEndingLineBreaks(QStringView text);

/// What the books keep of a text that comes from elsewhere, pasted into a box or imported: without the line breaks at
/// its ends, which come with a copied cell or line, and without control characters (see withoutControls).
QString pastedText(QStringView text);

/// Whether pastedText() changes the text, without making the copy: for a long text that is only to be checked.
bool changesWhenPasted(QStringView text);

/// Whether a character is one that ends a line.
bool isLineEnd(QChar character);

/// A character as a message names it: "a blank", "\"x\"", or by its code (U+202E) where it would show as nothing, as
/// a blank of another kind, or would turn the text of the message around.
QString characterName(char32_t character);

/// The names of the characters of a text that a test refuses, each once and in order: "\"1\", \"2\" and U+202E".
/// Empty when it refuses none.
QString refusedCharacters(QStringView text, const std::function<bool(char32_t)>& refuses);

/// A text from elsewhere as a message may show it: each character that would break the message's line, show as
/// nothing or turn the text around is written by its code ("\\n", "\\x{202E}"), so that a name cannot write a
/// message of its own.
QString escapedText(QStringView text);

} // namespace vittaram
