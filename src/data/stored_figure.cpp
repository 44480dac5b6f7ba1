#include "data/stored_figure.h"

namespace vittaram {

namespace {

/// The most characters of a figure that a message names, so that twenty lines of them still fit on the screen.
constexpr qsizetype shownLength = 40;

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

QString FigureFault::named() const
{
    const QString place =
        origin.place.isEmpty() ? figurePlace(origin.groupCode, origin.meeting, origin.member) : origin.place;
    return figureToMend(place, origin.column, origin.table, stored);
}

void FigureFaults::note(FigureFault fault)
{
    QString named = fault.named();
    if (!m_seen.contains(named)) {
        m_seen.insert(std::move(named));
        m_faults.push_back(std::move(fault));
    }
}

void FigureFaults::noteAll(const FigureFaults& others)
{
    for (const FigureFault& fault : others.all())
        note(fault);
}

const FigureFault& FigureFaults::first() const
{
    const auto placed = std::ranges::find_if(m_faults, &FigureFault::isPlaced);
    return placed == m_faults.end() ? m_faults.front() : *placed;
}

} // namespace vittaram
