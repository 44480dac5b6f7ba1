#pragma once

#include <QKeyEvent>
#include <QPushButton>

namespace vittaram {

inline bool isEnter(const QKeyEvent& event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

/// A push button that Enter presses only while it has the focus.
class Button : public QPushButton
{
    Q_OBJECT

public:
    Button(const QString& caption, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace vittaram
