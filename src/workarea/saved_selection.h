#pragma once

#include "context/context.h"

namespace vittaram {

/// The area and group that a user works on by default.
struct SavedSelection {
    AreaPath codes;
    AreaPath names;
    /// None also when the saved group no longer exists.
    std::optional<int> groupCode;
    QString groupName;
    QString clusterCode;
};

/// The logged-in user's, with the panchayat at the fourth level.
std::optional<SavedSelection> savedSelection(Context& context);

/// Makes it the program's selection. Without a group the current group stays.
void adoptSelection(Context& context, const SavedSelection& selection);

/// Empties the program's selection and the current group, whose codes hold within one workarea only.
void forgetSelection(Context& context);

/// The groups of a village whose path has a cluster at the fourth level.
Choices groupsOfClusterVillage(Database& gConn, const AreaPath& village);

/// Stores such a path and a group as the logged-in user's selection. An empty code is stored as Null.
void saveClusterSelection(Context& context, const AreaPath& village, std::optional<int> groupCode);

} // namespace vittaram
