#pragma once

#include "data/database.h"
#include "groups/column_values.h"

namespace vittaram {

/// The settings that govern a group's meetings and differ between two of its states, as the user is told them:
/// "Activity 2,BookKeeping". Empty when none does.
QString changedGroupSettings(const ColumnValues& before, const ColumnValues& after);

/// Keeps the settings as the group's row of the day in tblTimeSeries. They apply from its next meeting on.
void recordGroupSettings(Database& gConn, int groupCode, const ColumnValues& group, QDate today);

} // namespace vittaram
