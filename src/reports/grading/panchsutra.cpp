#include "reports/grading/panchsutra.h"

#include "core/numbers.h"

namespace vittaram {

namespace {

constexpr double normTestBound = 70;
constexpr double gradeOneBound = 80;
constexpr double gradeTwoBound = 70;

std::optional<int> bookScore(const GroupPerformance& group, GradingRules::Books books)
{
    int kept = 0;
    int marks = 0;
    for (const std::optional<int>& mark : group.bookMarks) {
        kept += mark.has_value();
        marks += mark.value_or(0);
    }
    // Added marks count only for a group that has all five books.
    const int score = books == GradingRules::Books::MarksCounted ? kept : kept == gradedBookCount ? marks : 0;
    return score > 0 ? std::optional(score) : std::nullopt;
}

bool passesNormTest(const GroupPerformance& group, GradingRules::Test test)
{
    Norm tested = group.repayment;
    if (test == GradingRules::Test::LastNormThatWasDue) {
        for (const Norm& norm : group.norms()) {
            if (norm.wasDue())
                tested = norm;
        }
    }
    return withoutNoise(tested.percentage().value_or(0)) > normTestBound;
}

/// Meetings, rupees and books all go into the same two sums, so the money weighs most.
std::optional<double> compositePercentage(const GroupPerformance& group, std::optional<int> books,
                                          const GradingRules& rules)
{
    double achieved = 0;
    double due = 0;
    const auto add = [&](double& total, std::optional<double> term) {
        total += term.value_or(0);
        if (rules.roundsTotals)
            total = roundHalfEven(total);
    };
    for (const Norm& norm : group.norms()) {
        if (rules.terms == GradingRules::Terms::EveryNorm || norm.wasDue()) {
            add(achieved, norm.achieved);
            add(due, norm.due);
        }
    }
    if (books) {
        add(achieved, *books);
        add(due, gradedBookCount);
    }
    return Norm{achieved, due}.percentage();
}

} // namespace

std::optional<double> Norm::percentage() const
{
    return achieved ? percentageIfAny(*achieved, due.value_or(0)) : std::nullopt;
}

Assessment assess(const GroupPerformance& group, const GradingRules& rules)
{
    const std::optional<int> books = bookScore(group, rules.books);
    const std::optional<double> composite = compositePercentage(group, books, rules);
    if (!composite)
        return {books, std::nullopt};
    if (*composite >= gradeOneBound && passesNormTest(group, rules.test))
        return {books, Grade::I};
    return {books, *composite >= gradeTwoBound ? Grade::II : Grade::III};
}

} // namespace vittaram
