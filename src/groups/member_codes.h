#pragma once

#include "core/choice.h"

#include <array>

namespace vittaram {

/// Where a member stands with her group, in the register and in each meeting.
enum class MemberStatus : char {
    Active = 'A',
    Inactive = 'I',
    Dead = 'D',
    Left = 'L',
    Closed = 'C',
    Terminated = 'T',
    X = 'X',
    /// Deleted by the user, and kept only for her meeting rows.
    Removed = 'R',
};

/// The stored letter.
QString statusCode(MemberStatus status);
/// Empty for a letter that has no caption.
QString statusCaption(const QString& code);
Choices statusChoices(std::initializer_list<MemberStatus> statuses);

/// A member's Designation_Code.
enum class Office { None = 0, President = 1, Secretary = 2, Treasurer = 3, Member = 4 };

/// The offices that only one member of a group can hold.
inline constexpr std::array bearerOffices{Office::President, Office::Secretary, Office::Treasurer};

bool isBearerOffice(Office office);
/// "Member" also for no office; empty for a code that is not known.
QString officeCaption(Office office);

enum class MemberGender { Male = 1, Female = 2 };

/// The social category that may belong to a particularly vulnerable tribal group.
inline constexpr int scheduledTribe = 2;

/// What a social category's code means for a client whose own list does not have it.
QString usualSocialCategory(int code, int client);

} // namespace vittaram
