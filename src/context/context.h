#pragma once

#include "context/program_folder.h"
#include "context/settings.h"
#include "context/workarea_hold.h"
#include "core/area_path.h"
#include "core/clock.h"
#include "core/date_text.h"
#include "data/database.h"

#include <exception>
#include <functional>
#include <optional>
#include <vector>

namespace vittaram {

/// Where a user whose copy has no workarea open chooses one.
inline const QString chooseWorkareaAdvice = "Please choose one with Utilties > Workarea > Change Workarea.";

/// What the whole program shares and what must outlive a screen. There is one, passed by reference.
/// A value that one screen hands to one dialog does not belong here: it goes into that dialog's constructor.
struct Context {
    Context(ProgramFolder programFolder, Settings programSettings, Clock programClock = {});

    /// The date in the machine's short date format.
    QString shortDate(QDate date) const;
    /// The codes that confine the user; an empty one leaves its level open.
    AreaPath userScope() const;

    ProgramFolder folder;
    Settings settings;
    Clock clock;

    // Connections

    /// The open workarea, with the control database linked in.
    Database gConn;
    /// The control database. While a workarea is open its tables are reached through gConn, so that one transaction
    /// can span both files; while none is, through a connection of their own, so that one can still be chosen.
    Database& gConnCntrl();
    QString gDatabaseFile = defaultWorkareaFile;
    /// The hold on the workarea open on gConn, from when this copy works in it until it works in another or has none
    /// open. None at the login box, where the default workarea is only read: a copy there keeps no other out of it.
    WorkareaHold workareaHold;
    const QString& gDbPassword = settings.databasePassword;

    /// Says a failure more fully where a feature can, such as the figures behind a total that no amount holds; none
    /// where it cannot. It never throws. Filled in where the program starts; until then every failure is shown in its
    /// own words.
    std::function<std::optional<QString>(const std::exception&)> failureInFull;

    // The run

    DateFormat gDateFormat = DateFormat::EN;
    QDate gReleaseDate;
    QString gMachineID;
    bool gLoginDone = false;
    bool gAfterLogin = false;

    // The user

    QString gUserName;
    int gUserLevel = 0;
    bool gViewOnly = false;
    QString gUserStateCode;
    QString gUserDistCode;
    QString gUserBlockCode;
    QString gUserPanchayatCode;

    // The client programme

    int gClientID = 0;
    QString gClientName;
    QString gClientImage;
    std::vector<int> gClientStates;

    // The user's saved default selection

    QString gSelDistrictCode;
    QString gSelBlockCode;
    QString gSelPanchayatCode;
    QString gSelVillageCode;

    // The current group

    std::optional<int> gGroupCode;
    QString gGroupName;
    /// The order that the user has chosen for the group list, as SQL. Empty is by area and code.
    QString gGroupOrderBy;

    /// Describes the filter of the last group summary.
    QString gFilteredOn;

    /// Numbers the loan positions that generation writes in this run.
    qint64 LoanTxnSerial = 0;
    /// What was last transferred from the dialog of other payments and receipts under fixed heads.
    std::array<QString, 3> gOthPayments;
    QString gOthReceipts;

private:
    Database m_controlAlone;
};

} // namespace vittaram
