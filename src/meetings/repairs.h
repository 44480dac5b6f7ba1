#pragma once

#include "core/area_path.h"
#include "data/database.h"

#include <functional>

// Rebuilding what imports and earlier releases have left out. Each repair is one transaction, changes no member's
// money on sound books, and finds nothing more to do when it is run again. Those of the whole workarea reach only the
// groups of the user's scope (listScope).

namespace vittaram {

/// Told of the row that a repair has reached.
using RepairProgress = std::function<void(int groupCode, int memberCode, int meetingNo)>;

/// Gives each loan in the slots of the group's latest meeting the position row that it lacks.
void BuildMtgLoanTxn(Database& gConn, int groupCode);

/// An open loan of a member who has no position row at all in her latest meeting.
struct DroppedLoan {
    int groupCode = 0;
    int memberCode = 0;
    int latestMeeting = 0;
    int loanNo = 0;
    int lastPosition = 0;
};

std::vector<DroppedLoan> droppedLoans(Database& gConn, const AreaPath& scope);

/// Carries each dropped loan through the group's meetings up to the member's latest.
void restoreDroppedLoans(Database& gConn, const AreaPath& scope, const RepairProgress& progress = {});

/// Works out the accrued interest of the open loans afresh, for each group that is not marked as up to date.
void UpdateMtgLoanTxn(Database& gConn, const AreaPath& scope, QDate today, const RepairProgress& progress = {});

/// Gives each meeting without member rows those of the meeting before it. Whoever was active in both meetings is
/// credited one more compulsory saving.
void UpdateMissingMtg(Database& gConn, const AreaPath& scope);

} // namespace vittaram
