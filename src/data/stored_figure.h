#pragma once

#include "data/value.h"

#include <QSet>

#include <memory>
#include <vector>

// The one reading of a stored figure: the amount that it reads as, or its fault where that is another than the one
// stored, with where it lies. The faults go to a collector that the caller hands in and words as its own.

namespace vittaram {

/// A stored figure as a message shows it: a number as it is, a text in quotes, bytes in hexadecimal; cut with "…" after
/// 40 characters.
QString shownFigure(const Value& stored);

/// "group 12, meeting 13, member 1", as a figure to correct is placed: empty without a group, and a member code of 0 is
/// the group's own.
QString figurePlace(const Value& groupCode, const Value& meeting, const Value& member);

/// "group 12, meeting 13, member 1: Sav_Comp of dtMtgDet is \"lots\"", leaving out what is not known.
QString figureToMend(const QString& place, const QString& column, const QString& table, const Value& figure);

/// Where a stored figure lies, as far as the read of it can tell.
struct FigureOrigin {
    QString column;
    QString table;
    Value groupCode;
    Value meeting;
    Value member;
};

/// A stored figure that reads as another amount than the one stored: a text or bytes that are no number, or a number
/// at or beyond Money::largestStored().
struct FigureFault {
    Value stored;
    /// What the figure reads as: a text as the number that it begins with, a number beyond the largest as that.
    Money readAs;
    Money::StoredFault fault = Money::StoredFault::NoNumber;
    /// Without a column where the read cannot tell where the figure lies, as a sum() in SQL cannot.
    FigureOrigin origin;

    bool isPlaced() const { return !origin.column.isEmpty(); }
    /// As figureToMend() names it.
    QString named() const;
};

/// The faults of the figures that a piece of work reads, each once, in the order in which they were met. The work's
/// caller hands one to each read that is to note them, and says in its own words what it makes of them.
class FigureFaults
{
public:
    void note(FigureFault fault);
    bool isEmpty() const { return m_faults.empty(); }
    const std::vector<FigureFault>& all() const { return m_faults; }
    /// The first that names where it lies, or else the first.
    const FigureFault& first() const;

private:
    std::vector<FigureFault> m_faults;
    QSet<QString> m_seen;
};

/// Where the reads of a connection note the figures that are no number while a FiguresNotedIn stands: empty, or null
/// once it has ended. A row or a statement keeps it, so that what is read of it after the hold notes nothing.
using NotedFaults = std::shared_ptr<FigureFaults*>;

inline FigureFaults* faultsOf(const NotedFaults& noted)
{
    return noted ? *noted : nullptr;
}

/// The amount of a stored figure, as Value::toStoredAmount() reads it; where that is another than the one stored, its
/// fault is noted with where origin() places it.
template <typename Origin>
Money readFigure(const Value& stored, FigureFaults& faults, Origin origin)
{
    const StoredAmount read = stored.toStoredAmount();
    if (read.isReadAsAnother())
        faults.note({stored, read.amount, read.fault, origin()});
    return read.amount;
}

/// The same, noting only a figure that is no number, and failing as Value::toMoney() does for one beyond the largest:
/// as a run that does not mend the books reads its figures.
template <typename Origin>
Money readFigureOrFail(const Value& stored, FigureFaults* faults, Origin origin)
{
    const Money amount = stored.toMoney();
    if (faults
        && (std::holds_alternative<QString>(stored.stored()) || std::holds_alternative<QByteArray>(stored.stored())))
        readFigure(stored, *faults, origin);
    return amount;
}

} // namespace vittaram
