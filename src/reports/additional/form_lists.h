#pragma once

#include "areas/area_source.h"

// The entries of the report forms' pick lists.

namespace vittaram {

/// The district and block that confine the user on a report form. A code that is no number above 0 confines nothing.
AreaPath formScope(const Context& context);

/// Districts, blocks, clusters and villages in the order of their codes, under one state entry that stands for all.
class FormAreas : public AreaSource
{
public:
    /// The states whose districts, and whose blocks, are offered; without a list, those of every state.
    struct States {
        std::optional<std::vector<int>> ofDistricts;
        std::optional<std::vector<int>> ofBlocks;
    };

    explicit FormAreas(Database& gConn, States states = {});

    Choices entries(AreaLevel level, const AreaPath& parents) const override;
    bool hasAny(AreaLevel level) const override;

private:
    Database& m_database;
    States m_states;
};

/// The groups of a village, whose fourth level is a cluster, in the order in which they were registered.
Choices formGroupsOfVillage(Database& gConn, const AreaPath& village);
/// All groups within the codes of formScope().
Choices groupsInScope(Database& gConn, const AreaPath& scope);
/// The condition that keeps the group `g` within the codes that a path has; an empty one leaves its level open.
Sql withinGivenCodes(const AreaPath& codes);

Choices reportingLevels(Database& gConn);
Choices banksByCode(Database& gConn, int clientId);
Choices fundingSources(Database& gConn);

} // namespace vittaram
