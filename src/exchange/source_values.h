#pragma once

#include "data/database.h"
#include "data/figure_limits.h"

namespace vittaram {

/// What a workarea column may hold.
enum class ColumnKind {
    Anything,
    /// A whole number as the workarea holds one: a code, a count.
    Number,
    /// A number that the books go on from, the last one plus one: a group code, a meeting, loan, instalment or member
    /// number, the meetings held before the first one. None is below 0, and the next one after it is a Number too.
    Counter,
    /// A whole number that the workarea holds in 64 bits: a telephone number.
    LongNumber,
    /// A decimal: an amount, or a rate or an area that is counted with amounts. Each lies below Money::limit().
    Amount,
    YesNo,
    Day,
    /// A date that keeps its time of day: when a row was made or last saved.
    Moment,
    /// A text, which the books keep as a box would (see pastedText) and only up to its box's limit.
    Text,
};

ColumnKind columnKind(const QString& name, const QString& declaredType);

struct SourceColumn {
    QString name;
    ColumnKind kind;
    /// The most characters of a text.
    int longest = 0;
    /// What an amount may be.
    FigureRule figure = {};
};

/// Why the books would keep nothing of a value.
struct RefusedValue {
    /// What it holds: "a text of 62 characters, more than the 50 that its box takes", or the value in quotes.
    QString held;
    bool text = false;

    /// What it holds and, where that is not said with it, what the column takes.
    QString words(const SourceColumn& column) const;
};

struct FoundRefusal {
    Value row;
    SourceColumn column;
    RefusedValue value;
};

/// The first of the rows of a table, named with its schema, that the filter takes, whose value of one of the columns
/// an import would refuse, as convertSourceValues() would; nothing where it would take them all. In the filter the row
/// is called as given. It reads the table once, and only the rows that may need converting leave the database.
std::optional<FoundRefusal> firstRefusedValue(Database& gConn, const QString& table,
                                              const std::vector<SourceColumn>& columns, const Sql& filter,
                                              const QString& row = "s");

/// A column of a workarea's table of the kind, with the limits of its box.
SourceColumn checkedColumn(const QString& table, const QString& column, ColumnKind kind);

/// The columns of a workarea's table, its key aside, that an import reads by their kinds.
std::vector<SourceColumn> checkedColumns(Database& gConn, const QString& table, const QString& schema = "main");

/// The values of a source that are not of their columns' kinds, gathered over a whole import so that one message
/// names them all.
class SourceRefusals
{
public:
    void add(const QString& refusal) { m_refusals += refusal; }
    void add(const SourceRefusals& others) { m_refusals += others.m_refusals; }
    bool isEmpty() const { return m_refusals.isEmpty(); }

    /// Throws an Error that names each value refused, up to a box's worth, if there is one, and then the failure that
    /// followed them, if one did.
    void throwIfAny(const QString& failure = {}) const;

private:
    QStringList m_refusals;
};

/// Rewrites, in the attached copy of a source, the values that the workarea stores in another form: a date given as a
/// day number or typed day first, -1 for Yes, a blank for no number, a text with line breaks or control characters.
/// Only the rows "s" of the filter are looked at. A value that is not of its column's kind is named, with its row and
/// column, to the refusals, and emptied, so that the import goes on without it and finds every other.
void convertSourceValues(Database& gConn, const QString& table, const std::vector<SourceColumn>& columns,
                         const Sql& filter, SourceRefusals& refusals);

} // namespace vittaram
