#pragma once

#include "exchange/table_merge.h"

#include <span>

namespace vittaram {

/// A date that the program writes as that of the row's meeting, or that its entry holds to the meeting's day.
struct MeetingDate {
    const char* table;
    const char* column;
};

/// The dates of a meeting's rows that no entry of the program puts after the meeting's day.
std::span<const MeetingDate> meetingDates();

/// Refuses the file where a row that the rule has merged bears, in a column that the rule copies, a meeting's date
/// after today. A meeting so dated keeps its group from ever meeting again; the rows of a meeting bear its date, by
/// which the books find a period's rows and accrue a loan's interest; and a meeting's bank dates are the earliest that
/// the next meeting's bank entry takes. No entry of the program puts any of them after the meeting's day. The dates
/// that rightly lie ahead, such as a loan's due date, pass.
void refuseMeetingsAfter(Database& gConn, const MergeRule& rule, QDate today);

} // namespace vittaram
