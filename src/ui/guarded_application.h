#pragma once

#include "ui/desktop.h"

#include <QApplication>

namespace vittaram {

/// The program's application. An exception that would leave an event handler, where no screen's guard has caught it,
/// is logged and shown as a guarded action shows its failure, and the program goes on: Qt would leave its event loop,
/// and the entries not yet saved would be lost.
///
/// The desktop keeps such a failure, with every other, until its box can come (Desktop::showFailure): once the event
/// has ended, and no box stands open. A failure that repeats without a pause, as a paint does, is shown once; the same
/// failure after a quiet spell, as a second click on the same button brings it, is shown again.
class GuardedApplication : public QApplication
{
public:
    GuardedApplication(int& argc, char** argv);

    /// Until there is one, such an exception goes on its way.
    void setDesktop(Desktop* desktop) { m_desktop = desktop; }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void keep(const QObject* receiver, const QEvent& event, const Message& message);

    Desktop* m_desktop = nullptr;
};

} // namespace vittaram
