#include "ui/guarded_application.h"

#include "core/error.h"
#include "ui/interactive.h"

#include <QMetaEnum>
#include <QWidget>

#include <csignal>

namespace vittaram {

GuardedApplication::GuardedApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    // A file that would grow beyond the size the system allows the program fails its write, which the program says
    // as it says a full disk, rather than ending the program with the entries not yet saved.
    std::signal(SIGXFSZ, SIG_IGN);
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    if (!m_desktop)
        return QApplication::notify(receiver, event);
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        keep(receiver, *event, failureMessage(error));
    } catch (...) {
        keep(receiver, *event, failureMessage(Error("The program met a failure of an unknown kind.")));
    }
    return true;
}

void GuardedApplication::keep(const QObject* receiver, const QEvent& event, const Message& message)
{
    // What fails again while its box is open, or while it waits for one, is only counted there, and logged once.
    if (!m_desktop->holdsFailure(message.text)) {
        const char* eventName = QMetaEnum::fromType<QEvent::Type>().valueToKey(event.type());
        qCritical().noquote() << QString("A %1 event of %2 \"%3\" failed: %4")
                                     .arg(eventName ? eventName : QByteArray::number(event.type()).constData(),
                                          receiver->metaObject()->className(), receiver->objectName(), message.text);
    }
    const auto* widget = qobject_cast<const QWidget*>(receiver);
    m_desktop->showFailure(widget ? widget->window() : nullptr, message, FailedIn::Event);
}

} // namespace vittaram
