#include "ui/interactive.h"

#include "sheet/workbook.h"
#include "ui/leave_checks.h"
#include "ui/style.h"

#include <QStackedWidget>
#include <QTabWidget>

namespace vittaram {

namespace {

class EventWatcher : public QObject
{
public:
    EventWatcher(QEvent::Type type, std::function<bool(QEvent&)> filter, QObject* parent)
        : QObject(parent)
        , m_type(type)
        , m_filter(std::move(filter))
    {
    }

    bool eventFilter(QObject*, QEvent* event) override { return event->type() == m_type && m_filter(*event); }

private:
    QEvent::Type m_type;
    std::function<bool(QEvent&)> m_filter;
};

} // namespace

Interactive::Interactive(const Host& host, QWidget* widget)
    : m_context(host.context)
    , m_desktop(host.desktop)
    , m_widget(widget)
{
}

Interactive& Interactive::of(const QWidget* control)
{
    for (QWidget* widget = control->parentWidget(); widget; widget = widget->parentWidget()) {
        if (auto* interactive = dynamic_cast<Interactive*>(widget))
            return *interactive;
    }
    qFatal("The control %s lies in no screen", qPrintable(control->objectName()));
}

bool Interactive::guarded(const std::function<void()>& action) const
{
    Message failure;
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        failure = failureMessage(error);
        if (const auto inFull = m_context.failureInFull ? m_context.failureInFull(error) : std::nullopt)
            failure.text = *inFull;
    }
    showFailure(failure);
    return false;
}

Message failureMessage(const std::exception& error)
{
    return {QString::fromUtf8(error.what()), applicationTitle, Icon::Critical};
}

QWidget* Interactive::boxParent() const
{
    // A screen that is still loading is nowhere on the display, so its box stands over the window that opens it.
    QWidget* over = m_widget->window();
    while (!over->isVisible() && over->parentWidget())
        over = over->parentWidget()->window();
    return over;
}

Answer Interactive::showMessage(const Message& message) const
{
    return m_desktop.showMessage(boxParent(), message);
}

void Interactive::showFailure(const Message& failure) const
{
    m_desktop.showFailure(boxParent(), failure);
}

void Interactive::say(const QString& text, const QString& title) const
{
    showMessage({text, title});
}

void Interactive::inform(const QString& text, const QString& title) const
{
    showMessage({text, title, Icon::Information});
}

bool Interactive::confirm(const QString& question, const QString& title, Icon icon) const
{
    return showMessage({question, title, icon, Buttons::YesNo}) == Answer::Yes;
}

bool Interactive::passes(std::initializer_list<Check> checks, const QString& title, Icon icon) const
{
    const auto failed = std::ranges::find(checks, false, &Check::holds);
    if (failed == checks.end())
        return true;
    showMessage({failed->message, title, icon});
    focusOn(failed->control);
    return false;
}

bool Interactive::passesMarking(const Check& check, const QString& title, Icon icon) const
{
    setBackColour(check.control, check.holds ? QColor() : QColor(255, 255, 192));
    return passes({check}, title, icon);
}

bool Interactive::passes(const std::optional<Refusal>& refusal, Icon icon) const
{
    return !refusal || passes({{findControl(refusal->control), false, refusal->message}}, refusal->title, icon);
}

void Interactive::showWorkbook(Workbook workbook, const QString& name) const
{
    m_desktop.showWorkbook(m_widget->window(), std::move(workbook), name);
}

QWidget* Interactive::findControl(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    const QWidget* window = m_widget->window();
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (control->window() == window && control->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return control;
    }
    return nullptr;
}

void Interactive::markWriting(std::initializer_list<QWidget*> controls) const
{
    if (!m_context.gViewOnly)
        return;
    for (QWidget* control : controls) {
        control->setEnabled(false);
        watch(control, QEvent::EnabledChange, [control](QEvent&) {
            if (control->isEnabled())
                control->setEnabled(false);
            return false;
        });
    }
}

void Interactive::markWriting(QAction* action) const
{
    if (!m_context.gViewOnly)
        return;
    action->setEnabled(false);
    QObject::connect(action, &QAction::enabledChanged, action, [action] { action->setEnabled(false); });
}

void Interactive::addLeaveCheck(QWidget* control, std::function<bool()> check)
{
    LeaveChecks::of(m_widget->window(), m_desktop).add(control, std::move(check));
}

void Interactive::watch(QObject* target, QEvent::Type type, std::function<bool(QEvent&)> filter) const
{
    target->installEventFilter(new EventWatcher(type, std::move(filter), m_lifetime.get()));
}

bool Interactive::isReturningFocus(const QEvent& event)
{
    const Qt::FocusReason reason = static_cast<const QFocusEvent&>(event).reason();
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

void focusOn(QWidget* control)
{
    if (!control || !control->isEnabled() || !isShown(control))
        return;
    for (QWidget* page = control; !page->isWindow(); page = page->parentWidget()) {
        const auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
        if (auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr)
            tabs->setCurrentWidget(page);
    }
    control->setFocus();
}

void showAll(std::initializer_list<QWidget*> controls, bool shown)
{
    for (QWidget* control : controls)
        control->setVisible(shown);
}

void enableAll(std::initializer_list<QWidget*> controls, bool enabled)
{
    for (QWidget* control : controls)
        control->setEnabled(enabled);
}

} // namespace vittaram
