#include "core/characters.h"

#include <gtest/gtest.h>

namespace vittaram {

TEST(Characters, WhatPastingChangesIsToldWithoutACopy)
{
    const std::pair<QString, QString> cases[] = {
        {"Asha", "Asha"},
        {"", ""},
        {"Asha\r\nMahila\n", "Asha Mahila"},
        {"\nRani", "Rani"},
        {"\tF\r\n1", " F 1"},
        {QString("Jy") + QChar(0) + "oti" + QChar(27), "Jyoti"},
        {QString("a") + QChar(0x85) + "b", "a b"},
        {QString("a") + QChar::LineSeparator, "a"},
        // Marks of direction, and characters of no kind, are kept.
        {QString::fromUcs4(U"\u202ERani\u200F \uFFFF"), QString::fromUcs4(U"\u202ERani\u200F \uFFFF")},
        {QString::fromUcs4(U"emoji \U0001F600"), QString::fromUcs4(U"emoji \U0001F600")},
    };
    for (const auto& [text, pasted] : cases) {
        EXPECT_EQ(pastedText(text), pasted) << text.toStdString();
        EXPECT_EQ(changesWhenPasted(text), pasted != text) << text.toStdString();
    }
}

} // namespace vittaram
