#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>

namespace vittaram {

class Desktop;

/// Runs the checks of one window's controls when the user leaves them.
///
/// Qt tells of a lost focus only when it is too late to refuse, and in a place where no message box may open. So this
/// watches what makes the focus move (Tab, a mouse press, an access key), runs the check first, and swallows that
/// event when the check refuses.
class LeaveChecks : public QObject
{
    Q_OBJECT

public:
    /// The window's checks, made on first use.
    static LeaveChecks& of(QWidget* window, Desktop& desktop);

    /// Lets a control, such as a Close button, act without the checks.
    static void exempt(QWidget* control);

    void add(QWidget* control, std::function<bool()> check);

    /// Checks the control that the user is in or has just left. Tells whether what the user asked for may go on.
    bool settle();

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    LeaveChecks(QWidget* window, Desktop& desktop);

    void follow(QWidget* control, const QFocusEvent& event);
    bool leaves(const QWidget* receiver, const QEvent& event) const;
    QWidget* checkedAround(QWidget* widget) const;

    QWidget* m_window;
    Desktop& m_desktop;
    std::map<const QWidget*, std::vector<std::function<bool()>>> m_checks;
    /// The control that has had the focus since its last check.
    QPointer<QWidget> m_unchecked;
    bool m_checking = false;
};

} // namespace vittaram
