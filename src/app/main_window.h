#pragma once

#include "app/latest_meeting.h"
#include "federation/federations.h"
#include "ui/interactive.h"

#include <QMainWindow>

namespace vittaram {

class ClientPicture;
class MainStatusBar;

/// The main window. Its menu and toolbar are the tables of main_menu.cpp; closing it ends the program.
class frmMain : public QMainWindow, public Interactive
{
public:
    explicit frmMain(const Host& host);

    /// Shows the window for the workarea that has just been opened.
    void showOpenWorkarea();
    /// Names the open workarea in the title, and none when none is open.
    void nameOpenWorkarea();
    /// Reads the user's saved selection again.
    void subRefreshStatus();
    MainStatusBar& status() const { return *StatusBar1; }

    // Commands that several items share, or that hand something over.

    void mnuGp_Click();
    void OpenGroupRegisterWithoutWaiting();
    void OpenAccountingReports();
    void OpenReportsScreen();
    void OpenFarmerImport();
    void OpenFederations(FederationLevel level);

    // Commands that no item leads to.

    void OpenFederationScreen();
    void OpenMeetingGeneration();
    void OpenAccountingPeriods();
    void OpenSocialCategories();
    void OpenLoanSources();
    void OpenInchargeMaster();
    void OpenFieldSettings();
    void OpenGroupSelection();
    void OpenLatestMeeting();
    void ShowMainWindowModal();
    OfferedMeetingCommands SetMeetingCommands() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
    void buildToolbar();
    void MDIForm_Load();
    QString GetMACAddress() const;
    /// Offers what the client and the user may use.
    void switchItemsForLogin();

    ClientPicture* m_picture;
    MainStatusBar* StatusBar1;
    /// The level that was last chosen in the Level menu.
    FederationLevel gFederationLevel = FederationLevel::Federation;
};

} // namespace vittaram
