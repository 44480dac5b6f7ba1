#include "exchange/reader/stored_values.h"

#include "exchange/day_number.h"
#include "exchange/reader/reader_protocol.h"

#include <QUuid>
#include <QtEndian>

#include <mdbtools.h>

#include <array>

namespace vittaram {

namespace {

constexpr qsizetype replicationIdSize = 16;
constexpr qsizetype decimalSize = 17;
/// A calculated decimal has the form that Windows gives a decimal among its variants.
constexpr qsizetype calculatedDecimalSize = 16;
constexpr int extendedDateTimeSize = 42;
/// The most digits that a decimal may have after its point.
constexpr int mostDecimalScale = 28;
/// A double keeps this many digits of any decimal.
constexpr qsizetype digitsOfDouble = 15;

template <typename T>
T number(QByteArrayView bytes)
{
    if (std::cmp_less(bytes.size(), sizeof(T)))
        failDamaged();
    return qFromLittleEndian<T>(bytes.data());
}

/// Access shows a replication ID as a GUID in braces.
QString replicationId(QByteArrayView bytes)
{
    if (bytes.size() < replicationIdSize)
        failDamaged();
    const auto byte = [&](qsizetype index) { return static_cast<uchar>(bytes[index]); };
    const QUuid id(number<quint32>(bytes), number<quint16>(bytes.sliced(4)), number<quint16>(bytes.sliced(6)), byte(8),
                   byte(9), byte(10), byte(11), byte(12), byte(13), byte(14), byte(15));
    return id.toString(QUuid::WithBraces).toUpper();
}

/// The digits of a whole number of 128 bits, given as four words, the most significant first.
QString digitsOf(std::array<quint32, 4> words)
{
    constexpr quint64 base = 10;
    QString digits;
    do {
        quint64 remainder = 0;
        for (quint32& word : words) {
            const quint64 part = (remainder << 32) | word;
            word = static_cast<quint32>(part / base);
            remainder = part % base;
        }
        digits.prepend(QChar(u'0' + static_cast<char16_t>(remainder)));
    } while (std::ranges::any_of(words, [](quint32 word) { return word != 0; }));
    return digits;
}

/// A decimal of a whole number of 128 bits, given as four words, the most significant first, whose scale places the
/// point. It is kept as a number where a number holds it exactly, and as its exact text otherwise.
Value decimal(std::array<quint32, 4> words, int scale, bool negative)
{
    if (scale < 0 || scale > mostDecimalScale)
        failDamaged();
    const QString digits = digitsOf(words).rightJustified(scale + 1, u'0');
    QString text = digits.left(digits.size() - scale);
    QString fraction = digits.right(scale);
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += '.' + fraction;
    if (negative && text != "0")
        text.prepend('-');

    bool whole = false;
    if (const qint64 wholeNumber = text.toLongLong(&whole); whole)
        return wholeNumber;
    QString significant = text;
    significant.remove(u'-').remove(u'.');
    while (significant.startsWith(u'0'))
        significant.remove(0, 1);
    while (significant.endsWith(u'0'))
        significant.chop(1);
    if (significant.size() <= digitsOfDouble)
        return text.toDouble();
    return text;
}

constexpr char negativeSign = '\x80';

/// A stored decimal is a sign and four little-endian words, the most significant first; the column gives its scale.
Value storedDecimal(QByteArrayView bytes, int scale)
{
    std::array<quint32, 4> words{};
    for (size_t index = 0; index < words.size(); ++index)
        words[index] = number<quint32>(bytes.sliced(1 + 4 * static_cast<qsizetype>(index)));
    return decimal(words, scale, (bytes[0] & negativeSign) != 0);
}

/// A calculated decimal keeps its own scale and sign after two bytes of its kind, then the highest of its three words,
/// then the two lower ones as a little-endian number of 64 bits.
Value calculatedDecimal(QByteArrayView bytes)
{
    const auto low = number<quint64>(bytes.sliced(8));
    return decimal({0, number<quint32>(bytes.sliced(4)), static_cast<quint32>(low >> 32), static_cast<quint32>(low)},
                   static_cast<uchar>(bytes[2]), (bytes[3] & negativeSign) != 0);
}

/// How many bytes each value of a kind of fixed size takes.
qsizetype sizeOfValue(const StoredColumn& column)
{
    switch (column.type) {
    case MDB_BYTE:
        return 1;
    case MDB_INT:
        return 2;
    case MDB_LONGINT:
    case MDB_FLOAT:
        return 4;
    case largeNumberType:
    case MDB_MONEY:
    case MDB_DOUBLE:
    case MDB_DATETIME:
        return 8;
    case MDB_REPID:
        return replicationIdSize;
    case MDB_NUMERIC:
        return column.calculated ? calculatedDecimalSize : decimalSize;
    default:
        return 0;
    }
}

} // namespace

[[noreturn]] void failDamaged()
{
    throw Damaged();
}

bool isReadable(const StoredColumn& column)
{
    switch (column.type) {
    case MDB_BOOL:
    case MDB_TEXT:
    case MDB_MEMO:
        return true;
    // An expression yields no binary value.
    case MDB_BINARY:
    case MDB_OLE:
        return !column.calculated;
    default:
        return hasFixedSize(column);
    }
}

bool fitsItsKind(int type, int size, bool fixed)
{
    constexpr int longestText = 510;
    if (!fixed && hasFixedSize({.type = type}))
        return size > 0 && size <= sizeOfValue({.type = type});
    switch (type) {
    case MDB_BOOL:
        return size <= 1;
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_FLOAT:
    case largeNumberType:
    case MDB_MONEY:
    case MDB_DOUBLE:
    case MDB_DATETIME:
    case MDB_REPID:
    case MDB_NUMERIC:
        return size == sizeOfValue({.type = type});
    case MDB_TEXT:
    case MDB_BINARY:
        return size > 0 && size <= longestText;
    // A long value keeps only a reference of fixed size in the row, and so does a list, as a key of its hidden table.
    case MDB_MEMO:
    case MDB_OLE:
        return size == 0;
    case MDB_COMPLEX:
        return size == 4;
    case extendedDateTimeType:
        return size == extendedDateTimeSize;
    default:
        return type > 0 && type < extendedDateTimeType;
    }
}

bool hasFixedSize(const StoredColumn& column)
{
    switch (column.type) {
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case largeNumberType:
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_DATETIME:
    case MDB_REPID:
    case MDB_NUMERIC:
        return true;
    default:
        return false;
    }
}

Value fixedValue(const StoredColumn& column, QByteArrayView bytes)
{
    if (bytes.size() != sizeOfValue(column))
        failDamaged();
    switch (column.type) {
    case MDB_BYTE:
        return number<quint8>(bytes);
    case MDB_INT:
        return number<qint16>(bytes);
    case MDB_LONGINT:
        return number<qint32>(bytes);
    case largeNumberType:
        return number<qint64>(bytes);
    case MDB_MONEY:
        return Money::fromUnits(number<qint64>(bytes));
    case MDB_FLOAT:
        // By way of its seven digits, so that 0.1 does not become 0.100000001.
        return QString::number(number<float>(bytes), 'g', 7).toDouble();
    case MDB_DOUBLE:
        return number<double>(bytes);
    case MDB_DATETIME: {
        Value moment = momentOfDayNumber(number<double>(bytes));
        if (moment.isNull())
            failDamaged();
        return moment;
    }
    case MDB_REPID:
        return replicationId(bytes);
    case MDB_NUMERIC:
        return column.calculated ? calculatedDecimal(bytes) : storedDecimal(bytes, column.scale);
    default:
        Q_ASSERT(!hasFixedSize(column));
        return {};
    }
}

std::optional<QByteArrayView> calculatedValue(QByteArrayView wrapped)
{
    constexpr qsizetype lengthAt = 16;
    constexpr qsizetype valueAt = lengthAt + 4;
    // Every wrapping that Access writes ends with as many bytes after its value.
    constexpr qsizetype afterValue = 3;
    if (wrapped.size() < valueAt + afterValue)
        failDamaged();
    const auto length = number<quint32>(wrapped.sliced(lengthAt));
    if (length != quint64(wrapped.size() - valueAt - afterValue))
        failDamaged();
    if (length > 0)
        return wrapped.sliced(valueAt, length);
    // A result that is Null is kept as the wrapping of nothing, 0 throughout.
    if (std::ranges::any_of(wrapped, [](char byte) { return byte != 0; }))
        failDamaged();
    return {};
}

QString storedText(MdbHandle& mdb, QByteArrayView bytes)
{
    constexpr guint16 windows1252 = 1252;
    // Of 0x80 to 0x9f; the others are those of Latin-1.
    static constexpr std::array<char16_t, 32> beyondAscii{
        0x20ac, 0x0081, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008d, 0x017d, 0x008f, 0x0090, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022,
        0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0x009d, 0x017e, 0x0178};
    if (mdb.f->jet_version == MDB_VER_JET3 && mdb.f->code_page == windows1252) {
        QString text;
        text.reserve(bytes.size());
        for (const char byte : bytes) {
            const auto code = static_cast<uchar>(byte);
            text += QChar(code >= 0x80 && code < 0xa0 ? beyondAscii[code - 0x80] : char16_t(code));
        }
        return text;
    }
    // libmdb cuts a text at the size of its binding, and a stored byte can take three in UTF-8.
    QByteArray stored = bytes.toByteArray();
    mdb_set_bind_size(&mdb, 3 * stored.size() + MDB_BIND_SIZE);
    char* text = mdb_col_to_string(&mdb, stored.data(), 0, MDB_TEXT, static_cast<int>(stored.size()));
    mdb_set_bind_size(&mdb, MDB_BIND_SIZE);
    const QString read = QString::fromUtf8(text);
    g_free(text);
    return read;
}

QString copiedType(const StoredColumn& column)
{
    if (!isReadable(column))
        return unreadColumnType;
    switch (column.type) {
    case MDB_TEXT:
    case MDB_MEMO:
    case MDB_REPID:
        return "TEXT COLLATE NOCASE";
    case MDB_BINARY:
    case MDB_OLE:
        return "BLOB";
    case MDB_NUMERIC:
        // No type at all, so that the exact text of a long decimal is not made a number.
        return "";
    default:
        return "NUMERIC";
    }
}

} // namespace vittaram
