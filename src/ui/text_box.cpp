#include "ui/text_box.h"

#include "core/dates.h"
#include "ui/button.h"
#include "ui/interactive.h"

#include <QCoreApplication>
#include <QValidator>

namespace vittaram {

namespace {

bool isDigit(QChar character)
{
    return character >= u'0' && character <= u'9';
}

} // namespace

KeyFilter KeyFilter::digits(const QString& also)
{
    return {[also](QChar character) { return isDigit(character) || also.contains(character); }};
}

KeyFilter KeyFilter::amount(SecondPoint secondPoint)
{
    KeyFilter filter = digits(".");
    filter.secondPoint = secondPoint;
    return filter;
}

KeyFilter KeyFilter::beeping() const
{
    KeyFilter filter = *this;
    filter.beeps = true;
    return filter;
}

/// Holds the filter and the limit against what does not come key by key: pasting, dropping, input methods.
class TextBox::EditValidator : public QValidator
{
public:
    explicit EditValidator(TextBox* box)
        : QValidator(box)
        , m_box(box)
    {
    }

    State validate(QString& text, int&) const override
    {
        const bool setByCode = !m_box->isModified();
        return setByCode || m_box->allowsEdit(text) ? Acceptable : Invalid;
    }

private:
    TextBox* m_box;
};

TextBox::TextBox(QWidget* parent)
    : TextBox({}, parent)
{
}

TextBox::TextBox(KeyFilter filter, QWidget* parent)
    : QLineEdit(parent)
    , m_filter(std::move(filter))
{
    setValidator(new EditValidator(this));
    connect(this, &QLineEdit::textChanged, this, [this] { m_textBeforeEdit = text(); });
}

void TextBox::setFilter(KeyFilter filter)
{
    m_filter = std::move(filter);
}

void TextBox::setLimit(int characters)
{
    m_limit = characters;
}

void TextBox::setEnterMovesOn(bool moves)
{
    m_enterMovesOn = moves;
}

void TextBox::setWidthHint(int digits)
{
    m_widthHint = digits;
    updateGeometry();
}

QSize TextBox::sizeHint() const
{
    constexpr int frame = 14;
    QSize size = QLineEdit::sizeHint();
    if (m_widthHint > 0)
        size.setWidth(m_widthHint * fontMetrics().horizontalAdvance(u'0') + frame);
    return size;
}

void TextBox::keyPressEvent(QKeyEvent* event)
{
    if (m_enterMovesOn && isEnter(*event)) {
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(this, &tab);
        return;
    }
    const QString typed = event->text();
    const bool isCharacter =
        typed.size() == 1 && typed.front().isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!isCharacter || isReadOnly() || takes(typed.front()))
        QLineEdit::keyPressEvent(event);
}

bool TextBox::takes(QChar character)
{
    using enum KeyFilter::SecondPoint;
    if (m_filter.accepts && !m_filter.accepts(character)) {
        if (m_filter.beeps)
            Interactive::of(this).desktop().beep();
        return false;
    }
    if (character == u'.' && m_filter.secondPoint != Allowed && unselectedText().contains(u'.')) {
        if (m_filter.secondPoint == Explained)
            Interactive::of(this).inform("Multiple decimal points are not allowed.", "Input Error");
        return false;
    }
    return true;
}

QString TextBox::unselectedText() const
{
    return hasSelectedText() ? text().remove(selectionStart(), selectionLength()) : text();
}

qsizetype TextBox::faultsIn(const QString& text) const
{
    qsizetype faults = m_filter.accepts ? text.size() - std::ranges::count_if(text, m_filter.accepts) : 0;
    if (m_filter.secondPoint != KeyFilter::SecondPoint::Allowed)
        faults += std::max<qsizetype>(text.count(u'.') - 1, 0);
    if (m_limit > 0)
        faults += std::max<qsizetype>(text.size() - m_limit, 0);
    return faults;
}

bool TextBox::allowsEdit(const QString& edited) const
{
    // A stored text that breaks the rules can still be corrected, as long as no edit makes it worse.
    return faultsIn(edited) <= faultsIn(m_textBeforeEdit);
}

AmountBox::AmountBox(QWidget* parent)
    : TextBox(KeyFilter::amount(), parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setWidthHint(10);
}

DateBox::DateBox(QWidget* parent)
    : TextBox(KeyFilter::digits("/"), parent)
{
    setLimit(10);
    setWidthHint(11);
    setPlaceholderText("dd/mm/yyyy");
}

QDate DateBox::date() const
{
    return parseDayFirst(text());
}

void DateBox::setDate(QDate date)
{
    setText(slashDate(date));
}

bool DateBox::takes(QChar character)
{
    const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
    if (caret == 2 || caret == 5)
        return character == u'/';
    if (!isDigit(character))
        return false;

    const QString kept = unselectedText().trimmed();
    if (kept.size() != 1 && kept.size() != 4)
        return true;
    selectAll();
    insert(kept + character + u'/');
    return false;
}

} // namespace vittaram
