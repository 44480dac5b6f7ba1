#include "app/lock_key_panel.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTimer>

namespace vittaram {

namespace {

/// The lamp changes a moment after the key.
constexpr std::chrono::milliseconds lampDelay(150);

} // namespace

LockKeyPanel::LockKeyPanel(Qt::Key key, QWidget* parent)
    : QLabel(key == Qt::Key_NumLock ? "NUM" : "CAPS", parent)
    , m_key(key)
{
    setEnabled(false);
    followLamp();
    qApp->installEventFilter(this);
}

bool LockKeyPanel::eventFilter(QObject* receiver, QEvent* event)
{
    // A key event reaches its native window once, and then any number of widgets.
    if (event->type() == QEvent::KeyRelease && receiver->isWindowType()
        && static_cast<QKeyEvent*>(event)->key() == m_key) {
        setEnabled(!isEnabled());
        QTimer::singleShot(lampDelay, this, &LockKeyPanel::followLamp);
    } else if (event->type() == QEvent::WindowActivate && receiver == window()) {
        followLamp();
    }
    return false;
}

void LockKeyPanel::followLamp()
{
    const QDir lamps("/sys/class/leds");
    const QStringList names = lamps.entryList({m_key == Qt::Key_NumLock ? "*::numlock" : "*::capslock"});
    if (names.isEmpty())
        return;
    setEnabled(std::ranges::any_of(names, [&](const QString& name) {
        QFile brightness(lamps.filePath(name + "/brightness"));
        return brightness.open(QIODevice::ReadOnly) && brightness.readAll().trimmed().toInt() > 0;
    }));
}

} // namespace vittaram
