#include "reports/grading/panchsutra.h"

namespace vittaram {

namespace {

using Marks = decltype(GroupPerformance::bookMarks);

constexpr auto none = std::nullopt;
constexpr Marks keptForThem{1, 1, 1, 1, 1};

} // namespace

TEST(Panchsutra, EachReportGradesByItsOwnRules)
{
    using enum Grade;
    struct Case {
        const char* what;
        GroupPerformance group;
        std::optional<Grade> status, summary, revolvingFund;
    };
    const Case cases[] = {
        {"never graded", {}, none, none, none},
        {"repayment just above 70", {{2, 4}, {1000, 1000}, 800, {70.5, 100}, keptForThem}, I, I, I},
        {"repayment of exactly 70", {{2, 4}, {1000, 1000}, 800, {350, 500}, keptForThem}, II, II, II},
        {"no instalment due", {{10, 10}, {1000, 1000}, 800, {0, 0}, keptForThem}, II, I, I},
        {"due, but nothing recorded", {{10, 10}, {1000, 1000}, 1000, {none, 100}, keptForThem}, II, II, II},
        {"composite of exactly 80", {.repayment = {80, 100}}, I, I, I},
        {"composite of exactly 70", {.repayment = {70, 100}}, II, II, II},
        {"composite below 70", {.repayment = {6999, 10000}}, III, III, III},
        {"a half rounds up to 80", {.repayment = {79.5, 100}}, I, I, II},
        {"a half rounds down to 56", {.repayment = {56.5, 81}}, III, III, III},
        {"saving that was not due", {.saving = {500, none}, .lent = 100}, II, III, III},
        {"books alone", {.bookMarks = {0, 0, 0, 0, none}}, II, II, none},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(assess(test.group, gradingStatusRules).grade, test.status);
        EXPECT_EQ(assess(test.group, gradingSummaryRules).grade, test.summary);
        EXPECT_EQ(assess(test.group, revolvingFundRules).grade, test.revolvingFund);
    }
}

TEST(Panchsutra, BookMarksAreCountedForTheGradeAndAddedForTheRevolvingFund)
{
    const std::tuple<Marks, std::optional<int>, std::optional<int>> cases[] = {
        {{1, 1, 1, 0, 1}, 5, 4},
        {{0, 0, 0, 0, 0}, 5, none},
        {{1, 1, none, 1, 1}, 4, none},
        {{}, none, none},
    };
    for (const auto& [marks, counted, added] : cases) {
        EXPECT_EQ(assess({.bookMarks = marks}, gradingStatusRules).bookScore, counted);
        EXPECT_EQ(assess({.bookMarks = marks}, revolvingFundRules).bookScore, added);
    }
}

} // namespace vittaram
