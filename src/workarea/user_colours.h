#pragma once

#include "data/database.h"

namespace vittaram {

/// Red, green and blue, as typed.
using ColourTexts = std::array<QString, 3>;

/// A number from 0 to 255.
bool isColourComponent(const QString& text);

/// Each colour is stored as its three texts, joined without a separator.
void saveUserColours(Database& gConn, const ColourTexts& primary, const ColourTexts& secondary,
                     const ColourTexts& header);

} // namespace vittaram
