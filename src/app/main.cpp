#include "app/application.h"
#include "ui/guarded_application.h"
#include "ui/style.h"
#include "ui/system_desktop.h"

#include <QScopeGuard>

using namespace vittaram;

int main(int argc, char* argv[])
{
    GuardedApplication qtApplication(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    applyStyle(qtApplication);
    SystemDesktop desktop;
    qtApplication.setDesktop(&desktop);
    const QScopeGuard beforeTheDesktopGoes([&] { qtApplication.setDesktop(nullptr); });

    try {
        const ProgramFolder folder(QApplication::applicationDirPath());
        Context context(folder, Settings::load(folder.settingsFile()));
        desktop.removeOldReports(context.clock.now());

        Application application(context, desktop);
        application.Main();
        return desktop.hasEnded() ? EXIT_FAILURE : QApplication::exec();
    } catch (const Error& error) {
        desktop.showMessage(nullptr, {error.message()});
        return EXIT_FAILURE;
    }
}
