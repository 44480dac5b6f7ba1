#include "data/stored_figure.h"

namespace vittaram {

namespace {

/// The most characters of a figure that a message names, so that twenty lines of them still fit on the screen.
constexpr qsizetype shownLength = 40;

thread_local int heldReadings = 0;

QString readAs(const Value& figure)
{
    return figure.toStoredAmount().amount.toString();
}

} // namespace

QString shownFigure(const Value& stored)
{
    if (const auto* bytes = std::get_if<QByteArray>(&stored.stored()))
        return Value("0x" + QString::fromLatin1(bytes->toHex())).shownText(shownLength);
    const QString shown = stored.shownText(shownLength);
    return std::holds_alternative<QString>(stored.stored()) ? '"' + shown + '"' : shown;
}

QString figurePlace(const Value& groupCode, const Value& meeting, const Value& member)
{
    if (groupCode.isNull())
        return {};
    QString place = "group " + groupCode.toText();
    if (!meeting.isNull())
        place += ", meeting " + meeting.toText();
    if (member.toDouble() != 0)
        place += ", member " + member.toText();
    return place;
}

QString figureToMend(const QString& place, const QString& column, const QString& table, const Value& figure)
{
    QString named = column;
    if (!table.isEmpty())
        named += " of " + table;
    if (!place.isEmpty())
        named = place + ": " + named;
    return named + " is " + shownFigure(figure);
}

FiguresReadAsStored::FiguresReadAsStored()
{
    ++heldReadings;
}

FiguresReadAsStored::~FiguresReadAsStored()
{
    --heldReadings;
}

bool FiguresReadAsStored::isHeld()
{
    return heldReadings > 0;
}

void refuseUnreadFigure(const Value& figure, const FigureOrigin& origin)
{
    throw DatabaseError(
        DatabaseError::Kind::UnreadFigure,
        QString("The report was not made: a figure of the books is no number, and would be counted as "
                "%1. Please correct it on the screen of its meeting:\n%2")
            .arg(readAs(figure), figureToMend(figurePlace(origin.groupCode, origin.meeting, origin.member),
                                              origin.column, origin.table, figure)));
}

QString unplacedFigureRefusal(const Value& figure)
{
    return QString("The report was not made: a figure of the books, %1, is no number, and would be counted as %2. "
                   "Each figure is corrected on the screen of its meeting.")
        .arg(shownFigure(figure), readAs(figure));
}

} // namespace vittaram
