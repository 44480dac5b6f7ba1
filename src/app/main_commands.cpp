#include "app/group_selection_screen.h"
#include "app/main_window.h"
#include "exchange/screens/farmer_import_screen.h"
#include "federation/screens/federation_screen.h"
#include "groups/screens/group_register_screen.h"
#include "groups/screens/register_dialogs.h"
#include "masters/screens/accounting_period_screen.h"
#include "masters/screens/incharge_screen.h"
#include "masters/screens/lookup_screens.h"
#include "meetings/entry/screens/meeting_screen.h"
#include "meetings/screens/generation_screen.h"
#include "reports/accounting/screens/accounting_reports_screen.h"
#include "reports/screens/reports_screen.h"

namespace vittaram {

namespace {

RegisterServices::MeetingCommand meetingCommand(void (MeetingCommands::*command)())
{
    return [command](frmMasterGroup& groupRegister, const ListedGroup& group) {
        const auto refresh = [&] { groupRegister.RefreshGroupGridShowing(group.code); };
        MeetingCommands commands(groupRegister, group.code, linksToMeetingScreen(refresh));
        (commands.*command)();
    };
}

RegisterServices registerServices(frmMain& window)
{
    return {.mnuMtgGen_Click = meetingCommand(&MeetingCommands::mnuMtgGen_Click),
            .mnuMtgReOpen_Click = meetingCommand(&MeetingCommands::mnuMtgReOpen_Click),
            .mnuMtgClose_Click = meetingCommand(&MeetingCommands::mnuMtgClose_Click),
            .mnuMtgEnter_Click = meetingCommand(&MeetingCommands::mnuMtgEnter_Click),
            .subRefreshStatus = [&window] { window.subRefreshStatus(); },
            .showGroupSelection = [&window] { window.OpenGroupSelection(); }};
}

} // namespace

void frmMain::mnuGp_Click()
{
    context().gAfterLogin = false;
    showModal<frmMasterGroup>(registerServices(*this));
}

void frmMain::OpenGroupRegisterWithoutWaiting()
{
    showModeless<frmMasterGroup>(registerServices(*this));
}

void frmMain::OpenAccountingReports()
{
    showModal<frmAccountingReports>();
}

void frmMain::OpenReportsScreen()
{
    showModal<frmReports>();
}

void frmMain::OpenFarmerImport()
{
    showModal<frmImportOData>();
}

void frmMain::OpenFederations(FederationLevel level)
{
    gFederationLevel = level;
    OpenFederationScreen();
}

void frmMain::OpenFederationScreen()
{
    showModal<frmFederation>(gFederationLevel);
}

void frmMain::OpenMeetingGeneration()
{
    if (!context().gGroupCode)
        return inform("Please select group");
    showModal<frmMtgGenerate>(*context().gGroupCode, linksToMeetingScreen());
}

void frmMain::OpenAccountingPeriods()
{
    showModal<frmMasterAccPeriod>();
}

void frmMain::OpenSocialCategories()
{
    showModal<frmMasterSocialCat>();
}

void frmMain::OpenLoanSources()
{
    showModal<frmMasterFSource>();
}

void frmMain::OpenInchargeMaster()
{
    showModal<frmMasterIncharge>();
}

void frmMain::OpenFieldSettings()
{
    showModal<frmListSHG>();
}

void frmMain::OpenGroupSelection()
{
    showModal<frmGrpSelect>(*this);
}

void frmMain::OpenLatestMeeting()
{
    if (!context().gGroupCode)
        return inform("Please select group");
    const std::optional<int> meetingNo = latestFilledMeeting(context().gConn, *context().gGroupCode);
    if (!meetingNo)
        return inform("No Meeting is generated");
    showModeless<frmGpMeeting>(MeetingOpener{.gMtgFromMenu = true});
}

void frmMain::ShowMainWindowModal()
{
    // The window is on view for the whole run, so all that is left to do is to bring it to the front.
    show();
    raise();
    activateWindow();
}

OfferedMeetingCommands frmMain::SetMeetingCommands() const
{
    return offeredMeetingCommands(context().gConn, context().gGroupCode);
}

} // namespace vittaram
