#pragma once

#include "core/area_path.h"
#include "core/dates.h"
#include "data/database.h"
#include "reports/grading/panchsutra.h"

namespace vittaram {

/// A book of accounts: its mark in the group record, and the column of tblSHGGrading that takes a copy.
struct GradedBook {
    const char* groupColumn;
    const char* gradingColumn;
};

inline constexpr std::array<GradedBook, gradedBookCount> gradedBooks{{
    {"bokKeep_AtendanceRecord", "AttendanceRecord"},
    {"bokKeep_MetingRecord", "MeetingRecord"},
    {"bokKeep_LoanRagstr", "LoanAcntFRecord"},
    {"bokKeep_Grp_Passbook", "SavingRecord"},
    {"bokKeep_Membr_Passbook", "PassBookRecord"},
}};

/// The condition on tblMstGpMem that finds the very poor and the poor.
inline const QString memberIsPoor = QStringLiteral("wellbeingCategory IN (1, 2)");

/// The groups of a village, active or not, in the order in which they were registered.
Choices groupsToGrade(Database& gConn, const AreaPath& village);

/// Adds a grading record for each calendar month that the period touches, from the month after the group's formation.
/// A month that has its record keeps it. Members, books and instalments due are those of today, whatever the month.
void generateGrading(Database& gConn, int groupCode, const AreaPath& village, const Period& period);

} // namespace vittaram
