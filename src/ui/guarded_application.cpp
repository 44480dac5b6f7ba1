#include "ui/guarded_application.h"

#include "ui/desktop.h"
#include "ui/interactive.h"

#include <QPointer>

namespace vittaram {

GuardedApplication::GuardedApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    if (!m_desktop)
        return QApplication::notify(receiver, event);
    const auto* widget = qobject_cast<const QWidget*>(receiver);
    const QPointer<QWidget> window = widget ? widget->window() : nullptr;
    Message failure;
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        failure = failureMessage(error);
    }
    m_desktop->showMessage(window && window->isVisible() ? window.data() : activeWindow(), failure);
    return true;
}

} // namespace vittaram
