#include "exchange/table_merge.h"

#include "data/text_limits.h"
#include "data/transaction.h"
#include "exchange/reader/reader_protocol.h"
#include "exchange/tables.h"

namespace vittaram {

namespace {

/// A workarea column, and what goes into it.
struct Column {
    QString name;
    ColumnKind kind;
    Sql value;
    /// The source keeps it in a form that could not be read, so the copy holds it as Null.
    bool unread = false;
    /// The source column that it is copied from, if it is.
    QString source;
};

template <typename Range, typename Piece>
Sql joined(const Range& columns, const char* separator, Piece piece)
{
    Sql sql;
    for (const Column& column : columns)
        sql += Sql(sql.text().isEmpty() ? "" : separator) + piece(column);
    return sql;
}

Sql namesOf(const std::vector<Column>& columns)
{
    return joined(columns, ", ", [](const Column& column) { return quotedName(column.name); });
}

Sql valuesOf(const std::vector<Column>& columns)
{
    return joined(columns, ", ", [](const Column& column) { return column.value; });
}

// Each step first notes the row numbers concerned in a temporary table, and then writes OR FAIL. Otherwise SQLite
// would hold all new rows, or all overwritten pages, in memory.
class Merge
{
public:
    Merge(Database& gConn, const MergeRule& rule, SourceRefusals& refusals)
        : m_gConn(gConn)
        , m_rule(rule)
        , m_source(sourceAlias + '.' + quotedName(rule.source))
        , m_filter("(" + rule.filter + ")")
    {
        m_schema = gConn.columnsOf(rule.target).isEmpty() ? "control" : "main";
        m_target = m_schema + '.' + quotedName(rule.target);
        mapColumns(gConn.describe("table_info", rule.target, m_schema), refusals);
    }

    int sourceRows() { return m_gConn.scalar<int>(Sql("SELECT count(*) FROM " + m_source + " s WHERE ") + m_filter); }

    int missingRows()
    {
        return m_gConn.scalar<int>(Sql("SELECT count(*) FROM " + m_source + " s WHERE ") + m_filter
                                   + QString(" AND NOT EXISTS (SELECT 1 FROM " + m_target + " t WHERE ") + sameKey()
                                   + ")");
    }

    int addMissing(ImportMode mode)
    {
        m_gConn.run("CREATE TEMP TABLE merge_rows (SourceRow INTEGER PRIMARY KEY)");
        if (folds() && m_mayRepeat) {
            // The last would have overwritten the others.
            const QString row = mode == ImportMode::Add ? "min(s._rowid_)" : "max(s._rowid_)";
            m_gConn.run(Sql("INSERT INTO merge_rows SELECT " + row + " FROM " + m_source + " s WHERE ") + m_filter
                        + " AND NOT " + found() + " GROUP BY "
                        + joined(m_keys, ", ", [](const Column& key) { return key.value + " COLLATE NOCASE"; }));
            return finish(Sql("INSERT OR FAIL INTO " + m_target + " (") + namesOf(m_columns) + ") SELECT "
                          + valuesOf(m_columns)
                          + QString(" FROM merge_rows r CROSS JOIN " + m_source + " s ON s._rowid_ = r.SourceRow"));
        }
        return addUnfound(noteFoundSourceRows(), "FAIL");
    }

    int overwriteFound()
    {
        std::vector<Column> columns = m_columns;
        // An unknown value takes no known one's place.
        std::erase_if(columns, [&](const Column& column) {
            return column.unread || hasName(m_rule.keys + m_rule.kept, column.name);
        });
        // With nothing else to write, the rows are still counted.
        if (columns.empty())
            columns = m_keys;
        noteFoundRows();
        return finish(Sql("UPDATE OR FAIL " + m_target + " SET (") + namesOf(columns) + ") = (SELECT "
                      + valuesOf(columns)
                      + QString(" FROM merge_rows r CROSS JOIN " + m_source + " s ON s._rowid_ = r.SourceRow"
                                + " WHERE r.TargetRow = " + quotedName(m_rule.target) + "._rowid_)"
                                + " WHERE _rowid_ IN (SELECT TargetRow FROM merge_rows)"));
    }

    /// Where it finds no repeated key, the rows need not be folded.
    void refuseDifferingRepeats()
    {
        QStringList keys;
        for (const Column& key : m_keys)
            keys += fileKey(key);
        QStringList columns;
        for (const Column& column : m_columns) {
            if (!column.source.isEmpty())
                columns += column.source;
        }
        m_mayRepeat = vittaram::refuseDifferingRepeats(m_gConn, m_rule.source, keys, columns, m_rule.filter);
    }

    /// Whether the workarea's table holds each key once, by a unique index on the keys alone, in such a way that it
    /// refuses a second row of every key that refuseDifferingRepeats() would find repeated: the keys are whole
    /// numbers, which no case sets apart, and none that the file brings is Null, which a unique index does not compare.
    bool holdsEachKeyOnce()
    {
        const auto isWholeNumber = [](const Column& key) {
            return key.kind == ColumnKind::Number || key.kind == ColumnKind::Counter
                   || key.kind == ColumnKind::LongNumber;
        };
        if (!std::ranges::all_of(m_keys, isWholeNumber))
            return false;
        const auto onTheKeys = [&](const Row& index) {
            if (!index.flag("unique") || index.flag("partial"))
                return false;
            QStringList columns;
            for (const Row& column : m_gConn.describe("index_info", index.text("name"), m_schema))
                columns += column.text("name");
            return columns.size() == m_rule.keys.size()
                   && std::ranges::all_of(columns, [&](const QString& name) { return hasName(m_rule.keys, name); });
        };
        if (!std::ranges::any_of(m_gConn.describe("index_list", m_rule.target, m_schema), onTheKeys))
            return false;
        // The file's own keys, as the repeats are compared; a Null in a row that the filter leaves out only costs the
        // check of the repeats.
        return !m_gConn.exists(Sql("SELECT 1 FROM " + m_source + " s NOT INDEXED WHERE ")
                               + joined(m_keys, " OR ", [](const Column& key) {
                                     return Sql("+s." + quotedName(fileKey(key)) + " ISNULL");
                                 }));
    }

    /// Adds the new rows as they stand, and only where two of them have one key, or the workarea holds the keys of
    /// some, looks for the file's repeats, and then adds them as addMissing() does. Any other failure is said after the
    /// repeats, as where they are looked for first.
    int addUnlessRepeated(ImportMode mode)
    {
        m_mayRepeat = false;
        m_gConn.run("CREATE TEMP TABLE merge_rows (SourceRow INTEGER PRIMARY KEY)");
        bool anyFound = false;
        try {
            anyFound = noteFoundSourceRows();
            if (!anyFound)
                return addUnfound(false, "ABORT");
        } catch (const DatabaseError& error) {
            if (error.kind() != DatabaseError::Kind::Constraint) {
                refuseDifferingRepeats();
                throw;
            }
        } catch (...) {
            refuseDifferingRepeats();
            throw;
        }
        // Repeats of a key that the workarea holds are left out unwritten, and so unseen by its index.
        refuseDifferingRepeats();
        if (anyFound && !m_mayRepeat)
            return addUnfound(true, "FAIL");
        // The failed statement has taken back its rows.
        m_gConn.run("DROP TABLE temp.merge_rows");
        return addMissing(mode);
    }

    bool folds() const { return m_rule.repeats == RepeatedKeys::Folded || m_rule.repeats == RepeatedKeys::Agreeing; }

    /// How many of the workarea's rows of the found keys a row of the file brings back as it stands, each source row
    /// standing for one of them.
    int unchangedFound()
    {
        QStringList names;
        QStringList same;
        Sql stored;
        Sql brought;
        for (const Column& column : m_columns) {
            const QString name = QString("c%1").arg(names.size());
            const QString separator = names.isEmpty() ? "" : ", ";
            names += name;
            stored += QString(separator + "t." + quotedName(column.name) + " AS " + name);
            brought += Sql(separator) + column.value + QString(" AS " + name);
            // A name whose case the file changes is changed.
            same += QString("w.%1 IS f.%1 COLLATE BINARY").arg(name);
        }
        const QString groups = names.join(", ");
        const Sql found = Sql("SELECT ") + stored + QString(", count(*) AS n FROM " + m_target + " t WHERE EXISTS ")
                          + Sql("(SELECT 1 FROM " + m_source + " s WHERE ") + m_filter + " AND " + sameKey()
                          + QString(") GROUP BY " + groups);
        const Sql offered = Sql("SELECT ") + brought + QString(", count(*) AS n FROM " + m_source + " s WHERE ")
                            + m_filter + QString(" AND EXISTS (SELECT 1 FROM " + m_target + " t WHERE ") + sameKey()
                            + QString(") GROUP BY " + groups);
        return m_gConn.scalar<int>(Sql("SELECT ifnull(sum(min(w.n, f.n)), 0) FROM (") + found + ") w JOIN (" + offered
                                   + QString(") f ON " + same.join(" AND ")));
    }

    int removeFound()
    {
        noteFoundRows();
        return finish("DELETE FROM " + m_target + " WHERE _rowid_ IN (SELECT TargetRow FROM merge_rows)");
    }

private:
    Sql found() const { return Sql("EXISTS (SELECT 1 FROM " + m_target + " t WHERE ") + sameKey() + ")"; }

    /// Notes in merge_rows the rows of the file whose keys the workarea holds, and tells whether there are any: few
    /// where the file brings new books, and none where the workarea's table is empty.
    bool noteFoundSourceRows()
    {
        return m_gConn.exists("SELECT 1 FROM " + m_target)
               && m_gConn.run(Sql("INSERT INTO merge_rows SELECT s._rowid_ FROM " + m_source + " s WHERE ") + m_filter
                              + " AND " + found())
                      > 0;
    }

    /// Adds the rows that are not noted, reading the file alone, in its order. A row of a key that the workarea's
    /// table holds fails the writing as the conflict clause says.
    int addUnfound(bool anyFound, const char* onConflict)
    {
        return finish(Sql(QString("INSERT OR %1 INTO ").arg(onConflict) + m_target + " (") + namesOf(m_columns)
                      + ") SELECT " + valuesOf(m_columns) + QString(" FROM " + m_source + " s NOT INDEXED WHERE ")
                      + m_filter + (anyFound ? " AND s._rowid_ NOT IN (SELECT SourceRow FROM merge_rows)" : ""));
    }

    /// The file's column that the key is compared in, computed or not.
    static QString fileKey(const Column& key) { return key.source.isEmpty() ? key.name : key.source; }

    void mapColumns(const std::vector<Row>& targetColumns, SourceRefusals& refusals)
    {
        requireSourceColumns(m_gConn, m_rule.source, m_rule.filtered);
        const QStringList available = sourceColumns(m_gConn, m_rule.source);
        if (hasName(available, "_rowid_"))
            throw Error(QString("_rowid_ cannot be the name of a column of %1.").arg(m_rule.source));
        QStringList unread;
        for (const Row& column : m_gConn.describe("table_info", m_rule.source, sourceAlias)) {
            if (column.text("type") == unreadColumnType)
                unread += column.text("name");
        }

        std::vector<SourceColumn> read;
        const auto map = [&](const QString& name, const Sql& value) -> std::optional<ColumnKind> {
            const auto isIt = [&](const QString& other) { return other.compare(name, Qt::CaseInsensitive) == 0; };
            if (std::ranges::any_of(m_columns, isIt, &Column::name))
                return {};
            const auto found =
                std::ranges::find_if(targetColumns, isIt, [](const Row& row) { return row.text("name"); });
            if (found == targetColumns.end()) {
                throw Error(QString("The file's table %1 has a column %2 that the workarea does not have.")
                                .arg(m_rule.source, name));
            }
            const ColumnKind kind = columnKind(name, found->text("type"));
            m_columns.push_back(
                {found->text("name"), kind, kind == ColumnKind::YesNo ? "ifnull(" + value + ", 0)" : value});
            if (hasName(m_rule.keys, name))
                m_keys.push_back(m_columns.back());
            return kind;
        };
        const auto copy = [&](const QString& name, const QString& sourceColumn) {
            // The "+" takes the source column's type away, so that a key is compared in the workarea's.
            const std::optional<ColumnKind> kind = map(name, "+s." + quotedName(sourceColumn));
            if (kind)
                requireSourceColumns(m_gConn, m_rule.source, {sourceColumn});
            if (kind) {
                m_columns.back().unread = hasName(unread, sourceColumn);
                m_columns.back().source = sourceColumn;
            }
            if (kind && kind != ColumnKind::Anything) {
                SourceColumn checked = checkedColumn(m_rule.target, name, *kind);
                checked.name = sourceColumn;
                read.push_back(checked);
            }
        };

        QStringList skipped = m_rule.skipped;
        for (const Row& column : targetColumns) {
            if (column.flag("pk"))
                skipped += column.text("name");
        }
        for (const auto& [name, value] : m_rule.computed)
            map(name, value);
        for (const auto& [name, sourceColumn] : m_rule.renamed)
            copy(name, sourceColumn);
        for (const QString& name : m_rule.keys + without(m_rule.columns.value_or(available), skipped))
            copy(name, name);
        convertSourceValues(m_gConn, m_rule.source, read, m_rule.filter, refusals);
    }

    Sql sameKey() const
    {
        return joined(m_keys, " AND ", [](const Column& key) {
            const QString stored = "t." + quotedName(key.name);
            return Sql((key.kind == ColumnKind::Day ? "date(" + stored + ")" : stored) + " IS ") + key.value;
        });
    }

    /// Pairs each found workarea row with the last source row of its key.
    void noteFoundRows()
    {
        const Sql matches = sameKey() + " AND (" + m_rule.overwrites + ")";
        const Sql found =
            folds() ? Sql("first._rowid_ = (SELECT min(t._rowid_) FROM " + m_target + " t WHERE ") + matches + ")"
                    : matches;
        const QString row = folds() ? "first" : "t";
        m_gConn.run("CREATE TEMP TABLE merge_rows (TargetRow INTEGER PRIMARY KEY, SourceRow INTEGER)");
        m_gConn.run(Sql("INSERT OR REPLACE INTO merge_rows SELECT " + row + "._rowid_, s._rowid_ FROM " + m_source
                        + " s CROSS JOIN " + m_target + ' ' + row + " ON ")
                    + found + " WHERE " + m_filter + " ORDER BY s._rowid_");
    }

    int finish(const Sql& write)
    {
        const int rows = m_gConn.run(write);
        m_gConn.run("DROP TABLE temp.merge_rows");
        return rows;
    }

    Database& m_gConn;
    const MergeRule& m_rule;
    QString m_source;
    QString m_schema;
    QString m_target;
    Sql m_filter;
    std::vector<Column> m_columns;
    std::vector<Column> m_keys;
    /// Whether two rows of the file may have the same key.
    bool m_mayRepeat = true;
};

/// What a failure says: an Error in its own words, any other in those of the library that raised it.
QString failureText(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const Error& error) {
        return error.message();
    } catch (const std::exception& other) {
        return QString("an unexpected fault (%1).").arg(QString::fromLocal8Bit(other.what()));
    } catch (...) {
        return "an unexpected fault.";
    }
}

} // namespace

MergeCount mergeTable(Database& gConn, const MergeRule& rule, ImportMode mode, SourceRefusals& refusals)
{
    Q_ASSERT(gConn.inTransaction());
    Merge merge(gConn, rule, refusals);
    // Few files repeat a key, and where the workarea holds each key once, writing the rows finds a repeat.
    const bool repeatsFoundByWriting = rule.repeats == RepeatedKeys::Agreeing && merge.holdsEachKeyOnce();
    if (rule.repeats == RepeatedKeys::Agreeing && !repeatsFoundByWriting)
        merge.refuseDifferingRepeats();

    MergeCount count;
    if (rule.repeats == RepeatedKeys::Replace) {
        const int fresh = merge.missingRows();
        // A row that the file brings back as it stood is not counted as replaced.
        const int unchanged = merge.unchangedFound();
        count.replaced = merge.removeFound() - unchanged;
        merge.addMissing(mode);
        count.added = fresh;
        return count;
    }
    if (mode == ImportMode::AddUpdate) {
        try {
            count.updated = merge.overwriteFound();
        } catch (...) {
            if (repeatsFoundByWriting)
                merge.refuseDifferingRepeats();
            throw;
        }
    }
    count.added = repeatsFoundByWriting ? merge.addUnlessRepeated(mode) : merge.addMissing(mode);
    if (merge.folds() && mode == ImportMode::AddUpdate)
        count.updated = merge.sourceRows() - count.added;
    return count;
}

bool refuseDifferingRepeats(Database& gConn, const QString& table, const QStringList& keys, const QStringList& columns,
                            const Sql& filter)
{
    const QString source = sourceAlias + '.' + quotedName(table);
    QStringList keyValues;
    QStringList keyGroups;
    for (qsizetype k = 0; k < keys.size(); ++k) {
        keyValues += QString("+s.%1 AS k%2").arg(quotedName(keys[k])).arg(k);
        keyGroups += QString("k%1 COLLATE NOCASE").arg(k);
    }
    QStringList values;
    for (const QString& column : columns)
        values += "s." + quotedName(column);
    // Most files repeat no key, and then only the keys are sorted.
    if (!gConn.exists(Sql("SELECT 1 FROM (SELECT " + keyValues.join(", ") + " FROM " + source + " s WHERE (") + filter
                      + QString(")) GROUP BY " + keyGroups.join(", ") + " HAVING count(*) > 1")))
        return false;
    const std::optional<Row> repeat = gConn.first(
        Sql("SELECT min(Variant) AS FirstRow, max(Variant) AS OtherRow FROM (SELECT min(s._rowid_) AS Variant, "
            + keyValues.join(", ") + " FROM " + source + " s WHERE (")
        + filter
        + QString(") GROUP BY " + keyGroups.join(", ") + (values.isEmpty() ? "" : ", " + values.join(", "))
                  + ") GROUP BY " + keyGroups.join(", ") + " HAVING count(*) > 1 ORDER BY 1"));
    if (!repeat)
        return true;

    const Value first = (*repeat)["FirstRow"];
    const Value other = (*repeat)["OtherRow"];
    const Row firstRow = *gConn.first("SELECT * FROM " + source + " WHERE _rowid_ = ?", first);
    const Row otherRow = *gConn.first("SELECT * FROM " + source + " WHERE _rowid_ = ?", other);
    QStringList key;
    for (const QString& name : keys)
        key += name + ' ' + firstRow[name].toText();
    const auto differs = [&](const QString& column) {
        return !gConn.scalar<bool>("SELECT ? IS ?", firstRow[column], otherRow[column]);
    };
    const auto column = std::ranges::find_if(columns, differs);
    const QString where =
        column == columns.end()
            ? QString()
            : QString(" in %1 (%2 and %3)").arg(*column, firstRow[*column].toText(), otherRow[*column].toText());
    throw Error(QString("The file's table %1 holds two rows of %2 that differ%3: rows %4 and %5. Nothing was imported.")
                    .arg(table, key.join(", "), where, first.toText(), other.toText()));
}

bool takesRows(Database& gConn, const MergeRule& rule)
{
    return gConn.exists(Sql("SELECT 1 FROM " + sourceAlias + '.' + quotedName(rule.source) + " s WHERE (") + rule.filter
                        + ")");
}

void importInOneTransaction(Database& gConn, SourceFile& file, const std::function<void(SourceRefusals&)>& import)
{
    // The file's tables are read through, a few times each, and a large cache of them would only take memory from
    // the workarea's.
    const Attachment source(gConn, file.database().path(), sourceAlias, PageCache::Small);
    Transaction transaction(gConn);
    SourceRefusals refusals;
    try {
        import(refusals);
    } catch (...) {
        // A failure may follow from a value left out, and the refused values are what the user can put right; one
        // that has a cause of its own, such as a full disk, is said with them.
        refusals.throwIfAny(failureText(std::current_exception()));
        throw;
    }
    refusals.throwIfAny();
    transaction.commit();
}

} // namespace vittaram
