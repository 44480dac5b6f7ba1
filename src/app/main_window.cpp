#include "app/main_window.h"

#include "app/client_picture.h"
#include "app/status_bar.h"
#include "workarea/login.h"
#include "workarea/saved_selection.h"

#include <QCloseEvent>

namespace vittaram {

namespace {

const QString designCaption = QStringLiteral("Vittaram - The Self Help Group Accounting software");

} // namespace

frmMain::frmMain(const Host& host)
    : Interactive(host, this)
    , m_picture(add<ClientPicture>("picClient"))
    , StatusBar1(add<MainStatusBar>("StatusBar1"))
{
    setObjectName("frmMain");
    setWindowTitle(designCaption);
    setCentralWidget(m_picture);
    setStatusBar(StatusBar1);
    setContextMenuPolicy(Qt::NoContextMenu);
    buildMenu();
    buildToolbar();
    resize(1280, 680);
}

void frmMain::showOpenWorkarea()
{
    nameOpenWorkarea();
    m_picture->setPicture(context().folder.file(context().gClientImage));
    forgetSelection(context());
    StatusBar1->clearSelection();
    // With none open, as after a login that found other copies in the active workarea and in the default one, the
    // window only names none, and the menus say where to choose one.
    if (context().gConn.isOpen())
        MDIForm_Load();
    show();
}

void frmMain::nameOpenWorkarea()
{
    const std::optional<ApplicationTexts> texts = applicationTexts(context().gConnCntrl());
    // A title that named a workarea that is no longer open would have the user think that it is.
    if (!context().gConn.isOpen())
        setWindowTitle(texts ? texts->titleBar : designCaption);
    else if (texts)
        setWindowTitle(texts->titleBar + " (" + QDir::toNativeSeparators(context().gConn.path()) + ")");
}

void frmMain::MDIForm_Load()
{
    context().gMachineID = GetMACAddress().right(6);
    subRefreshStatus();
}

QString frmMain::GetMACAddress() const
{
    return desktop().adapterAddress();
}

void frmMain::subRefreshStatus()
{
    if (const std::optional<SavedSelection> selection = savedSelection(context())) {
        adoptSelection(context(), *selection);
        StatusBar1->showSelection(selection->groupCode ? selection->groupName : "Not Selected", selection->names,
                                  "Panchayat");
    }
    StatusBar1->showRun(context());
    switchItemsForLogin();
}

void frmMain::switchItemsForLogin()
{
    const int client = context().gClientID;
    const auto enable = [this](const char* name, bool enabled) { findChild<QAction*>(name)->setEnabled(enabled); };
    enable("mnuLevel", client == 2);
    enable("mnuAccountant", client != 1 && client != 2);
    enable("mnuImportOnlineData", client == 1);
    enable("mnuuImportData", client != 1);
    // A new workarea is a file, and an entry in the control database.
    enable("mnuCreateWorkarea", !context().gViewOnly);
}

void frmMain::closeEvent(QCloseEvent* event)
{
    guarded([this] { logOutAllUsers(context().gConnCntrl()); });
    desktop().endProgram();
    event->accept();
}

} // namespace vittaram
