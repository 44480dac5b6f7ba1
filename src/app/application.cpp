#include "app/application.h"

#include "context/connections.h"
#include "meetings/stored_figures.h"

#include <QApplication>

namespace vittaram {

Application::Application(Context& context, Desktop& desktop)
    : m_mainWindow({context, desktop})
    , m_login({context, desktop}, [this] { m_mainWindow.showOpenWorkarea(); })
{
    QApplication::setApplicationVersion(VITTARAM_VERSION);
    QApplication::setWindowIcon(QIcon(":/app/icons/logo.svg"));
    context.failureInFull = [&context](const std::exception& failure) {
        return withFiguresToMend(context.gConn, {}, failure);
    };
}

void Application::Main()
{
    Context& context = m_login.context();
    m_run = std::make_unique<ProgramRun>(context.folder);
    ConvertDbPassword(context);
    OpenWorkareaForLogin(context);
    AttachControlTables(context);

    m_login.load();
    if (m_login.isClosed())
        m_login.desktop().endProgram();
    else
        m_login.show();
}

} // namespace vittaram
