#include "ui/button.h"

namespace vittaram {

Button::Button(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent)
{
    setAutoDefault(false);
}

void Button::keyPressEvent(QKeyEvent* event)
{
    if (isEnter(*event))
        click();
    else
        QPushButton::keyPressEvent(event);
}

} // namespace vittaram
