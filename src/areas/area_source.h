#pragma once

#include "context/context.h"
#include "core/area_path.h"

namespace vittaram {

/// Which table a screen takes the fourth level from.
enum class FourthLevel { Panchayat, Cluster };

struct AreaTable {
    const char* name;
    const char* codeColumn;
    const char* nameColumn;
};

/// The table that holds the areas of a level.
AreaTable areaTable(AreaLevel level, FourthLevel fourth = FourthLevel::Panchayat);

/// Where the entries of the area lists come from: the workarea, or a file that is about to be imported.
class AreaSource
{
public:
    virtual ~AreaSource() = default;

    /// The areas of one level that lie under the given codes of the levels above, ordered by name.
    virtual Choices entries(AreaLevel level, const AreaPath& parents) const = 0;
    /// Whether the source has any area of that level at all.
    virtual bool hasAny(AreaLevel level) const = 0;
};

/// The hierarchy tables of a workarea, or of another file that has the same tables.
class HierarchyTables : public AreaSource
{
public:
    /// Without a list of states, every state is offered.
    HierarchyTables(Database& database, std::optional<std::vector<int>> states,
                    FourthLevel fourth = FourthLevel::Panchayat);

    Choices entries(AreaLevel level, const AreaPath& parents) const override;
    bool hasAny(AreaLevel level) const override;

    /// The names along a path of codes; empty where the hierarchy has no such area.
    AreaPath names(const AreaPath& codes) const;

private:
    Database& m_database;
    std::optional<std::vector<int>> m_states;
    FourthLevel m_fourth;
};

inline constexpr int districtUserLevel = 5;

/// The codes that confine the user's area lists. A user above the district level is not held to one state.
AreaPath listScope(const Context& context);

} // namespace vittaram
