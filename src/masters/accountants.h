#pragma once

#include "context/context.h"
#include "core/refusal.h"

namespace vittaram {

/// A village's book-keeper.
struct VillageAccountant {
    /// The number within the village; none before the first save.
    std::optional<int> code;
    QString name;
    std::optional<int> age;
    QString education;
};

std::vector<VillageAccountant> villageAccountants(Database& gConn, const AreaPath& village);

Choices accountantEducations(Context& context);

/// The districts that the user may register accountants in, over all of the client's states.
Choices accountantDistricts(Context& context);

bool isAccountantAge(int age);

/// Adds an accountant without a code, and changes one with a code. False when that one is not there.
bool saveAccountant(Context& context, const AreaPath& village, const VillageAccountant& accountant);

/// Any group of the village keeps all of its accountants from being deleted.
std::optional<Refusal> refuseAccountantDeletion(Database& gConn, const AreaPath& village);

void deleteAccountant(Database& gConn, const AreaPath& village, int code);

} // namespace vittaram
