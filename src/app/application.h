#pragma once

#include "app/login_screen.h"
#include "app/main_window.h"
#include "workarea/left_behind.h"

#include <memory>

namespace vittaram {

/// One run of the program: the login window, and the main window that it leads to.
class Application
{
public:
    Application(Context& context, Desktop& desktop);

    /// Removes what a killed copy left, when no other runs, opens the default workarea and shows the login window.
    /// Throws Error when the files cannot be opened.
    void Main();

    frmLogin& login() { return m_login; }
    frmMain& mainWindow() { return m_mainWindow; }

private:
    frmMain m_mainWindow;
    frmLogin m_login;
    std::unique_ptr<ProgramRun> m_run;
};

} // namespace vittaram
