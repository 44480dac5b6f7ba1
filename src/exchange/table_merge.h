#pragma once

#include "exchange/source_file.h"
#include "exchange/source_values.h"

namespace vittaram {

enum class ImportMode {
    /// Adds the rows whose key the workarea lacks.
    Add,
    /// Also overwrites the rows that it has.
    AddUpdate,
};

/// What becomes of source rows that have the same key.
enum class RepeatedKeys {
    /// All of them are added, and every workarea row of that key is overwritten.
    Kept,
    /// They land on one row: the first that the workarea has, or a new one.
    Folded,
    /// They take the place of the workarea's rows of that key, in either mode.
    Replace,
    /// Those that agree in every column that is copied are one row, as when folded; those that differ refuse the file.
    /// Their keys are compared as the file holds them, so a key that the rule computes stands for one key of the file,
    /// and is Null only where the file's is.
    Agreeing,
};

/// How one table of the attached source goes into one table of the workarea. Names ignore case.
/// In its SQL "s" is the source row and "t" the workarea row.
struct MergeRule {
    struct Renamed {
        QString column;
        QString sourceColumn;
    };
    struct Computed {
        QString column;
        Sql value;
    };

    QString source;
    QString target;
    /// The workarea columns that identify a row. They are always filled and never overwritten.
    QStringList keys;
    /// The source columns that are copied under their own names; all of them unless given.
    std::optional<QStringList> columns;
    QStringList skipped;
    std::vector<Renamed> renamed;
    std::vector<Computed> computed;
    /// Further columns that a found row keeps.
    QStringList kept;
    /// Which source rows are taken.
    Sql filter = "1";
    /// The source columns that the filter reads besides those that are copied.
    QStringList filtered;
    /// Which of the rows with the same key may overwrite which.
    Sql overwrites = "1";
    RepeatedKeys repeats = RepeatedKeys::Kept;
};

struct MergeCount {
    /// Where the file's rows replace the workarea's, only those of keys that the workarea held no row of.
    int added = 0;
    int updated = 0;
    /// The workarea's rows that rows of the file took the place of.
    int replaced = 0;
};

/// Merges a table set by set, inside the import's transaction. The workarea numbers the added rows itself.
/// Each value that is not of its column's kind is named to the refusals and left out. Throws an Error that names a
/// missing table or column, or a value that does not fit its column.
MergeCount mergeTable(Database& gConn, const MergeRule& rule, ImportMode mode, SourceRefusals& refusals);

/// Throws an Error when two rows "s" of a table of the attached source that the filter takes have the same key and
/// differ in one of the columns, naming the key, both rows and the first column where they differ. Keys ignore case.
/// Otherwise tells whether any two rows have the same key.
bool refuseDifferingRepeats(Database& gConn, const QString& table, const QStringList& keys, const QStringList& columns,
                            const Sql& filter);

/// Whether the rule takes any row of the attached source.
bool takesRows(Database& gConn, const MergeRule& rule);

/// Runs an import of the file as one transaction, which it commits only when no value of the file was refused.
/// Throws an Error that names each refused value, and any other failure that followed them.
void importInOneTransaction(Database& gConn, SourceFile& file, const std::function<void(SourceRefusals&)>& import);

} // namespace vittaram
