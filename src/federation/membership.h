#pragma once

#include "federation/federations.h"

namespace vittaram {

/// A group, or one member of a group, as a federation lists it.
struct Affiliate {
    int groupCode = 0;
    /// None for the group itself.
    std::optional<int> memberCode;
    QString name;
    /// A member's "P", "S", "T" or "M".
    QString post;
};

/// The groups of an area that the federation lacks. A level that is empty or "0" leaves the area open; the state plays
/// no part. An area without any code has no groups.
std::vector<Affiliate> unattachedGroups(Database& gConn, int federationId, const AreaPath& area);
std::vector<Affiliate> attachedGroups(Database& gConn, int federationId);

/// The members of one group, whatever their status, that the federation lacks.
std::vector<Affiliate> unattachedMembers(Database& gConn, int federationId, int groupCode);
/// From all groups, also from those that have been detached since.
std::vector<Affiliate> attachedMembers(Database& gConn, int federationId);

/// Copies the area codes, and a group's name, as they are now.
void attachAffiliate(Database& gConn, int federationId, const Affiliate& affiliate);
/// A group's members stay in the federation.
void detachAffiliate(Database& gConn, int federationId, const Affiliate& affiliate);

} // namespace vittaram
