#pragma once

#include "data/database_error.h"
#include "data/value.h"

// How a stored figure is named where it cannot be read as it stands, and the reading in which a figure that is no
// number fails rather than reads as another.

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

/// While one is held, on its thread, a stored figure that is no number is not read as the amount that it begins with:
/// reading it as an amount, or adding it up in the database's sum() or total(), throws DatabaseError. A report holds
/// one for its run, so that it never counts such a figure as another; the screens on which the books are opened and
/// mended read them as they always have.
class FiguresReadAsStored
{
public:
    FiguresReadAsStored();
    ~FiguresReadAsStored();
    Q_DISABLE_COPY_MOVE(FiguresReadAsStored)

    static bool isHeld();
};

/// Throws the DatabaseError (UnreadFigure) that refuses a figure that is no number, naming it and where it lies.
[[noreturn]] void refuseUnreadFigure(const Value& figure, const FigureOrigin& origin);
/// What refuses such a figure where the read cannot tell where it lies, as a DatabaseError (UnplacedFigure).
QString unplacedFigureRefusal(const Value& figure);

/// figure.toMoney(), which names where the figure lies, as origin() tells it, where it is no number while
/// FiguresReadAsStored is held.
template <typename Origin>
Money moneyFrom(const Value& figure, Origin origin)
{
    try {
        return figure.toMoney();
    } catch (const DatabaseError& failure) {
        if (failure.kind() != DatabaseError::Kind::UnplacedFigure)
            throw;
        refuseUnreadFigure(figure, origin());
    }
}

} // namespace vittaram
