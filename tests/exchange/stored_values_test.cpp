#include "exchange/exchange_test.h"
#include "exchange/reader/stored_values.h"

#include <mdbtools.h>

namespace vittaram {

namespace {

using testing::ElementsAre;

/// A decimal as Access stores it: a sign, then a whole number of 128 bits, given here in hexadecimal, the most
/// significant digit first.
QByteArray decimalBytes(const char* magnitude, bool negative = false)
{
    const QByteArray bigEndian = QByteArray::fromHex(QByteArray(magnitude).rightJustified(32, '0'));
    QByteArray stored(1, negative ? '\x80' : '\0');
    for (qsizetype word = 0; word < bigEndian.size(); word += 4) {
        QByteArray bytes = bigEndian.mid(word, 4);
        std::reverse(bytes.begin(), bytes.end());
        stored += bytes;
    }
    return stored;
}

class StoredValues : public ExchangeTest
{
};

TEST_F(StoredValues, ADecimalKeepsEveryDigit)
{
    struct Case {
        const char* magnitude;
        int scale;
        bool negative;
        Value value;
    };
    const Case cases[] = {
        {"12d687", 2, false, 12345.67},
        {"12d687", 2, true, -12345.67},
        {"5", 3, false, 0.005},
        {"4e2", 2, false, 12.5},
        {"64", 2, false, 1},
        {"0", 4, true, 0},
        {"112210f47de98115", 0, false, Q_INT64_C(1234567890123456789)},
        // More digits than a double holds.
        {"ab54a98ceb1f0ad3", 4, true, "-1234567890123456.7891"},
        {"3fd35eb6d797a91be38f34e", 0, false, "1234567890123456789012345678"},
        {"3fd35eb6d797a91be38f34e", 28, false, "0.1234567890123456789012345678"},
    };
    db.run("CREATE TEMP TABLE copied (Value " + copiedType({.type = MDB_NUMERIC}) + ")");
    for (const auto& [magnitude, scale, negative, value] : cases) {
        const Value read = fixedValue({.type = MDB_NUMERIC, .scale = scale}, decimalBytes(magnitude, negative));
        EXPECT_EQ(read, value) << magnitude << " " << scale;
        db.run("INSERT INTO copied VALUES (?)", read);
    }
    EXPECT_THAT(
        rows("SELECT Value FROM copied WHERE length(Value) > 20"),
        ElementsAre("-1234567890123456.7891", "1234567890123456789012345678", "0.1234567890123456789012345678"));

    // An amount reaches Money through a column of the workarea.
    const Value amount = fixedValue({.type = MDB_NUMERIC, .scale = 4}, decimalBytes("7048860ddf79"));
    db.run("INSERT INTO dtMtg (ClBal) VALUES (?)", amount);
    EXPECT_EQ(db.scalar<Money>("SELECT ClBal FROM dtMtg"), Money::fromUnits(Q_INT64_C(123456789012345)));
}

TEST_F(StoredValues, AReplicationIdIsAGuid)
{
    const QByteArray id = QByteArray::fromHex("33221100554477668899aabbccddeeff");
    EXPECT_EQ(fixedValue({.type = MDB_REPID}, id), "{00112233-4455-6677-8899-AABBCCDDEEFF}");
    EXPECT_THROW(fixedValue({.type = MDB_REPID}, id.left(15)), Error);
    EXPECT_THROW(fixedValue({.type = MDB_NUMERIC}, decimalBytes("1").left(16)), Error);
}

TEST_F(StoredValues, AValueAmongThoseOfVaryingLengthFillsItsPlace)
{
    // A calculated value: a header that ends with its length, the value, and three bytes more. Access keeps a result
    // that is Null as that wrapping of nothing, all of its 23 bytes 0.
    const auto wrapping = [](const char* length, const QByteArray& value) {
        return QByteArray(16, '\0') + QByteArray::fromHex(length) + value + QByteArray(3, '\0');
    };
    const QByteArray wrapped = wrapping("04000000", "abcd");
    EXPECT_EQ(calculatedValue(wrapped), QByteArrayView("abcd"));
    const QByteArray empty(23, '\0');
    EXPECT_EQ(calculatedValue(empty), std::nullopt);
    QByteArray marked = empty;
    marked[8] = 1;
    // Bytes that a length leaves over, or that it would need, contradict the wrapping's size.
    const QByteArray contradictions[] = {
        wrapped.left(23), wrapped.left(19), wrapped + '\0', wrapping("03000000", "abcd"), wrapping("05000000", "abcd"),
        empty.left(20),   empty + '\0',     marked,
    };
    for (const QByteArray& contradiction : contradictions)
        EXPECT_THROW(calculatedValue(contradiction), Error) << contradiction.toHex().toStdString();

    // A number kept there, as a decimal may be, takes as many bytes as in the part of fixed size.
    EXPECT_EQ(fixedValue({.type = MDB_LONGINT}, QByteArray::fromHex("0c000000")), 12);
    EXPECT_THROW(fixedValue({.type = MDB_LONGINT}, QByteArray::fromHex("0c00000000")), Error);
    EXPECT_THROW(fixedValue({.type = MDB_NUMERIC}, decimalBytes("1") + '\0'), Error);
}

} // namespace

} // namespace vittaram
