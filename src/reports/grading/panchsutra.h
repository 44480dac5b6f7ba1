#pragma once

#include <array>
#include <optional>

// The five norms by which a group is judged: regular meetings, regular saving, regular inter-loaning, timely repayment
// and books of accounts.

namespace vittaram {

/// What a group did, beside what was expected of it. A sum is empty when no graded month has a figure for it.
struct Norm {
    std::optional<double> achieved;
    std::optional<double> due;

    bool wasDue() const { return due > 0; }
    /// May exceed 100. Empty when nothing was due or nothing is recorded.
    std::optional<double> percentage() const;
};

inline constexpr int gradedBookCount = 5;

/// What the grading records of a period say about one group.
struct GroupPerformance {
    Norm meetings;
    Norm saving;
    std::optional<double> lent;
    Norm repayment;
    /// Of the latest graded month: 0 for a book that the group keeps itself, 1 for one that is kept for it, and empty
    /// for one that is not kept.
    std::array<std::optional<int>, gradedBookCount> bookMarks;

    /// The four measured norms in their order. Lending is measured against the saving that was collected.
    std::array<Norm, 4> norms() const { return {meetings, saving, {lent, saving.achieved}, repayment}; }
};

/// The points in which the reports judge differently, so that one group may get different grades from them.
struct GradingRules {
    enum class Books { MarksAdded, MarksCounted };
    enum class Terms { EveryNorm, NormsThatWereDue };
    enum class Test { TimelyRepayment, LastNormThatWasDue };

    Books books;
    Terms terms;
    /// The norm that must lie above 70 for grade I.
    Test test;
    /// Whether both totals are rounded to whole numbers after each addition.
    bool roundsTotals;
};

inline constexpr GradingRules revolvingFundRules{GradingRules::Books::MarksAdded, GradingRules::Terms::NormsThatWereDue,
                                                 GradingRules::Test::LastNormThatWasDue, false};
inline constexpr GradingRules gradingStatusRules{GradingRules::Books::MarksCounted, GradingRules::Terms::EveryNorm,
                                                 GradingRules::Test::TimelyRepayment, true};
inline constexpr GradingRules gradingSummaryRules{GradingRules::Books::MarksCounted,
                                                  GradingRules::Terms::NormsThatWereDue,
                                                  GradingRules::Test::LastNormThatWasDue, true};

enum class Grade { I, II, III };

struct Assessment {
    /// Out of five. A group that scores nothing has no score, and its books stay out of the grade.
    std::optional<int> bookScore;
    /// Empty when nothing at all was due.
    std::optional<Grade> grade;
};

Assessment assess(const GroupPerformance& group, const GradingRules& rules);

} // namespace vittaram
