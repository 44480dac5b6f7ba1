#pragma once

#include "data/database.h"

namespace vittaram {

/// Refuses the file where a row of the attached source's table that the filter takes, its values converted, bears a
/// meeting's date after today. A meeting so dated keeps its group from ever meeting again; the rows of a meeting bear
/// its date, by which the books find a period's rows and accrue a loan's interest; and a meeting's bank dates are the
/// earliest that the next meeting's bank entry takes. No entry of the program puts any of them after the meeting's
/// day. The dates that rightly lie ahead, such as a loan's due date, pass. In the filter the row is called "s".
void refuseMeetingsAfter(Database& gConn, const QString& workareaTable, const QString& sourceTable, const Sql& filter,
                         QDate today);

} // namespace vittaram
