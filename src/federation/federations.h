#pragma once

#include "context/context.h"
#include "core/refusal.h"

namespace vittaram {

enum class FederationLevel { Federation = 1, PG, BMC, PC, VDC };

struct Federation {
    /// None before the first save.
    std::optional<int> id;
    FederationLevel level = FederationLevel::Federation;
    QString code;
    QString name;
    /// How far down its area is given: district, block, panchayat or village.
    std::optional<AreaLevel> areaLevel;
    /// No state is stored; one that is read has the client's state in which its district lies.
    AreaPath area;
};

std::vector<Federation> federationsOf(Context& context, FederationLevel level);

void addFederation(Database& gConn, const Federation& federation);

/// A federation keeps the code that it was given.
std::optional<Refusal> refuseFederationChange(Database& gConn, const Federation& federation);

/// False when the federation is not there any more.
bool updateFederation(Database& gConn, const Federation& federation);

/// Its groups and members are detached with it.
void deleteFederation(Database& gConn, int federationId);

} // namespace vittaram
