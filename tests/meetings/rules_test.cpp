#include "core/dates.h"
#include "meetings/accrual.h"
#include "meetings/generation.h"
#include "support/printers.h"

namespace vittaram {

using enum MeetingFrequency;

TEST(Schedule, ProposesTheNextMeeting)
{
    const QDate today(2030, 1, 1);
    const std::tuple<MeetingSchedule, QDate, QDate> cases[] = {
        {{"W", {}, 1}, {2024, 3, 6}, {2024, 3, 11}},  {{"W", {}, 7}, {2024, 3, 4}, {2024, 3, 17}},
        {{"M", 2, 3}, {2024, 3, 9}, {2024, 4, 10}},   {{"M", 4, 3}, {2024, 3, 9}, {2024, 4, 24}},
        {{"M", 4, 1}, {2024, 3, 9}, {2024, 4, 29}},   {{"M", 5, 15}, {2024, 12, 20}, {2025, 1, 15}},
        {{"M", 5, 31}, {2024, 1, 31}, {2024, 2, 29}}, {{"M", 2, 15}, {2024, 3, 9}, {2024, 4, 8}},
        {{"F", 1, 1}, {2024, 3, 14}, {2024, 3, 28}},  {{"F", 1, 1}, {2024, 3, 15}, {2024, 4, 1}},
        {{"F", 3, 1}, {2024, 3, 20}, {2024, 4, 8}},   {{"", 1, 1}, {2024, 3, 20}, today},
    };
    for (const auto& [schedule, last, next] : cases)
        EXPECT_EQ(proposeMeeting({.schedule = schedule, .lastDate = last}, today).date, next) << slashDate(last);
}

TEST(Schedule, NumbersNoMeetingThatAnIntCannotHold)
{
    constexpr int largest = std::numeric_limits<int>::max();
    const QDate today(2030, 1, 1);
    EXPECT_EQ(proposeMeeting({.lastNumber = largest - 1}, today).number, largest);
    EXPECT_EQ(proposeMeeting({.lastNumber = 0, .heldBefore = largest - 1}, today).number, largest);
    for (const GroupMeetings& group :
         {GroupMeetings{.lastNumber = largest}, {.lastNumber = 0, .heldBefore = largest}}) {
        try {
            proposeMeeting(group, today);
            ADD_FAILURE() << "no refusal";
        } catch (const Error& refusal) {
            EXPECT_EQ(refusal.message(),
                      "No further meeting of the group can be numbered, for the last one has the number 2147483647.");
        }
    }
}

TEST(Accrual, CountsWholePeriodsAndCarriesTheRest)
{
    using enum AccrualRule;
    struct Case {
        MeetingFrequency frequency;
        AccrualRule rule;
        int days;
        int carriedIn;
        double interest;
        int carriedOut;
    };
    const Case cases[] = {
        {Weekly, Posting, 0, 0, 5, 0},     {Weekly, Posting, 3, 0, 0, 3},        {Weekly, Posting, 4, 0, 5, 0},
        {Weekly, Posting, 7, 3, 10, 0},    {Weekly, Posting, 15, 0, 10, 1},      {Weekly, Repair, 10, 3, 5, 6},
        {Weekly, Repair, -3, 0, 0, 4},     {Fortnightly, Posting, 12, 0, 0, 12}, {Fortnightly, Posting, 14, 14, 10, 13},
        {Monthly, Posting, 26, 28, 20, 0}, {Monthly, Posting, 182, 0, 120, 0},   {Weekly, Posting, 336, 0, 480, 0},
    };
    const QDate start(2023, 1, 15);
    for (const Case& each : cases) {
        const Accrual accrual = accrue({start, 12, 2}, {start.addDays(each.days), {}, 1000_rs, {}, 0, each.carriedIn},
                                       each.frequency, each.rule);
        EXPECT_DOUBLE_EQ(accrual.interest, each.interest) << each.days;
        EXPECT_EQ(accrual.carriedDays, each.carriedOut) << each.days;
    }

    const LoanPosition paidAhead{start, {}, 0_rs, 10_rs, 7.5};
    EXPECT_EQ(accrue({start, 12, 2}, paidAhead, Weekly, Posting).closing, -2.5);
    EXPECT_EQ(accrue({start, 12, 2}, paidAhead, Weekly, Repair).closing, 0);
}

} // namespace vittaram
