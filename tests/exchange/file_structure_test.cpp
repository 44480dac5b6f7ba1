#include "core/error.h"
#include "exchange/reader/file_structure.h"

#include <QtEndian>

#include <gmock/gmock.h>

namespace vittaram {

namespace {

using testing::ThrowsMessage;

void appendNumber(QByteArray& bytes, quint16 number)
{
    bytes.append(static_cast<char>(number & 0xff)).append(static_cast<char>(number >> 8));
}

/// A row of the newer formats: its count of columns, its bytes of fixed size, its values of varying length, their
/// offsets from the row's start, last first, after the offset of their end, their count and the Null marks.
QByteArray newerRow(quint16 columns, const QByteArray& fixed, const QByteArrayList& variables, quint8 marks)
{
    QByteArray row;
    appendNumber(row, columns);
    row += fixed;
    QList<quint16> offsets;
    for (const QByteArray& value : variables) {
        offsets += static_cast<quint16>(row.size());
        row += value;
    }
    offsets += static_cast<quint16>(row.size());
    for (qsizetype index = offsets.size() - 1; index >= 0; --index)
        appendNumber(row, offsets[index]);
    appendNumber(row, static_cast<quint16>(variables.size()));
    return row + static_cast<char>(marks);
}

/// A number, a Yes/No, and two texts added after them.
const RowLayout newerTable{.columns = {{.number = 0, .fixedOffset = 0, .fixedSize = 4},
                                       {.number = 1, .yesNo = true},
                                       {.number = 2, .fixed = false, .variable = 0},
                                       {.number = 3, .fixed = false, .variable = 1}},
                           .columnsEver = 4,
                           .countsVariables = true};

/// 42, Yes, "a" and Null.
const QByteArray soundRow = newerRow(4, QByteArray("\x2a\0\0\0", 4), {QByteArray("a\0", 2), {}}, 0x07);

bool isRefused(const QByteArray& page, const RowLayout& table, RowPlace place)
{
    try {
        requireSoundRow(page, place, table);
        return false;
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "is damaged or cut short.");
        return true;
    }
}

bool isRefused(const QByteArray& row, const RowLayout& table = newerTable)
{
    return isRefused(row, table, {.start = 0, .size = row.size()});
}

/// A byte of a sound row set to another value, and what that makes of the row.
struct ByteSet {
    const char* what;
    qsizetype offset;
    char byte;
};

void expectRefused(const QByteArray& sound, const RowLayout& table, std::initializer_list<ByteSet> cases)
{
    for (const ByteSet& entry : cases) {
        QByteArray row = sound;
        row[entry.offset] = entry.byte;
        EXPECT_TRUE(isRefused(row, table)) << entry.what;
    }
}

TEST(RowStructure, ARowThatHoldsTogetherPasses)
{
    ASSERT_EQ(soundRow.toHex(), "04002a00000061000800080006000200"
                                "07");
    EXPECT_FALSE(isRefused(soundRow));
    // A row written before the texts were added keeps only its count, its number and its marks.
    EXPECT_FALSE(isRefused(QByteArray("\2\0\x2a\0\0\0\3", 7)));
    // Access leaves the marks beyond a row's count of columns as they were.
    EXPECT_FALSE(isRefused(QByteArray(soundRow).replace(soundRow.size() - 1, 1, "\x17")));
    // A row among others on its page.
    const QByteArray page = QByteArray(10, 'x') + soundRow + QByteArray(10, 'y');
    EXPECT_FALSE(isRefused(page, newerTable, {.start = 10, .size = soundRow.size()}));
    EXPECT_TRUE(isRefused(page, newerTable, {.start = 10, .size = soundRow.size() + 1}));
}

TEST(RowStructure, ARowThatContradictsItselfIsRefused)
{
    expectRefused(soundRow, newerTable,
                  {
                      {"counts no columns", 0, 0},
                      {"counts more columns than the table ever had", 0, 5},
                      {"marks its first text Null and holds it", 16, 0x03},
                      {"begins its first text inside the number", 12, 4},
                      {"begins its first text a byte late", 12, 7},
                      {"ends its texts before the last begins", 8, 7},
                      {"ends its texts among their offsets", 8, 0x20},
                      {"counts its texts beyond their offsets", 14, 3},
                      {"counts one text fewer than its table holds", 14, 1},
                      {"counts so many texts that its number is not held", 14, 4},
                  });
    for (const qsizetype size : {0, 1, 2, 7})
        EXPECT_TRUE(isRefused(soundRow.left(size))) << size;

    // Access gives every row an AutoNumber.
    RowLayout numbered = newerTable;
    numbered.columns[0].autoNumber = true;
    EXPECT_FALSE(isRefused(soundRow, numbered));
    QByteArray unnumbered = soundRow;
    unnumbered[16] = 0x06;
    EXPECT_FALSE(isRefused(unnumbered));
    EXPECT_TRUE(isRefused(unnumbered, numbered));

    // The end of the values lowered into the second text leaves its bytes before the offsets. Access leaves such room
    // only clear.
    for (const QByteArray& room : {QByteArray("bc"), QByteArray(2, '\0')}) {
        QByteArray row = newerRow(4, QByteArray("\x2a\0\0\0", 4), {QByteArray("a\0", 2), room}, 0x07);
        row[10] = 8;
        EXPECT_EQ(isRefused(row), room != QByteArray(2, '\0')) << room.toHex().toStdString();
    }
}

/// A row of the oldest format: its count of columns, its bytes of fixed size, its values of varying length, the offset
/// of their end and their offsets, last first, in a byte each, a byte for each 256 bytes of the row that names the
/// first value beyond the next multiple of 256, their count and the Null marks.
QByteArray oldestRow(quint8 columns, const QByteArray& fixed, const QByteArrayList& variables, quint8 marks)
{
    QByteArray row(1, static_cast<char>(columns));
    row += fixed;
    QList<qsizetype> offsets;
    for (const QByteArray& value : variables) {
        offsets += row.size();
        row += value;
    }
    offsets += row.size();
    qsizetype jumps = 0;
    while (jumps != (row.size() + offsets.size() + jumps + 1) / 256)
        jumps = (row.size() + offsets.size() + jumps + 1) / 256;
    for (qsizetype index = offsets.size() - 1; index >= 0; --index)
        row += static_cast<char>(offsets[index] & 0xff);
    for (qsizetype jump = jumps - 1; jump >= 0; --jump) {
        const auto beyond = std::ranges::find_if(offsets, [&](qsizetype offset) { return offset >= 256 * (jump + 1); });
        row += static_cast<char>(beyond - offsets.begin());
    }
    return row + static_cast<char>(variables.size()) + static_cast<char>(marks);
}

TEST(RowStructure, TheOldestFormatKeepsItsOffsetsInAByteEach)
{
    RowLayout oldestTable = newerTable;
    oldestTable.jet3 = true;
    const QByteArray sound = oldestRow(4, QByteArray("\x2a\0\0\0", 4), {"a", {}}, 0x07);
    ASSERT_EQ(sound.toHex(), "042a0000006106060502"
                             "07");
    EXPECT_FALSE(isRefused(sound, oldestTable));
    // A value that ends beyond the first 256 bytes of the row.
    const QByteArray longer = oldestRow(4, QByteArray("\x2a\0\0\0", 4), {QByteArray(300, 'a'), "b"}, 0x0f);
    EXPECT_FALSE(isRefused(longer, oldestTable));

    expectRefused(sound, oldestTable,
                  {
                      {"begins its first text inside the number", 8, 4},
                      {"begins its first text a byte late", 8, 6},
                      {"ends its texts among their offsets", 6, 7},
                      {"marks its first text Null and holds it", 10, 0x03},
                      {"counts one text fewer than its table holds", 9, 1},
                  });
    // The byte that names the value beyond 256 names the first.
    QByteArray jumpedEarly = longer;
    jumpedEarly[jumpedEarly.size() - 3] = 0;
    EXPECT_TRUE(isRefused(jumpedEarly, oldestTable));

    // Where the table lost a column, the fixed part may hold its bytes.
    RowLayout lostOne = oldestTable;
    lostOne.columnsEver = 5;
    QByteArray late = sound;
    late[8] = 6;
    late[7] = 6;
    EXPECT_TRUE(isRefused(late, oldestTable));
    EXPECT_FALSE(isRefused(late, lostOne));
}

TEST(RowStructure, TheNewerFormatsKeepTwoBytesACharacter)
{
    const auto refusal = [](const QByteArray& text, bool jet3) {
        try {
            requireWholeCharacters(text, jet3);
            return false;
        } catch (const Error&) {
            return true;
        }
    };
    EXPECT_FALSE(refusal(QByteArray("a\0b\0", 4), false));
    EXPECT_TRUE(refusal(QByteArray("a\0b", 3), false));
    // The compressed form keeps a byte a character after its mark.
    EXPECT_FALSE(refusal("\xff\xfe"
                         "abc",
                         false));
    EXPECT_FALSE(refusal("abc", true));
}

/// The names of a definition's columns, each after its length in bytes.
QByteArray namesOf(const QStringList& names, bool jet3 = false)
{
    QByteArray bytes("definition");
    for (const QString& name : names) {
        const QByteArray stored =
            jet3 ? name.toLatin1() : QByteArray(reinterpret_cast<const char*>(name.utf16()), name.size() * 2);
        if (jet3)
            bytes += static_cast<char>(stored.size());
        else
            appendNumber(bytes, static_cast<quint16>(stored.size()));
        bytes += stored;
    }
    return bytes;
}

TEST(DefinitionStructure, ColumnNamesAreWholeAndPlain)
{
    constexpr qsizetype first = 10;
    const auto refusal = [](const QByteArray& definition, int columns, bool jet3 = false) {
        try {
            requireSoundNames(definition, first, columns, jet3);
            return false;
        } catch (const Error&) {
            return true;
        }
    };
    const QStringList names{"ID", "नाम", QString(64, 'x')};
    const QByteArray sound = namesOf(names);
    EXPECT_FALSE(refusal(sound, 3));
    EXPECT_FALSE(refusal(namesOf(names, true).replace("\xe0", "a"), 3, true));
    // Access keeps some names in the compressed form.
    EXPECT_FALSE(refusal(namesOf({"ID"})
                             + QByteArray("\x04\0\xff\xfe"
                                          "ab",
                                          6),
                         2));

    EXPECT_TRUE(refusal(sound, 4)) << "more names than the definition holds";
    EXPECT_TRUE(refusal(sound.left(sound.size() - 1), 3)) << "a name cut short";
    EXPECT_TRUE(refusal(namesOf({"ID", {}}), 2)) << "an empty name";
    EXPECT_TRUE(refusal(namesOf({"ID", QString(65, 'x')}), 2)) << "a name of 65 letters";
    EXPECT_TRUE(refusal(namesOf({"ID", "Na\x0eme"}), 2)) << "a name with a control character";
    EXPECT_TRUE(refusal(namesOf({"ID", "Na\x0eme"}, true), 2, true)) << "an older name with a control character";
    // A length raised by a byte takes in the next name's length, and leaves it odd.
    QByteArray longer = sound;
    longer[first] = 5;
    EXPECT_TRUE(refusal(longer, 3)) << "a name that runs into the next";
}

TEST(DefinitionStructure, WhatFollowsTheNamesEndsTheDefinitionWhereItsLengthSays)
{
    constexpr qsizetype first = 12;
    // The definition's length at 8, the names, and after them the indexes, their names and the blocks of columns
    // that keep pages of their own, and the mark of the end.
    const auto definition = [](const QByteArray& names, const QByteArray& rest) {
        QByteArray bytes = QByteArray(first, '\0') + names + rest + "\xff\xff";
        qToLittleEndian(static_cast<quint32>(bytes.size()), bytes.data() + 8);
        return bytes + QByteArray(20, '\0');
    };
    const auto refused = [](const QByteArray& bytes, int columns, qsizetype realIndexes = 0, qsizetype indexes = 0) {
        try {
            requireSoundEnd(bytes, requireSoundNames(bytes, first, columns, false), realIndexes, indexes);
            return false;
        } catch (const Error&) {
            return true;
        }
    };
    const QByteArray names = namesOf({"ID", "Name"}).sliced(10);
    const QByteArray indexed = QByteArray(52 + 28, 'i') + namesOf({"PrimaryKey"}).sliced(10);
    EXPECT_FALSE(refused(definition(names, {}), 2));
    EXPECT_FALSE(refused(definition(names, QByteArray(10, 'p')), 2));
    EXPECT_FALSE(refused(definition(names, indexed + QByteArray(10, 'p')), 2, 1, 1));

    EXPECT_TRUE(refused(definition(names, indexed), 2)) << "indexes that the definition does not count";
    EXPECT_TRUE(refused(definition(names, QByteArray(9, 'p')), 2)) << "a block cut short";
    for (const char length : {6, 10}) {
        QByteArray moved = definition(names, {});
        moved[first + 6] = length;
        EXPECT_TRUE(refused(moved, 2)) << "the last name's length made " << int(length);
    }
    QByteArray longer = definition(names, {});
    qToLittleEndian(static_cast<quint32>(longer.size() + 1), longer.data() + 8);
    EXPECT_TRUE(refused(longer, 2)) << "a length beyond the definition's bytes";
}

TEST(DefinitionStructure, AColumnsEntryAgreesWithItsKind)
{
    const auto refused = [](const ColumnEntry& column) {
        try {
            requireSoundEntry(column);
            return false;
        } catch (const Error&) {
            return true;
        }
    };
    constexpr int fixed = 0x01;
    constexpr int autoNumber = 0x04;
    EXPECT_FALSE(refused({.type = MDB_LONGINT, .flags = fixed | autoNumber, .size = 4}));
    EXPECT_FALSE(refused({.type = MDB_LONGINT, .flags = autoNumber, .size = 4}));
    EXPECT_FALSE(refused({.type = MDB_COMPLEX, .flags = fixed | autoNumber, .size = 4}));
    EXPECT_FALSE(refused({.type = MDB_REPID, .flags = fixed | autoNumber, .size = 16}));
    EXPECT_FALSE(refused({.type = MDB_BOOL, .flags = fixed, .size = 1}));
    EXPECT_FALSE(refused({.type = MDB_FLOAT, .flags = fixed, .size = 4}));
    EXPECT_FALSE(refused({.type = MDB_TEXT, .size = 510}));
    // Among the values of varying length: a date, a decimal as the newer formats define one there, and calculated
    // values in their wrapping.
    EXPECT_FALSE(refused({.type = MDB_DATETIME, .size = 8}));
    EXPECT_FALSE(refused({.type = MDB_NUMERIC, .size = 9}));
    EXPECT_FALSE(refused({.type = MDB_INT, .size = 39, .calculated = true}));

    EXPECT_TRUE(refused({.type = MDB_FLOAT, .flags = fixed | autoNumber, .size = 4})) << "a Single AutoNumber";
    EXPECT_TRUE(refused({.type = MDB_TEXT, .flags = autoNumber, .size = 510})) << "a text AutoNumber";
    EXPECT_TRUE(refused({.type = MDB_BOOL, .flags = fixed, .size = 8})) << "a Yes/No of 8 bytes";
    EXPECT_TRUE(refused({.type = MDB_MONEY, .flags = fixed, .size = 4})) << "a Currency of 4 bytes";
    EXPECT_TRUE(refused({.type = MDB_DATETIME, .size = 510})) << "a date of a text's 510 bytes";
    EXPECT_TRUE(refused({.type = MDB_LONGINT, .size = 39})) << "a Long of the wrapping of a calculated value";
    EXPECT_TRUE(refused({.type = MDB_BINARY, .size = 0})) << "a binary of an object's size";
    EXPECT_TRUE(refused({.type = MDB_OLE, .size = 510})) << "an object of a text's size";
}

TEST(RowStructure, ATableReadsItsOwnPagesOnceAndLosesNoRow)
{
    constexpr int rowCountOffset = 12;
    constexpr quint16 deleted = 0x4000;
    // A page of the table's rows, with the offsets of its rows, the first at the page's end.
    const auto page = [](char kind, quint32 owner, QList<quint16> flags = {0, 0}) {
        QByteArray bytes(4096, '\0');
        bytes[0] = kind;
        qToLittleEndian(owner, bytes.data() + pageOwnerOffset);
        qToLittleEndian(static_cast<quint16>(flags.size()), bytes.data() + rowCountOffset);
        for (qsizetype row = 0; row < flags.size(); ++row)
            qToLittleEndian(static_cast<quint16>((4000 - 10 * row) | flags[row]),
                            bytes.data() + rowCountOffset + 2 + 2 * row);
        return bytes;
    };
    const auto refused = [](const std::function<void()>& read) {
        try {
            read();
            return false;
        } catch (const Error& error) {
            EXPECT_STREQ(error.what(), "is damaged or cut short.");
            return true;
        }
    };

    OwnPages pages(7, rowCountOffset);
    const QByteArray sound = page(dataPage, 7);
    const QByteArray withDeleted = page(dataPage, 7, {0, deleted, 0, deleted});
    pages.require(10, sound, 0);
    pages.require(10, sound, 1);
    // A deleted row is passed over, also at a page's end.
    pages.require(11, withDeleted, 0);
    pages.require(11, withDeleted, 2);
    pages.finish();
    EXPECT_TRUE(refused([&] { pages.require(10, sound, 0); })) << "a page read twice";
    EXPECT_TRUE(refused([&] { OwnPages(7, rowCountOffset).require(12, page(dataPage, 8), 0); })) << "another's";
    EXPECT_TRUE(refused([&] { OwnPages(7, rowCountOffset).require(13, page(2, 7), 0); })) << "no page of rows";
    EXPECT_TRUE(refused([&] { OwnPages(7, rowCountOffset).require(14, QByteArray(1, dataPage), 0); })) << "cut short";

    const auto rowsLost = [&](QList<int> rows, bool finished) {
        return refused([&] {
            OwnPages table(7, rowCountOffset);
            for (const int row : rows)
                table.require(10, sound, row);
            if (finished)
                table.finish();
        });
    };
    EXPECT_FALSE(rowsLost({0, 1}, true));
    EXPECT_TRUE(rowsLost({1}, false)) << "the first row passed over";
    EXPECT_TRUE(rowsLost({0}, true)) << "the last row passed over";
    EXPECT_TRUE(rowsLost({1, 0}, false)) << "a row given after the one after it";
    EXPECT_TRUE(rowsLost({0, 2}, false)) << "a row beyond the page's count";
}

} // namespace

} // namespace vittaram
