#pragma once

#include "core/error.h"
#include "data/value.h"

#include <QByteArrayView>

#include <optional>

#include <mdbtools.h>

namespace vittaram {

/// Kinds of column that the newer Access formats add to those that libmdb names.
inline constexpr int largeNumberType = 0x13;
inline constexpr int extendedDateTimeType = 0x14;

/// How the values of one column of an Access-format table are stored, as far as reading them goes.
struct StoredColumn {
    /// The kind of its values; 0 where it is not known.
    int type = 0;
    /// Of a decimal, how many of its digits follow the point.
    int scale = 0;
    /// The column holds the result of an expression, wrapped in a form of its own among the values of varying
    /// length, whatever its kind.
    bool calculated = false;
};

/// The refusal of a file whose structure does not hold together, which continues the file's name.
class Damaged : public Error
{
public:
    Damaged()
        : Error("is damaged or cut short.")
    {
    }
    /// Of damage found in one of its tables.
    explicit Damaged(const QString& table)
        : Error("is damaged or cut short, in its table " + table + ".")
    {
    }
};

/// Ends the reading of a file whose structure does not hold together.
[[noreturn]] void failDamaged();

/// Whether the reader can tell the values of such a column. A column that it cannot is copied as Null, so that no
/// value is ever made up of the bytes of another form.
bool isReadable(const StoredColumn& column);

/// Whether a column of this kind may be defined with this size in bytes. A kind that the reader knows only by its
/// number may have any. A column of a kind of fixed size kept among those of varying length may be defined with less
/// than its kind takes, as the newer formats define a decimal there.
bool fitsItsKind(int type, int size, bool fixed = true);

/// Whether each value of such a column takes a few bytes of the row itself, which fixedValue() decodes.
bool hasFixedSize(const StoredColumn& column);

/// The value that a readable column of fixed size stores in these bytes. Throws an Error when they are not as many as
/// its kind takes.
Value fixedValue(const StoredColumn& column, QByteArrayView bytes);

/// The bytes of a calculated value within its wrapping, a header that ends with their length, and three bytes more;
/// none where the wrapping is that of a result that is Null, which holds nothing and is 0 throughout. Throws an Error
/// when the wrapping's length contradicts its size, or it holds nothing with other bytes.
std::optional<QByteArrayView> calculatedValue(QByteArrayView wrapped);

/// A text as a file keeps it, in a row or a long value. The oldest format keeps a byte a character, in the file's code
/// page; libmdb reads the five bytes that Windows-1252 leaves undefined as "?", where Windows reads each as the
/// character of its number, so that nothing is lost.
QString storedText(MdbHandle& mdb, QByteArrayView bytes);

/// The type that such a column is declared with in the copy, so that the copy keeps each value as it was read.
QString copiedType(const StoredColumn& column);

} // namespace vittaram
