#include "ui/leave_checks.h"

#include "ui/desktop.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QTabBar>

namespace vittaram {

namespace {

constexpr char exemptProperty[] = "exemptFromLeaveChecks";

QWidget* widgetOf(QObject* object)
{
    while (object && !object->isWidgetType())
        object = object->parent();
    return static_cast<QWidget*>(object);
}

bool actsOnClick(const QWidget* widget)
{
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QTabBar*>(widget);
}

} // namespace

LeaveChecks::LeaveChecks(QWidget* window, Desktop& desktop)
    : QObject(window)
    , m_window(window)
    , m_desktop(desktop)
{
    QCoreApplication::instance()->installEventFilter(this);
}

LeaveChecks& LeaveChecks::of(QWidget* window, Desktop& desktop)
{
    auto* checks = window->findChild<LeaveChecks*>(QString(), Qt::FindDirectChildrenOnly);
    return checks ? *checks : *new LeaveChecks(window, desktop);
}

void LeaveChecks::exempt(QWidget* control)
{
    control->setProperty(exemptProperty, true);
}

void LeaveChecks::add(QWidget* control, std::function<bool()> check)
{
    if (!m_checks.contains(control))
        connect(control, &QObject::destroyed, this, [this, control] { m_checks.erase(control); });
    m_checks[control].push_back(std::move(check));
}

bool LeaveChecks::settle()
{
    if (!m_unchecked || m_checking)
        return true;

    const QScopedValueRollback checking(m_checking, true);
    const QPointer<QWidget> control = m_unchecked;
    const bool accepted = std::ranges::all_of(m_checks.at(control), [](const auto& check) { return check(); });
    if (!accepted && control)
        control->setFocus();
    m_unchecked = checkedAround(m_window->focusWidget());
    return accepted;
}

bool LeaveChecks::eventFilter(QObject* receiver, QEvent* event)
{
    static constexpr std::array watched{QEvent::FocusIn, QEvent::FocusOut, QEvent::KeyPress, QEvent::MouseButtonPress,
                                        QEvent::Shortcut};
    if (m_checking || std::ranges::find(watched, event->type()) == watched.end())
        return false;
    QWidget* widget = widgetOf(receiver);
    if (!widget || widget->window() != m_window)
        return false;

    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        follow(checkedAround(widget), static_cast<const QFocusEvent&>(*event));
        return false;
    }
    if (!m_unchecked || !leaves(widget, *event))
        return false;

    // A box takes the release of the mouse button with it, so the press before it must not reach a button either.
    const int messagesBefore = m_desktop.messagesShown();
    return !settle() || (event->type() == QEvent::MouseButtonPress && m_desktop.messagesShown() != messagesBefore);
}

void LeaveChecks::follow(QWidget* control, const QFocusEvent& event)
{
    if (event.gotFocus()) {
        if (!m_unchecked)
            m_unchecked = control;
        return;
    }
    // A key has been checked before it moved the focus, and a move made by code is not checked at all.
    // After a mouse press the check is still to come; after a box or a menu the focus comes back.
    static constexpr std::array settled{Qt::TabFocusReason, Qt::BacktabFocusReason, Qt::ShortcutFocusReason,
                                        Qt::OtherFocusReason};
    if (control == m_unchecked && std::ranges::find(settled, event.reason()) != settled.end())
        m_unchecked = nullptr;
}

bool LeaveChecks::leaves(const QWidget* receiver, const QEvent& event) const
{
    if (receiver->property(exemptProperty).toBool())
        return false;
    const bool focusHasMoved = checkedAround(m_window->focusWidget()) != m_unchecked;

    switch (event.type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<const QKeyEvent&>(event).key();
        return key == Qt::Key_Tab || key == Qt::Key_Backtab || (focusHasMoved && key != Qt::Key_Escape);
    }
    case QEvent::MouseButtonPress:
        return focusHasMoved
               || (actsOnClick(receiver) && !m_unchecked->isAncestorOf(receiver) && receiver != m_unchecked);
    default:
        return true;
    }
}

QWidget* LeaveChecks::checkedAround(QWidget* widget) const
{
    while (widget && !m_checks.contains(widget))
        widget = widget->isWindow() ? nullptr : widget->parentWidget();
    return widget;
}

} // namespace vittaram
