#pragma once

#include <QLabel>

namespace vittaram {

/// Lights up while Num Lock or Caps Lock is on.
///
/// Qt cannot tell the state of these keys. It is read from the keyboard's lamp where the system shows that as a file,
/// and otherwise followed from the key presses.
class LockKeyPanel : public QLabel
{
public:
    LockKeyPanel(Qt::Key key, QWidget* parent);

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    void followLamp();

    const Qt::Key m_key;
};

} // namespace vittaram
