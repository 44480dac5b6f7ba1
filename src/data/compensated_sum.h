#pragma once

#include "data/value.h"

#include <cmath>

// As SQLite declares it.
typedef struct Mem sqlite3_value; // NOLINT(modernize-use-using)
struct sqlite3;

namespace vittaram {

/// Adds up numbers as the database's sum() and total() do, which are made of it: Null is passed over, a text counts as
/// the number that it reads as, and decimals are added with compensation (Kahan, Babuska and Neumaier, as SQLite itself
/// does from 3.43 on). Without it each addition can lose a little of a large total, and a total of amounts that are
/// each stored exactly could read back a ten-thousandth out.
/// While every number is an amount, the nearest decimal to a whole number of ten-thousandths below
/// Money::exactlyStored(), they are added in ten-thousandths, so that the total is exact and reads back as the amount
/// that it is wherever that is below the same bound: each stored decimal is a little off its amount, and the little
/// errors of many add up beyond what compensation can take away.
/// All zero bytes are a sum of nothing, as the database hands an aggregate its memory.
struct CompensatedSum {
    qint64 whole = 0;
    double sum = 0;
    double compensation = 0;
    qint64 units = 0;
    bool counted = false;
    bool decimal = false;
    bool overflow = false;
    /// A number that is no amount has been added.
    bool inexact = false;
    /// The value last added is a text or bytes that is no number, which counts as the number that it begins with.
    bool noNumber = false;

    void add(sqlite3_value* value);

    /// As total(): a decimal, 0 for nothing.
    double total() const;
    /// Whether a total of decimals, which amounts are, reads as an amount: below Money::largestStored(), beyond which
    /// no read goes. Where it does not, the database's sum() and total() fail with unheldTotalCode.
    bool isHeld() const { return !decimal || Money::faultOfStored(total()) != Money::StoredFault::PastLargest; }
    /// As sum(): Null when nothing but Null was added or the decimals add up to no number, and a whole number while
    /// only whole numbers were. Throws DatabaseError where a sum of whole numbers runs over.
    Value result() const;

private:
    void add(double number);
};

/// The result code with which the database's sum() and total() fail where isHeld() does not hold; a statement throws
/// that as a DatabaseError of the kind UnheldTotal. SQLite's own code for an error in SQL, marked as ours by a second
/// code of its kind that SQLite itself gives no failure.
inline constexpr int unheldTotalCode = 1 | (241 << 8);

/// The values added up in SQL as "ifnull(a, 0) + ifnull(b, 0) …" adds them, through a function of the connection that
/// notes each that is no number where the connection notes its figures (FiguresNotedIn), as sum() does. Also for one
/// value alone, as a figure that a query compares: "count(CASE WHEN figures(Sav_Comp) > 0 THEN 1 END)". As it notes
/// what it reads, a query calls it only where the figure counts in what it gives back: among the values that it returns
/// or adds up, never in a WHERE, whose conditions SQL may test in any order, also on rows that the others leave out.
QString figuresAdded(const QStringList& values);

/// Holds, in SQL, where any of the stored values is no figure below Money::limit(): a text or bytes that are no number,
/// or a number at or beyond the limit as it reads. It is Money::faultOfStored itself, through a function of the
/// connection that tests a row's figures in one call, which costs little more than a call for one of them.
QString isFigureToMend(const QStringList& values);

/// Whether a stored value is not a figure that the program reads without a fault and would store as it stands: a text
/// or bytes, a figure to mend, or a decimal with more decimals than an amount has. A Null is none.
bool isStoredFigureToConvert(sqlite3_value* value);

/// The same for a number that is stored as a decimal or as a whole number.
bool isStoredNumberToConvert(double number, bool decimal);

/// Holds, in SQL, where any of the values is one that isStoredFigureToConvert() tells. It too tests a row's figures in
/// one call of a function of the connection.
QString isFigureToConvert(const QStringList& values);

/// Gives a connection the functions that isFigureToMend and isFigureToConvert call. False where it cannot.
bool addFigureTest(sqlite3* connection);

} // namespace vittaram
