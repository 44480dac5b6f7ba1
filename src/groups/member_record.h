#pragma once

#include "groups/group_record.h"
#include "groups/member_codes.h"

namespace vittaram {

struct MemberKey {
    int groupCode = 0;
    int memberCode = 0;

    Fields fields() const { return {{"GroupCode", groupCode}, {"Group_M_Code", memberCode}}; }
};

/// A line of the member grid.
struct ListedMember {
    int code = 0;
    QString name;
    QString status;

    bool operator==(const ListedMember&) const = default;
};

enum class MemberStatusFilter { Active, AllButRemoved };

std::vector<ListedMember> listMembers(Database& gConn, int groupCode, MemberStatusFilter filter);

/// Members of every status count.
struct MemberCounts {
    int total = 0;
    int bpl = 0;
    int apl = 0;
    int sc = 0;
    int st = 0;
    int obc = 0;
    int general = 0;
    int others = 0;
};

MemberCounts countMembers(Context& context, int groupCode);

/// Her columns of tblMstGpMem, without the details of an account, insurance or disability that she does not have.
std::optional<ColumnValues> loadMemberRecord(Database& gConn, MemberKey member);

int nextMemberCode(Database& gConn, int groupCode);

void insertMember(Context& context, MemberKey member, const AreaPath& village, ColumnValues columns);
/// An empty joining, leaving or age date, an empty well-being and an account that is not ticked keep what is stored.
std::optional<Refusal> updateMember(Database& gConn, MemberKey member, ColumnValues columns);

inline constexpr int youngestMemberAge = 15;

bool isOldEnoughToJoin(QDate born, QDate today);
/// Her age on the day, from her row's AGeOption, DOB and Age: the date of birth gives it where it is known, and the
/// pane then leaves the age at 0; a typed age stays as typed. None before her date of birth, or when nothing is known.
std::optional<int> memberAgeOn(const Row& member, QDate day);
bool isMemberAge(int years);

/// Refuses a bearer's office that somebody in the group holds, the given member and removed members aside.
std::optional<Refusal> refuseHeldOffice(Database& gConn, int groupCode, Office office, std::optional<int> exceptMember);

bool isOtherMembersAccount(Database& gConn, const BankAccountKey& account, std::optional<MemberKey> member);

bool hasMemberOfGender(Database& gConn, int groupCode, MemberGender gender);

} // namespace vittaram
