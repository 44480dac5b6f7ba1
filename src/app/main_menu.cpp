#include "app/contact_screen.h"
#include "app/main_window.h"
#include "exchange/screens/export_file_import_screen.h"
#include "exchange/screens/export_screen.h"
#include "exchange/screens/online_import_screen.h"
#include "groups/screens/post_history_screen.h"
#include "masters/screens/accountant_screen.h"
#include "masters/screens/area_browser.h"
#include "masters/screens/chart_of_accounts_screen.h"
#include "masters/screens/interest_rate_screen.h"
#include "masters/screens/loan_product_screen.h"
#include "masters/screens/lookup_screens.h"
#include "masters/screens/promoted_by_screen.h"
#include "masters/screens/village_move_screen.h"
#include "meetings/screens/repair_screens.h"
#include "reports/grading/screens/grading_screen.h"
#include "workarea/screens/colours_screen.h"
#include "workarea/screens/users_screen.h"
#include "workarea/screens/workarea_screens.h"

#include <QMenuBar>
#include <QToolBar>

namespace vittaram {

namespace {

using Command = std::function<void(frmMain&)>;

template <typename Shown>
void modal(frmMain& window)
{
    window.showModal<Shown>();
}

template <typename Shown>
void modeless(frmMain& window)
{
    window.showModeless<Shown>();
}

/// For a screen that may open another workarea.
template <typename Shown>
void switching(frmMain& window)
{
    window.showModal<Shown>([&window] { window.showOpenWorkarea(); });
    // A switch that could go neither on nor back leaves none open.
    window.nameOpenWorkarea();
}

Command federations(FederationLevel level)
{
    return [level](frmMain& window) { window.OpenFederations(level); };
}

enum Design { Plain = 0, Hidden = 1, Disabled = 2, Checked = 4 };

struct MenuItem {
    /// 0 in the menu bar. An item is a menu when a deeper one follows it.
    size_t depth;
    const char* caption;
    const char* name;
    int design = Plain;
    Command command;
};

constexpr const char* separator = nullptr;

// clang-format off
const std::vector<MenuItem> menuItems{
    {0, "Group Entry",             "mnuGp",               Plain,             &frmMain::mnuGp_Click},

    {0, "Accounts",                "mnuAccounts"},
    {1, "Accountant Regitration",  "mnuAccountant",       Hidden,            modal<frmAccountant>},
    {1, "Daybook",                 "mnuAccDB",            Hidden,            &frmMain::OpenAccountingReports},
    {1, "Member ledger",           "mnuAccSL",            Hidden | Disabled},
    {1, "General ledger",          "mnuAccGL",            Hidden | Disabled},
    {1, "Trial Balance",           "mnuAccTB",            Plain,             &frmMain::OpenAccountingReports},
    {1, "Balance Sheet",           "mnuAccBS",            Disabled},
    {1, "Income && Exp.",          "mnuAccIE",            Hidden | Disabled},
    {1, separator,                 "mnuSep08"},
    {1, "Member balance",          "mnuAccMB",            Plain,             &frmMain::OpenAccountingReports},

    {0, "Reports",                 "mnuReports"},
    {1, "Standard Reports",        "mnuStandard",         Plain,             &frmMain::OpenReportsScreen},
    {1, "Targeting Reports",       "mnuTargeting",        Plain,             &frmMain::OpenReportsScreen},
    {1, "Grading Reports",         "mnuGrading",          Plain,             &frmMain::OpenReportsScreen},
    {1, "Additional Reports",      "mnuAdditional",       Plain,             &frmMain::OpenReportsScreen},

    {0, "Masters",                 "mnuMasters"},
    {1, "Administrative",          "mnuMstAdmin",         Plain,             modal<frmMastAdmDiv>},
    {1, "Loan Fix",                "mnuLoanFix",          Plain,             modal<frmLoanFix>},
    {1, "Update MtgLoanTxn",       "mnuMtgLoanTxn",       Plain,             modal<FormUpdateMtgTxnTbl>},
    {1, "Update Missing Meetings", "mnuMissingMtg",       Plain,             modal<frmUpdateMissingMtg>},
    {1, "Financial",               "mnuMstFin",           Hidden | Disabled},
    {2, "Chart of Accounts",       "mnuMstFinCOA",        Plain,             modeless<frmMasterAccChart>},
    {2, separator,                 "mnuSep03"},
    {2, "Funding Agency",          "mnuMstFinFA",         Disabled,          modal<frmMasterFundingAgencyNm>},
    {2, "Promoted By",             "menuPromotedBy",      Disabled,          modal<frmMasterPromotedBy>},
    {2, "Loans",                   "mnuLoan",             Disabled},
    {3, "Product",                 "mnuLoanProduct",      Plain,             modal<frmMasterLoanProduct>},
    {3, "Purpose",                 "mnuLoanPurpose",      Plain,             modal<frmMasterLoanPurpose>},
    {3, separator,                 "mnuLine1"},
    {3, "Interest Rate",           "mnuLoanInt",          Plain,             modal<frmMasterRateofInterest>},
    {1, "Post History",            "MenuLead",            Hidden,            modal<frmPostHis>},

    {0, "Utilties",                "mnuUtilities"},
    {1, "SHG Grading",             "mnuSHGGrading",       Plain,             modal<frmSHGGrading>},
    {1, "Village Clusterisation",  "mnuVillCluster",      Hidden | Disabled, modal<frmVillageClusterisation>},
    {1, "Export data",             "mnuExportData",       Plain,             modal<frmExportData>},
    {1, "Import Data",             "mnuuImportData",      Hidden,            &frmMain::OpenFarmerImport},
    {1, "Import Data",             "mnuImportData",       Hidden | Disabled, modal<frmImportData>},
    {1, "Import Online Data",      "mnuImportOnlineData", Plain,             modal<frmImportOnlineData>},
    {1, separator,                 "mnuSep04"},
    {1, "Users",                   "mnuUtilUsers",        Plain,             modal<frmUsers>},
    {1, separator,                 "mnuSep05"},
    {1, "Backup",                  "mnuUtilBU",           Plain,             modal<frmBackup>},
    {1, separator,                 "mnuSep06"},
    {1, "Workarea",                "mnuWorkarea"},
    {2, "Create Workarea",         "mnuCreateWorkarea",   Plain,             switching<frmCreateWorkarea>},
    {2, "Change Workarea",         "mnuChangeWorkarea",   Plain,             switching<frmChangeWorkarea>},

    {0, "Level",                   "mnuLevel",            Hidden},
    {1, "Federation",              "mnuFederation",       Plain,             federations(FederationLevel::Federation)},
    {1, "PG",                      "mnuPG",               Plain,             federations(FederationLevel::PG)},
    {1, "BMC",                     "MnuBmc",              Plain,             federations(FederationLevel::BMC)},
    {1, "PC",                      "mnuPc",               Plain,             federations(FederationLevel::PC)},
    {1, "VDC",                     "mnuVDC",              Plain,             federations(FederationLevel::VDC)},

    {0, "Language",                "mnuLanguage",         Hidden | Disabled},
    {1, "&English",                "mnuLangEng",          Checked},
    {1, "&Hindi",                  "mnuLangHindi"},
    {1, "&Bengali",                "mnuBengali",          Disabled},
    {1, "&Marathi",                "mnuLangMarathi",      Disabled},
    {1, "&Telugu",                 "mnuLangTelugu",       Disabled},

    {0, "Configure",               "mnuConfig",           Hidden},
    {1, "User defined color",      "mnuColors",           Plain,             modal<frmMstColors>},

    {0, "Help",                    "mnuHelp",             Hidden | Disabled},
    {1, "Help",                    "mnuHelp1"},
    {1, "About us",                "mnuAboutUs"},
    {1, "Contact us",              "mnuContact",          Plain,             modal<frmContactUs>},

    {0, "Quit",                    "mnuQuit",             Plain,             &frmMain::close},
};
// clang-format on

struct ToolbarButton {
    const char* caption;
    const char* icon = nullptr;
    Command command;
};

/// Named Button1 to Button12.
const std::vector<ToolbarButton> toolbarButtons{
    {"Group Info", "group", &frmMain::mnuGp_Click},
    {"Reports", "reports", &frmMain::OpenReportsScreen},
    {"Accounting", "accounting", &frmMain::OpenAccountingReports},
    {separator},
    {separator},
    {"Administrative", "areas", modal<frmMastAdmDiv>},
    {"Workarea", "workarea", switching<frmWorkarea>},
    {"User", "user", modal<frmUsers>},
    {"Backup", "backup", modal<frmBackup>},
    {separator},
    {separator},
    {"Exit", "exit", &frmMain::close},
};

QAction* addItem(frmMain& window, QWidget* holder, const char* caption, const QString& name, const Command& command)
{
    auto* action = new QAction(caption, holder);
    action->setObjectName(name);
    action->setSeparator(caption == separator);
    if (command)
        window.onClick(action, [&window, command] { command(window); });
    holder->addAction(action);
    return action;
}

} // namespace

void frmMain::buildMenu()
{
    std::vector<QWidget*> holders{menuBar()};
    for (auto item = menuItems.begin(); item != menuItems.end(); ++item) {
        holders.resize(item->depth + 1);
        QAction* action = addItem(*this, holders.back(), item->caption, item->name, item->command);
        if (const auto next = std::next(item); next != menuItems.end() && next->depth > item->depth) {
            auto* menu = new QMenu(holders.back());
            action->setMenu(menu);
            holders.push_back(menu);
        }
        action->setCheckable(item->design & Checked);
        action->setChecked(item->design & Checked);
        action->setDisabled(item->design & Disabled);
        action->setVisible(!(item->design & Hidden));
    }
}

void frmMain::buildToolbar()
{
    auto* Toolbar1 = add<QToolBar>("Toolbar1");
    Toolbar1->setMovable(false);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Toolbar1->setIconSize({32, 32});
    addToolBar(Toolbar1);

    int index = 0;
    bool afterSeparator = false;
    for (const auto& [caption, icon, command] : toolbarButtons) {
        QAction* action = addItem(*this, Toolbar1, caption, QString("Button%1").arg(++index), command);
        if (std::exchange(afterSeparator, action->isSeparator()) && action->isSeparator())
            action->setVisible(false);
        if (action->isSeparator())
            continue;
        action->setIcon(QIcon(QString(":/app/icons/%1.svg").arg(icon)));
        QWidget* button = Toolbar1->widgetForAction(action);
        button->setMinimumWidth(92);
        // No menu item opens the workarea screen, so the keyboard must reach the buttons.
        button->setFocusPolicy(Qt::TabFocus);
    }
}

} // namespace vittaram
