#pragma once

#include "data/database.h"

namespace vittaram {

/// What a workarea column may hold.
enum class ColumnKind {
    Anything,
    Number,
    /// A decimal: an amount, or a rate or an area that is counted with amounts. Each lies below Money::limit().
    Amount,
    YesNo,
    Day,
    /// A date that keeps its time of day: when a row was made or last saved.
    Moment,
};

ColumnKind columnKind(const QString& name, const QString& declaredType);

struct SourceColumn {
    QString name;
    ColumnKind kind;
};

/// Rewrites, in the attached copy of a source, the values that the workarea stores in another form: a date given as a
/// day number or typed day first, -1 for Yes, a blank for no number. Only the rows "s" of the filter are looked at.
/// Throws an Error that names the row and column of each value that is not of its column's kind.
void convertSourceValues(Database& gConn, const QString& table, const std::vector<SourceColumn>& columns,
                         const Sql& filter);

} // namespace vittaram
