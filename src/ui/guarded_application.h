#pragma once

#include <QApplication>

namespace vittaram {

class Desktop;

/// The program's application. An exception that would leave an event handler, where no screen's guard has caught it,
/// is shown as a guarded action shows its failure, and the program goes on: Qt would leave its event loop, and the
/// entries not yet saved would be lost.
class GuardedApplication : public QApplication
{
public:
    GuardedApplication(int& argc, char** argv);

    /// Until there is one, such an exception goes on its way.
    void setDesktop(Desktop* desktop) { m_desktop = desktop; }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    Desktop* m_desktop = nullptr;
};

} // namespace vittaram
