#pragma once

#include "groups/column_values.h"

#include <array>

// The columns of tblMstGp that come in sets.

namespace vittaram {

/// A register that a group may keep. Its mark is "0" for Internal, "1" for External, and empty when it is not kept.
struct BookColumns {
    const char* mark;
    const char* keeper;
    /// The same two in tblTimeSeries, where bk_Combined_Register is the mark and not the keeper.
    const char* historyMark;
    const char* historyKeeper;
};

inline constexpr std::array<BookColumns, 7> bookColumns{{
    {"bokKeep_AtendanceRecord", "bk__AtendanceRec_Personal", "BK_AttendanceRecord", "BK_AttendanceRec_personal"},
    {"bokKeep_MetingRecord", "bk_MetingRec_Personal", "BK_MeetingRecord", "BK_MeetingRec_personal"},
    {"bokKeep_LoanRagstr", "bk_LoanRagstr_Personal", "BK_LoanRegister", "BK_LoanRegister_personal"},
    {"bokKeep_Grp_Passbook", "bk_Grp_Passbook_Personal", "BK_Grp_Passbook", "BK_Grp_Passbook_personal"},
    {"bokKeep_Membr_Passbook", "bk_Membr_Passbook_Personal", "BK_Mem_Passbook", "BK_Mem_Passbook_personal"},
    {"bokKeep_Balance_Sheet", "bk_Balance_Sheet_Personal", "BK_Balance_Sheet", "bk_Balance_Sheet_Personal"},
    {"bokKeep_Combined_Register", "bk_Combined_Register", "bk_Combined_Register", "BK_Combined_Register_Personal"},
}};

/// An activity with details, which count only while its flag is set. Null where it has no such detail.
struct ActivityColumns {
    const char* flag;
    const char* code;
    const char* name;
};

inline constexpr std::array<ActivityColumns, 8> activityColumns{{
    {"BankLinkage", "BankLinkageCd", nullptr},
    {"ActivityInsurance", nullptr, "InsuranceName"},
    {"LifeInsurance", nullptr, "LifeInsurancename"},
    {"Bridgefinancing", nullptr, "BridgefinancingName"},
    {"Microenterprise", "MicroEntCategory", "MicroEntName"},
    {"SmallandMediEnterprise", "SmallandMediEntCategory", "SmallandMediEntName"},
    {"Socialactivities", "SocialactivitiesSector", "SocialactivitiesName"},
    {"Schemelinkage", "SchemelinkageCategory", "SchemelinkageName"},
}};

/// Empties the details of the account, the activities and the registers that the group does not have.
void dropUnusedGroupDetails(ColumnValues& group);

} // namespace vittaram
