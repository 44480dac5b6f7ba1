#pragma once

#include "areas/area_source.h"

namespace vittaram {

/// The column in which groups, members and lower areas carry the code of a level.
QString areaColumn(AreaLevel level, FourthLevel fourth = FourthLevel::Panchayat);

/// The condition that keeps a table's rows within an area: "g.StateCode = ? AND g.DistrictCode = ?".
/// A level on " All" adds nothing. An empty code, which an empty list gives, matches no row: it never widens the area.
Sql areaFilter(const AreaPath& area, const QString& tableAlias = {}, FourthLevel fourth = FourthLevel::Panchayat);

/// The condition that keeps a table's rows within a user's scope (listScope). Unlike in an area, a level that the
/// scope leaves empty is open.
Sql scopeFilter(const AreaPath& scope, const QString& tableAlias = {});

/// The five codes of a row that has the usual area columns.
AreaPath areaOf(const Row& row, FourthLevel fourth = FourthLevel::Panchayat);

/// The five codes as the usual area columns, for writing a row.
Fields areaFields(const AreaPath& area, FourthLevel fourth = FourthLevel::Panchayat);

} // namespace vittaram
