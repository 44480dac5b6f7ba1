#pragma once

#include "data/figure_limits.h"

#include <QString>

#include <vector>

struct sqlite3;

namespace vittaram {

/// A value of a row and what its column keeps, tested with the row's other values in one call.
struct ValueTest {
    enum class Kind : char { WholeNumber, YesNo, Day, Moment, Amount, Text };

    /// The value in SQL.
    QString value;
    Kind kind;
    /// The least and the most of a whole number.
    qint64 least = 0;
    qint64 most = 0;
    FigureRule figure = {};
    /// The most characters of a text.
    int longest = 0;
};

/// Which values a test of values holds for.
enum class Doubt {
    /// Those that may be other than their columns keep.
    Refusal,
    /// Also those that an import would store in another form, such as an amount with more decimals than an amount has.
    Converting,
};

/// SQL that holds where any of the values may be other than its column keeps: a whole number beyond its range, with a
/// fraction or breaking its figure's rule, a Yes or No other than 0 or 1, a day or moment not in the books' form or
/// beyond the enterable days, an amount that breaks its rule or lies at Money::limit() or beyond, a text with a
/// TextFault, and a text or bytes in place of anything else. A Null holds none of these. A value that is only near a
/// limit may hold too, so that what reads the row decides. Where converting, it holds as well for an amount that
/// isStoredFigureToConvert() tells, the only kind that the import stores in another form while its column keeps it. A
/// call or two for a whole row cost a table's scan little.
QString isAnyValueDoubtful(const std::vector<ValueTest>& values, Doubt doubt = Doubt::Refusal);

/// Gives the connection the SQL function behind isAnyValueDoubtful().
bool addValueTest(sqlite3* connection);

} // namespace vittaram
