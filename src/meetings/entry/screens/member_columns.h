#pragma once

#include "data/figure_limits.h"
#include "meetings/entry/meeting.h"

#include <QStringList>

#include <functional>

namespace vittaram {

/// The columns of grdMem, numbered by their place in a member's row. The numbers in between are not shown.
namespace memberColumn {
enum Number {
    Code = 5,
    Name = 6,
    Attendance = 7,
    Compulsory = 10,
    CompulsoryClosing = 11,
    Voluntary = 13,
    VoluntaryClosing = 14,
    Repaid = 21,
    RepaidToDate = 22,
    Interest = 34,
    Penalty = 35,
    Borrowed = 37,
    Months = 38,
    Purpose = 39,
    Rate = 40,
    Withdrawal = 41,
    VoluntaryBalance = 42,
    SavingsBalance = 53,
    PurposeCode = 59,
    Count = 60,
};
} // namespace memberColumn

struct MemberGridColumn {
    int number;
    /// From the top tier down.
    QStringList captions;
    int width;
    Qt::Alignment alignment;
    std::function<QString(const MeetingMember&)> text;
    /// What stands below the column, if anything.
    std::function<QString(const MemberTotals&)> total;
};

/// The shown columns from left to right.
std::vector<MemberGridColumn> memberGridColumns(bool openingMeeting);

/// The amount that is typed into a column; null for a column that takes none.
Money MeetingMember::*typedAmountOf(int column);

/// What the floating box takes in a column that is typed into: the rule of the member's meeting row's column behind
/// it, the count of meetings attended in the opening meeting's attendance column.
FigureRule typedRuleOf(int column);

} // namespace vittaram
