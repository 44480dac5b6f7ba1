#pragma once

#include "core/area_path.h"
#include "data/sql.h"

namespace vittaram {

/// How rows are told to belong to a village. Either way the state is compared too: the codes below it are unique only
/// within a state.
enum class VillageMatch { EveryCode, StateAndVillageCode };

/// Figures that are summed up apart from a report's area query, and then set beside its villages.
struct VillageFigures {
    /// Aggregates, each with its name.
    Sql columns;
    /// A table `s` that has the usual area columns, with whatever is joined to it.
    Sql source;
    VillageMatch match = VillageMatch::EveryCode;
    /// Gives a village one row for each value of this term, in place of a single one.
    QString apartBy;

    /// The join for an AreaQuery. A village without rows in the source has Null in every column.
    Sql joinedAs(const QString& alias, const AreaPath& area) const;
};

} // namespace vittaram
