#pragma once

#include "ui/desktop.h"

#include <QApplication>
#include <QPointer>

namespace vittaram {

/// The program's application. An exception that would leave an event handler, where no screen's guard has caught it,
/// is logged and shown as a guarded action shows its failure, and the program goes on: Qt would leave its event loop,
/// and the entries not yet saved would be lost.
///
/// The box comes once the event that failed has ended, for its painter and its window may still be in the midst of
/// their work. A failure that repeats without a pause, as a paint does, is shown once; the same failure after a quiet
/// spell, as a second click on the same button brings it, is shown again. While a box is open, the desktop counts
/// what fails and shows it after (Desktop::showFailure).
class GuardedApplication : public QApplication
{
public:
    GuardedApplication(int& argc, char** argv);

    /// Until there is one, such an exception goes on its way.
    void setDesktop(Desktop* desktop) { m_desktop = desktop; }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    struct Failure {
        Message message;
        QPointer<QWidget> window;
        int times = 1;
    };

    void keep(const QObject* receiver, const QEvent& event, const Message& message);
    void showFailures();

    Desktop* m_desktop = nullptr;
    std::vector<Failure> m_pending;
};

} // namespace vittaram
