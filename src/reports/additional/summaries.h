#pragma once

#include "core/area_path.h"
#include "core/choice.h"
#include "core/dates.h"
#include "reports/additional/result_table.h"

namespace vittaram {

class Database;

/// What is chosen on a summary screen. Of several filters only one counts: the one that stands last here.
struct SummaryFilter {
    /// The user's district and block, which narrow every summary.
    AreaPath scope;

    /// 1 for the district to 4 for the village.
    int level = 0;
    /// The fourth level is a cluster. An empty code means that nothing is chosen.
    AreaPath area;
    AreaPath areaNames;
    Choice bank;
    Choice group;
    Choice promoter;
    /// A range counts once it has both dates.
    Period formation;
    Period renewal;
};

/// Counts of groups and members: for each area of the deepest level chosen, or in one row for any other filter.
ResultTable groupSummary(Database& gConn, const SummaryFilter& filter);
/// Whether the filter asks for either; otherwise the summary is empty.
bool hasGroupSummary(const SummaryFilter& filter);
/// The filter of that summary in words.
QString groupSummaryFilterText(const SummaryFilter& filter, const QString& dateFormat);

/// One row that counts members by gender, well-being and social category; no row when no filter is complete.
/// An area is complete when it leads to a village.
ResultTable memberSummary(Database& gConn, const SummaryFilter& filter);

} // namespace vittaram
