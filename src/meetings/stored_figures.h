#pragma once

#include "data/database.h"
#include "data/stored_figure.h"

#include <QSet>

#include <optional>

// The figures of a group's books that no amount box would take: named where they stop a total, a read or a save, so
// that the bookkeeper knows which to correct.

namespace vittaram {

/// The part of the books in which figures are looked for: all groups, a group, or one meeting of a group.
struct FigureScope {
    std::optional<int> groupCode;
    std::optional<int> meeting;
};

/// A list of figures to correct, as it is shown: the first 20, and how many more there are.
class FigureList
{
public:
    void add(const QString& figure);
    bool isEmpty() const { return m_count == 0; }
    /// One line for each figure shown, and a last line that counts the rest.
    QString text() const;

private:
    QStringList m_shown;
    qsizetype m_count = 0;
};

/// Reads the stored figures that are written on into other rows, as a new meeting carries its balances forward, and
/// notes each that reads as another than the one stored (no number, or at or beyond Money::largestStored()), so that
/// nothing is written from it.
class CarriedFigures
{
public:
    /// The figure of a row of the table, placed by the row's GroupCode, MtgNo and Group_M_Code where it has them.
    Money operator()(const Row& row, const QString& table, QAnyStringView column);
    /// A figure kept as it is stored, as accrued interest is, and noted as an amount is.
    double real(const Row& row, const QString& table, QAnyStringView column);
    /// A whole number, as days or months are kept, noted as an amount is, and also where no whole number holds it.
    int integer(const Row& row, const QString& table, QAnyStringView column);
    /// Throws, where any figure was read as another, an Error that begins with the refusal and names them as
    /// figuresToMend names them.
    void refuse(const QString& refusal) const;

private:
    FigureFaults m_faults;
};

/// Throws the refusal of a piece of work over a figure that is no number, beginning with what was not done ("The report
/// was not made"): a DatabaseError of the kind UnreadFigure that names it, or of the kind UnplacedFigure where its read
/// could not place it, to be named by namingFiguresToMend.
[[noreturn]] void refuseOver(const QString& notDone, const FigureFault& figure);
/// The same for a report.
[[noreturn]] inline void refuseReportOver(const FigureFault& figure)
{
    refuseOver("The report was not made", figure);
}

/// Runs the work of a report with its figures noted as they are read (FiguresNotedIn), and refuses the report where
/// any is no number, rather than hand over what counts it as the number that it begins with: the first that names
/// where it lies, or else one that a total met, to be named by namingFiguresToMend.
template <typename Work>
auto reportingAsStored(Database& gConn, Work&& work) -> decltype(work())
{
    FigureFaults faults;
    const auto refuseOver = [&] {
        if (!faults.isEmpty())
            refuseReportOver(faults.first());
    };
    if constexpr (std::is_void_v<decltype(work())>) {
        {
            const FiguresNotedIn noted(gConn, faults);
            work();
        }
        refuseOver();
    } else {
        auto result = [&] {
            const FiguresNotedIn noted(gConn, faults);
            return work();
        }();
        refuseOver();
        return result;
    }
}

/// "group 12, meeting 13, member 1: Sav_Comp of dtMtgDet is 900000000000000", for each figure of the scope that is
/// no number, or at or beyond Money::limit().
FigureList figuresToMend(Database& gConn, const FigureScope& scope = {});

/// Whether a failure is that of a total or a figure of the books beyond what an amount holds, or of a figure that is no
/// number and that the failure cannot place.
bool isFigureFailure(const std::exception& failure);

/// The failure's text followed by the figures of the scope to correct, for a failure of a total or a figure; none
/// for another. Where the figures cannot be listed, the failure's text alone.
std::optional<QString> withFiguresToMend(Database& gConn, const FigureScope& scope, const std::exception& failure);

/// Runs work, and where a total or a figure of the books is beyond what an amount holds, fails naming the figures of
/// the scope that make it so.
template <typename Work>
auto namingFiguresToMend(Database& gConn, const FigureScope& scope, Work&& work) -> decltype(work())
{
    try {
        return work();
    } catch (const std::exception& failure) {
        if (!isFigureFailure(failure))
            throw;
        throw Error(*withFiguresToMend(gConn, scope, failure));
    }
}

} // namespace vittaram
