#pragma once

#include "data/figure_limits.h"

#include <QKeyEvent>
#include <QString>

namespace vittaram {

class Interactive;

/// The editing of an amount that is typed straight into a grid cell, with no box over it. It takes keys and pastes as
/// an AmountBox takes them: a key that is no part of a number is answered with the cell's own words and a beep, and a
/// paste that is no number, or one beyond the limit, is refused with the reason while the cell keeps its amount.
class AmountCellEditor
{
public:
    /// At most `longest` characters, when it is given; a fraction only where the rule of the cell's column takes one.
    AmountCellEditor(const Interactive& screen, QString refusedKey, int longest = 0, const FigureRule& rule = {});

    /// Edits the amount by a key: a character is typed onto its end, Backspace takes its last one away, and a paste
    /// takes the place of the whole amount. False for a key that does none of these, which is the grid's.
    bool edit(QString& amount, const QKeyEvent& key) const;

private:
    void type(QString& amount, QChar key) const;
    void paste(QString& amount, QStringView pasted) const;

    const Interactive& m_screen;
    QString m_refusedKey;
    int m_longest;
    int m_decimals;
};

} // namespace vittaram
