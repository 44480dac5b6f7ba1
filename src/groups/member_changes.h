#pragma once

#include "groups/member_record.h"

// Taking members out of a group, reordering them, and changing their status from a meeting.

namespace vittaram {

enum class RemovalObstacle { None, OpenLoan, Savings };

/// Only the savings of the group's latest meeting count.
RemovalObstacle removalObstacle(Database& gConn, MemberKey member);

/// Deletes a member who has never been in a meeting, and marks any other as removed.
void removeMember(Database& gConn, MemberKey member);

/// Also in their terms of office and their federations. A code need not be in use. Only before the first meeting.
void exchangeMemberCodes(Database& gConn, int groupCode, int first, int second);

/// A member as one meeting has her.
struct MeetingMemberInfo {
    QString groupName;
    int code = 0;
    QString name;
    QString status;
    QString headOfHousehold;
    QString description;
};

/// Of every status, by member code.
std::vector<MeetingMemberInfo> meetingMemberInfos(Database& gConn, int groupCode, int meetingNo);

/// In the register, from which later meetings take it, and in this one meeting.
void changeMemberStatus(Database& gConn, MemberKey member, int meetingNo, const QString& status);

} // namespace vittaram
