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
    /// The row as the screen that shows it names it, in place of its group, meeting and member: "Members, Bina (S.No
    /// 2)".
    QString place;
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
    /// Each of another's, as note() takes it.
    void noteAll(const FigureFaults& others);
    /// Forgets those that the test holds for, as of figures read anew or entered in their place.
    template <typename Test>
    void forget(Test test)
    {
        std::erase_if(m_faults, test);
        m_seen.clear();
        for (const FigureFault& fault : m_faults)
            m_seen.insert(fault.named());
    }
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

/// How a read takes a figure at or beyond Money::largestStored(): as the amount that it reads as, noted, or failing as
/// Value::toMoney() fails, as a run that does not mend the books reads its figures.
enum class BeyondLargest { Noted, Fails };

// The reads of the three kinds of stored figure. Each notes, in the collector where there is one, a figure that reads
// as another than the one stored, with where origin() places it.

/// An amount, as Value::toStoredAmount() reads it. Where a figure beyond the largest fails, only one that is no
/// number is noted.
template <typename Origin>
Money readFigure(const Value& stored, FigureFaults* faults, Origin origin, BeyondLargest beyond)
{
    if (beyond == BeyondLargest::Fails) {
        const Money amount = stored.toMoney();
        if (faults
            && (std::holds_alternative<QString>(stored.stored())
                || std::holds_alternative<QByteArray>(stored.stored())))
            readFigure(stored, faults, origin, BeyondLargest::Noted);
        return amount;
    }
    const StoredAmount read = stored.toStoredAmount();
    if (faults && read.isReadAsAnother())
        faults->note({stored, read.amount, read.fault, origin()});
    return read.amount;
}

template <typename Origin>
Money readFigure(const Value& stored, FigureFaults& faults, Origin origin)
{
    return readFigure(stored, &faults, origin, BeyondLargest::Noted);
}

/// As readFigure() with BeyondLargest::Fails.
template <typename Origin>
Money readFigureOrFail(const Value& stored, FigureFaults* faults, Origin origin)
{
    return readFigure(stored, faults, origin, BeyondLargest::Fails);
}

/// A figure kept as it is stored, as accrued interest is, noted as its amount is.
template <typename Origin>
double readDecimalFigure(const Value& stored, FigureFaults* faults, Origin origin,
                         BeyondLargest beyond = BeyondLargest::Noted)
{
    readFigure(stored, faults, origin, beyond);
    return stored.toDouble();
}

/// A whole number, as days or months are kept, as Value::toStoredWhole() reads it: noted as an amount is, and also
/// where no int holds it, as the nearest that does.
template <typename Origin>
int readWholeFigure(const Value& stored, FigureFaults* faults, Origin origin)
{
    const StoredWhole read = stored.toStoredWhole();
    if (faults && read.isReadAsAnother)
        faults->note({stored, Money::rupees(read.number), Money::StoredFault::PastLargest, origin()});
    return read.number;
}

} // namespace vittaram
