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
/// names each that reads as another than the one stored (no number, or at or beyond Money::largestStored()) as
/// figuresToMend names it, so that nothing is written from it.
class CarriedFigures
{
public:
    /// The figure of a row of the table, named by the row's GroupCode, MtgNo and Group_M_Code where it has them.
    Money operator()(const Row& row, const QString& table, QAnyStringView column);
    /// A figure kept as it is stored, as accrued interest is, and named as an amount is.
    double real(const Row& row, const QString& table, QAnyStringView column)
    {
        (*this)(row, table, column);
        return row.real(column);
    }
    /// A whole number, as days or months are kept, named as an amount is, and also where no whole number holds it.
    int integer(const Row& row, const QString& table, QAnyStringView column);
    /// Throws, where any figure was read as another, an Error that begins with the refusal and names them.
    void refuse(const QString& refusal) const;

private:
    void name(const Row& row, const QString& table, QAnyStringView column);

    FigureList m_named;
    QSet<QString> m_seen;
};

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
