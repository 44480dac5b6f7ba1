#pragma once

#include "areas/area_source.h"

// Pieces of SQL and of arithmetic that the report forms and their sheets share.

namespace vittaram {

/// The levels by which the report forms tell areas apart. The state is not one of them.
inline constexpr std::array formLevels{AreaLevel::District, AreaLevel::Block, AreaLevel::Panchayat, AreaLevel::Village};

/// The condition that the row `g` has an area's codes from the district down to a level. "0" is a code like any other.
Sql exactlyIn(const AreaPath& area, AreaLevel deepest, FourthLevel fourth);

/// An expression for a column of the first row that meets a condition; rows that meet the preference too go first.
/// Unlike a join it neither drops nor repeats the row that it serves.
Sql lookedUp(const QString& column, const QString& table, const Sql& condition, const Sql& preference);

/// An expression for the name of the bank that gave a `dtLoanGp` row's loan.
Sql lenderName(int clientId);

/// The sum of some columns, in which Null counts as 0; nothing when all of them are Null.
std::optional<Money> knownSum(const Row& row, std::initializer_list<const char*> columns);
std::optional<Money> knownSum(std::optional<Money> left, std::optional<Money> right);
/// The same for a difference.
std::optional<Money> knownDifference(std::optional<Money> left, std::optional<Money> right);

} // namespace vittaram
