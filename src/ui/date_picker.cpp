#include "ui/date_picker.h"

#include "core/dates.h"

#include <QCalendarWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QWidgetAction>

namespace vittaram {

DatePicker::DatePicker(const Host& host, QString pattern)
    : TextBox(host.parent)
    , m_clock(host.context.clock)
    , m_pattern(std::move(pattern))
{
    setWidthHint(15);
    setMinimumWidth(sizeHint().width());

    // Read once for all pickers, as a screen holds many, and never freed: it must outlive the application.
    static const QIcon* const calendarIcon = new QIcon(":/ui/icons/calendar.svg");
    QAction* calendar = addAction(*calendarIcon, TrailingPosition);
    connect(calendar, &QAction::triggered, this, &DatePicker::showCalendar);

    // While a year is being typed its first two digits must not pass for a short year.
    connect(this, &QLineEdit::textEdited, this, [this] {
        static const QRegularExpression complete(R"(^$|\d{4}$)");
        if (const std::optional<QDate> date = typedDate(); date && complete.match(text()).hasMatch())
            adopt(*date);
    });
    Interactive::of(this).onLeave(this, [this] { return checkTypedDate(); });
}

void DatePicker::setDate(QDate date)
{
    setText(date.toString(m_pattern));
    adopt(date);
}

void DatePicker::setCanBeEmpty(bool canBeEmpty)
{
    m_canBeEmpty = canBeEmpty;
}

void DatePicker::setRange(QDate earliest, QDate latest)
{
    m_earliest = earliest;
    m_latest = latest;
}

void DatePicker::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_F4 || (key == Qt::Key_Down && event->modifiers().testFlag(Qt::AltModifier)))
        showCalendar();
    else if (key == Qt::Key_Up || key == Qt::Key_Down)
        enter(m_date.isValid() ? m_date.addDays(key == Qt::Key_Up ? 1 : -1) : m_clock.today());
    else
        TextBox::keyPressEvent(event);
}

bool DatePicker::takes(QChar character)
{
    static const QRegularExpression halfAPart(R"(^(\d{1,2}/)?\d$)");
    const bool atEnd = !hasSelectedText() && cursorPosition() == text().size();
    if (atEnd && character.isDigit() && halfAPart.match(text()).hasMatch()) {
        insert(QString(character) + u'/');
        return false;
    }
    // The user's own separator, after the one that the picker has just typed.
    return !(atEnd && text().endsWith(u'/') && !character.isLetterOrNumber());
}

/// Nothing for a text that the picker cannot take.
std::optional<QDate> DatePicker::typedDate() const
{
    if (text() == m_date.toString(m_pattern))
        return m_date;
    if (isBlank())
        return m_canBeEmpty ? std::optional(QDate()) : std::nullopt;
    const QDate date = parseDayFirst(text());
    return date.isValid() && Period{m_earliest, m_latest}.contains(date) ? std::optional(date) : std::nullopt;
}

void DatePicker::adopt(QDate date)
{
    if (std::exchange(m_date, date) != date)
        Q_EMIT changed();
}

void DatePicker::enter(QDate date)
{
    if (!isReadOnly())
        setDate(std::clamp(date, m_earliest, m_latest));
}

bool DatePicker::checkTypedDate()
{
    const std::optional<QDate> date = typedDate();
    if (date) {
        setDate(*date);
        return true;
    }
    Interactive::of(this).inform("Invalid Date");
    selectAll();
    return false;
}

void DatePicker::showCalendar()
{
    if (isReadOnly())
        return;
    QMenu popup(this);
    auto* calendar = new QCalendarWidget;
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setDateRange(m_earliest, m_latest);
    calendar->setSelectedDate(dateOrToday());
    auto* action = new QWidgetAction(&popup);
    action->setDefaultWidget(calendar);
    popup.addAction(action);

    QDate picked;
    for (const auto signal : {&QCalendarWidget::clicked, &QCalendarWidget::activated}) {
        connect(calendar, signal, &popup, [&](QDate date) {
            picked = date;
            popup.close();
        });
    }
    setFocus(Qt::MouseFocusReason);
    calendar->setFocus();
    Interactive::of(this).desktop().showMenu(popup, mapToGlobal(rect().bottomLeft()));
    if (picked.isValid())
        enter(picked);
}

QDate DatePicker::dateOrToday() const
{
    return m_date.isValid() ? m_date : m_clock.today();
}

} // namespace vittaram
