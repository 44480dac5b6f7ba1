#include "ui/amount_cell.h"

#include "ui/interactive.h"
#include "ui/text_box.h"

#include <QClipboard>
#include <QGuiApplication>

namespace vittaram {

AmountCellEditor::AmountCellEditor(const Interactive& screen, QString refusedKey, int longest, const FigureRule& rule)
    : m_screen(screen)
    , m_refusedKey(std::move(refusedKey))
    , m_longest(longest)
    , m_decimals(rule.whole ? 0 : AmountBox::amountDecimals)
{
}

bool AmountCellEditor::edit(QString& amount, const QKeyEvent& key) const
{
    const QString typed = key.text();
    if (key.matches(QKeySequence::Paste))
        paste(amount, QGuiApplication::clipboard()->text());
    else if (key.key() == Qt::Key_Backspace)
        amount.chop(1);
    else if (typed.size() == 1 && typed.front().isPrint()
             && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        type(amount, typed.front());
    else
        return false;
    return true;
}

void AmountCellEditor::type(QString& amount, QChar key) const
{
    if (m_longest > 0 && amount.size() >= m_longest)
        return m_screen.desktop().beep();
    const QString typed = amount + key;
    const std::optional<QString> refusal = numberRefusal(typed, m_decimals, true);
    if (!refusal) {
        amount = typed;
    } else if (!refusal->isEmpty()) {
        m_screen.say(*refusal);
    } else {
        m_screen.say(m_refusedKey);
        m_screen.desktop().beep();
    }
}

void AmountCellEditor::paste(QString& amount, QStringView pasted) const
{
    const QString kept = amountKept(pastedText(pasted));
    if (kept.isEmpty()) {
        if (const QString refusal = refusalOfNothing(pasted); !refusal.isEmpty())
            m_screen.say(refusal);
        else if (!pasted.isEmpty())
            m_screen.desktop().beep();
    } else if (const std::optional<QString> refusal = numberRefusal(kept, m_decimals, false)) {
        m_screen.say(*refusal);
    } else if (m_longest > 0 && kept.size() > m_longest) {
        m_screen.say(lengthLimitMessage(m_longest));
    } else {
        amount = kept;
    }
}

} // namespace vittaram
