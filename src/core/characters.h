#pragma once

#include <QString>

#include <functional>

namespace vittaram {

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
