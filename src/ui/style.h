#pragma once

#include <QColor>

class QApplication;
class QWidget;

namespace vittaram {

/// Gives the whole program its one look.
void applyStyle(QApplication& application);

/// The parts that a control can play; style.qss says what each looks like.
enum class Look {
    Plain,
    Heading,
    /// Bold text: a section's name, a total.
    Strong,
    /// Quiet text beside the main matter.
    Note,
    /// The button that does a screen's main work.
    Primary,
    /// A label that shows a value where a box would stand.
    Value,
    /// The name of the program, in large letters.
    Title,
    /// A button that looks like a line of text to click on.
    Link,
};

void setLook(QWidget* control, Look look);

/// Gives one box, label or frame a background of its own; an invalid colour takes it away again.
void setBackColour(QWidget* control, const QColor& colour);

} // namespace vittaram
