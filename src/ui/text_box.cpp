#include "ui/text_box.h"

#include "core/characters.h"
#include "core/dates.h"
#include "ui/button.h"
#include "ui/interactive.h"

#include <QCoreApplication>
#include <QScopedValueRollback>
#include <QValidator>

namespace vittaram {

namespace {

bool isDigit(QChar character)
{
    return character >= u'0' && character <= u'9';
}

/// Whether an edit has only taken characters away.
bool isDeletion(QStringView before, QStringView after)
{
    if (after.size() >= before.size())
        return false;
    qsizetype same = 0;
    while (same < after.size() && after[same] == before[same])
        ++same;
    return before.endsWith(after.sliced(same));
}

bool isDropped(char32_t character)
{
    return QChar::category(character) == QChar::Other_Control;
}

} // namespace

QString refusalOfNothing(QStringView brought)
{
    const QString controls = refusedCharacters(withoutEndingLineBreaks(brought), isDropped);
    return controls.isEmpty() ? QString() : controls + " cannot be entered here.";
}

QString amountKept(const QString& edited)
{
    return edited.trimmed();
}

NumberFault numberFaultIn(QStringView text, int decimals)
{
    const qsizetype point = text.indexOf(u'.');
    const QStringView whole = point < 0 ? text : text.first(point);
    const QStringView fraction = point < 0 ? QStringView() : text.sliced(point + 1);
    const auto allDigits = [](QStringView part) { return std::ranges::all_of(part, isDigit); };
    if (!allDigits(whole) || !allDigits(fraction))
        return NumberFault::NotANumber;
    if (!Money::belowLimit(text))
        return NumberFault::TooLarge;
    if (fraction.size() > decimals || (point >= 0 && decimals == 0))
        return NumberFault::TooManyDecimals;
    return NumberFault::None;
}

std::optional<QString> numberRefusal(QStringView text, int decimals, bool typed, const QString& tooLarge)
{
    const NumberFault fault = numberFaultIn(text, decimals);
    if (fault == NumberFault::None)
        return std::nullopt;
    if (fault == NumberFault::TooLarge)
        return tooLarge.isEmpty() ? Money::limitMessage() : tooLarge;
    if (typed)
        return QString();
    if (fault == NumberFault::TooManyDecimals)
        return decimals == 0 ? QString("Only a whole number can be entered here.")
                             : QString("Only a number with at most %1 decimals can be entered here.").arg(decimals);
    const QString allowed = decimals == 0 ? "Only digits" : "Only digits and one decimal point";
    const qsizetype point = text.indexOf(u'.');
    qsizetype stray = 0;
    while (isDigit(text[stray]) || stray == point)
        ++stray;
    if (text[stray] == u'.')
        return QString("Multiple decimal points are not allowed.");
    return QString("%1 can be entered here, not %2.").arg(allowed, characterName(text.sliced(stray).toUcs4().front()));
}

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

KeyFilter KeyFilter::figure(const FigureRule& rule)
{
    return digits(QString(rule.whole ? "" : ".") + (rule.negative ? "-" : ""));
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

    State validate(QString& text, int& position) const override
    {
        if (!m_box->isModified())
            return Acceptable;
        // Whatever goes wrong in checking an edit, the box keeps what it held and the failure is shown after the
        // edit: an exception would leave the box holding the edit, with none of its change handlers run.
        try {
            return m_box->allowsEdit(text, position) ? Acceptable : Invalid;
        } catch (const std::exception& error) {
            m_box->m_failedEdit = failureMessage(error);
            return Invalid;
        }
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
    // As much as any text of the books holds, so that every one of them is shown whole.
    setMaxLength(longestText);
    setValidator(new EditValidator(this));
    connect(this, &QLineEdit::textChanged, this, [this] { m_textBeforeEdit = text(); });
    // A paste from the context menu passes by every event handler below.
    connect(
        this, &QLineEdit::inputRejected, this, [this] { explainRefusedEdit(); }, Qt::QueuedConnection);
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
    // A key held with Alt is a command, also when it repeats into a window that it has just opened: its character is
    // never typed. Ctrl with Alt is AltGr on some keyboards, which types.
    if (!typed.isEmpty() && typed.front().isPrint() && event->modifiers().testFlag(Qt::AltModifier)
        && !event->modifiers().testFlag(Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    const bool isCharacter =
        typed.size() == 1 && typed.front().isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!isCharacter || isReadOnly() || takes(typed.front())) {
        const QScopedValueRollback typing(m_typing, isCharacter);
        QLineEdit::keyPressEvent(event);
    }
    explainRefusedEdit();
}

void TextBox::dropEvent(QDropEvent* event)
{
    QLineEdit::dropEvent(event);
    explainRefusedEdit();
}

void TextBox::inputMethodEvent(QInputMethodEvent* event)
{
    QLineEdit::inputMethodEvent(event);
    explainRefusedEdit();
}

void TextBox::mouseReleaseEvent(QMouseEvent* event)
{
    // The middle button pastes here.
    QLineEdit::mouseReleaseEvent(event);
    explainRefusedEdit();
}

bool TextBox::takes(QChar character)
{
    using enum KeyFilter::SecondPoint;
    if (m_filter.accepts && !m_filter.accepts(character))
        return refuse(m_filter.refusal);
    if (character == u'.' && m_filter.secondPoint != Allowed && unselectedText().contains(u'.')) {
        if (m_filter.secondPoint == Explained)
            refuse("Multiple decimal points are not allowed.");
        return false;
    }
    QString edited = unselectedText();
    edited.insert(hasSelectedText() ? selectionStart() : cursorPosition(), character);
    if (const std::optional<QString> refusal = refusalOf(edited, true))
        return refuse(*refusal);
    return true;
}

QString TextBox::keptOf(const QString& edited) const
{
    return edited;
}

std::optional<QString> TextBox::refusalOf(const QString&, bool) const
{
    return std::nullopt;
}

bool TextBox::refuse(const QString& message)
{
    if (!message.isEmpty())
        Interactive::of(this).inform(message, "Input Error");
    else if (beeps())
        Interactive::of(this).desktop().beep();
    return false;
}

void TextBox::explainRefusedEdit()
{
    if (const std::optional<Message> failure = std::exchange(m_failedEdit, std::nullopt))
        Interactive::of(this).showFailure(*failure);
    else if (const std::optional<QString> refusal = std::exchange(m_refusedEdit, std::nullopt))
        refuse(*refusal);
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

bool TextBox::allowsEdit(QString& edited, int& position)
{
    // What the edit brings in stands between what it left of the text before it.
    const QString& before = m_textBeforeEdit;
    qsizetype start = 0;
    while (start < before.size() && start < edited.size() && before[start] == edited[start])
        ++start;
    qsizetype end = edited.size();
    while (end > start && edited.size() - end < before.size() - start
           && edited[end - 1] == before[before.size() - (edited.size() - end) - 1])
        --end;
    const QStringView brought = QStringView(edited).sliced(start, end - start);
    if (!brought.isEmpty() && !m_typing && keptOf(pastedText(brought)).isEmpty()) {
        // Nothing but line breaks, control characters or what the box drops: the text stays as it was.
        m_refusedEdit = refusalOfNothing(brought);
        return false;
    }
    // A copied cell ends with a line break, and a text copied from a page may begin with one: neither is meant.
    qsizetype leading = 0;
    qsizetype trailing = 0;
    while (leading < brought.size() && isLineEnd(brought[leading]))
        ++leading;
    while (trailing < brought.size() - leading && isLineEnd(brought[brought.size() - 1 - trailing]))
        ++trailing;
    if (leading + trailing > 0) {
        const auto moved = [&](qsizetype at) {
            if (at <= start)
                return at;
            if (at >= end)
                return at - leading - trailing;
            return std::clamp(at, start + leading, end - trailing) - leading;
        };
        position = static_cast<int>(moved(position));
        edited.remove(end - trailing, trailing);
        edited.remove(start, leading);
    }
    if (QString cleaned = keptOf(withoutControls(edited)); cleaned != edited) {
        const QString left = keptOf(withoutControls(QStringView(edited).first(position)));
        position = static_cast<int>(std::min(left.size(), cleaned.size()));
        edited = std::move(cleaned);
    }
    return allowsCleanEdit(edited);
}

bool TextBox::allowsCleanEdit(const QString& edited)
{
    // A stored text that breaks the rules can still be corrected, as long as no edit makes it worse.
    if (edited == m_textBeforeEdit)
        return true;
    if (const std::optional<QString> refusal = refusalOf(edited, false);
        refusal && !(refusalOf(m_textBeforeEdit, false) && isDeletion(m_textBeforeEdit, edited))) {
        m_refusedEdit = refusal;
        return false;
    }
    if (faultsIn(edited) > faultsIn(m_textBeforeEdit)) {
        m_refusedEdit = m_typing ? QString() : faultMessage(edited);
        return false;
    }
    return true;
}

QString TextBox::faultMessage(const QString& edited) const
{
    if (!m_filter.refusal.isEmpty())
        return m_filter.refusal;
    const QString refused = refusedCharacters(edited, [this](char32_t character) {
        return QChar::requiresSurrogates(character) ? !filterTakes(QChar(QChar::highSurrogate(character)))
                                                          || !filterTakes(QChar(QChar::lowSurrogate(character)))
                                                    : !filterTakes(QChar(character));
    });
    if (!refused.isEmpty())
        return refused + " cannot be entered here.";
    if (m_limit > 0 && edited.size() > m_limit)
        return lengthLimitMessage(m_limit);
    return "Multiple decimal points are not allowed.";
}

AmountBox::AmountBox(QWidget* parent)
    : AmountBox(KeyFilter::amount(), parent)
{
}

AmountBox::AmountBox(KeyFilter filter, QWidget* parent)
    : TextBox(std::move(filter), parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setWidthHint(10);
}

QString AmountBox::keptOf(const QString& edited) const
{
    return amountKept(edited);
}

std::optional<QString> AmountBox::refusalOf(const QString& edited, bool typed) const
{
    return numberRefusal(edited, filterTakes(u'.') ? m_decimals : 0, typed, m_counts ? countLimitMessage() : QString());
}

QString lengthLimitMessage(int characters)
{
    return QString("At most %1 characters can be entered here.").arg(characters);
}

QString countLimitMessage()
{
    return "The count is too large. It must be less than " + Money::limit().toString() + ".";
}

namespace {

const QString dateForm = "dd/mm/yyyy";

} // namespace

DateBox::DateBox(QWidget* parent)
    : TextBox(KeyFilter::digits("/"), parent)
{
    setLimit(10);
    setWidthHint(11);
    setPlaceholderText(dateForm);
}

void DateBox::clearKeeping(QDate kept)
{
    setText({});
    setPlaceholderText(kept.isValid() ? slashDate(kept) : dateForm);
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
