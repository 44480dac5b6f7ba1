#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What a figure of the books may be, whether it is typed into its box, computed by the program or imported: the one
// place that says it, as text_limits does for text. Every figure lies below Money::limit() either way.

namespace vittaram {

struct FigureRule {
    /// A box for it takes no minus, and the program's own computation never makes it negative.
    bool negative = true;
    /// Its box takes no decimal point.
    bool whole = false;
    /// The least and the most that its box lets stand, where it says more than the sign, such as a rate's bounds.
    std::optional<double> least;
    std::optional<double> most;

    bool operator==(const FigureRule&) const = default;
};

/// The rule of a figure's column: one that may be anything below the limit where nothing more is said. Names ignore
/// case.
FigureRule figureRule(const QString& table, const QString& column);

/// Whether a figure keeps its rule.
bool keepsFigureRule(double figure, const FigureRule& rule);

/// Whether a figure lies within the rule's least and most, whatever its sign and form.
bool isWithinFigureRange(double figure, const FigureRule& rule);

/// "a number from 0 below 1000000000", "a whole number from 1 to 99", in the words of an import's refusal.
QString figureRuleText(const FigureRule& rule, const QString& limit);

} // namespace vittaram
