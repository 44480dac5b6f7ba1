#include "ui/guarded_application.h"

#include "core/error.h"
#include "ui/interactive.h"

#include <QMetaEnum>
#include <QWidget>

namespace vittaram {

GuardedApplication::GuardedApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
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
    const auto* widget = qobject_cast<const QWidget*>(receiver);
    QWidget* window = widget ? widget->window() : nullptr;
    // What fails again while its box is open, or while it waits for one, is only counted there, and logged once.
    if (m_desktop->holdsFailure(message.text)) {
        m_desktop->showFailure(window, message, 1, FailedIn::Event);
        return;
    }
    const auto same =
        std::ranges::find(m_pending, message.text, [](const Failure& failure) { return failure.message.text; });
    if (same != m_pending.end()) {
        ++same->times;
        return;
    }
    const char* eventName = QMetaEnum::fromType<QEvent::Type>().valueToKey(event.type());
    qCritical().noquote() << QString("A %1 event of %2 \"%3\" failed: %4")
                                 .arg(eventName ? eventName : QByteArray::number(event.type()).constData(),
                                      receiver->metaObject()->className(), receiver->objectName(), message.text);
    m_pending.push_back({message, window});
    if (m_pending.size() == 1)
        QMetaObject::invokeMethod(this, &GuardedApplication::showFailures, Qt::QueuedConnection);
}

void GuardedApplication::showFailures()
{
    // Taken all at once: what fails while a box below is open is pending anew, and the next call hands it to the
    // desktop, which keeps it for when the box has closed.
    for (const Failure& failure : std::exchange(m_pending, {})) {
        if (failure.times > 1)
            qCritical().noquote()
                << QString("The failure came %1 times: %2").arg(failure.times).arg(failure.message.text);
        if (m_desktop)
            m_desktop->showFailure(failure.window, failure.message, failure.times, FailedIn::Event);
    }
}

} // namespace vittaram
