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

TEST(RowStructure, ARowThatHoldsTogetherPasses)
{
    ASSERT_EQ(soundRow.toHex(), "04002a00000061000800080006000200"
                                "07");
    EXPECT_FALSE(isRefused(soundRow));
    // A row written before the texts were added keeps only its count, its number and its marks.
    EXPECT_FALSE(isRefused(QByteArray("\2\0\x2a\0\0\0\3", 7)));
    // A row among others on its page.
    const QByteArray page = QByteArray(10, 'x') + soundRow + QByteArray(10, 'y');
    EXPECT_FALSE(isRefused(page, newerTable, {.start = 10, .size = soundRow.size()}));
    EXPECT_TRUE(isRefused(page, newerTable, {.start = 10, .size = soundRow.size() + 1}));
}

TEST(RowStructure, ARowThatContradictsItselfIsRefused)
{
    struct Case {
        const char* what;
        qsizetype offset;
        char byte;
    };
    const Case cases[] = {
        {"counts no columns", 0, 0},
        {"counts more columns than the table ever had", 0, 5},
        {"marks a column beyond its count", 16, 0x17},
        {"marks its first text Null and holds it", 16, 0x03},
        {"begins its first text inside the number", 12, 4},
        {"ends its texts before the last begins", 8, 7},
        {"ends its texts among their offsets", 8, 0x20},
        {"counts its texts beyond their offsets", 14, 3},
        {"counts one text fewer than its table holds", 14, 1},
        {"counts so many texts that its number is not held", 14, 4},
    };
    for (const Case& entry : cases) {
        QByteArray row = soundRow;
        row[entry.offset] = entry.byte;
        EXPECT_TRUE(isRefused(row)) << entry.what;
    }
    for (const qsizetype size : {0, 1, 2, 7})
        EXPECT_TRUE(isRefused(soundRow.left(size))) << size;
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

TEST(RowStructure, ATableReadsItsOwnPagesOnce)
{
    const auto page = [](char kind, quint32 owner) {
        QByteArray bytes(64, '\0');
        bytes[0] = kind;
        qToLittleEndian(owner, bytes.data() + pageOwnerOffset);
        return bytes;
    };
    OwnPages pages(7);
    pages.require(10, page(dataPage, 7));
    // Its rows are read one after the other.
    pages.require(10, page(dataPage, 7));
    pages.require(11, page(dataPage, 7));
    EXPECT_THAT([&] { pages.require(10, page(dataPage, 7)); }, ThrowsMessage<Error>("is damaged or cut short."));
    EXPECT_THROW(pages.require(12, page(dataPage, 8)), Error);
    EXPECT_THROW(pages.require(13, page(2, 7)), Error);
    EXPECT_THROW(pages.require(14, QByteArray(1, dataPage)), Error);
}

} // namespace

} // namespace vittaram
