#pragma once

#include "core/choice.h"
#include "core/file_lock.h"
#include "data/database_error.h"
#include "data/sql.h"
#include "data/statement.h"

#include <QHash>

#include <chrono>
#include <functional>
#include <utility>

namespace vittaram {

enum class OpenMode { ReadWrite, ReadOnly, Create };

/// How many of a file's pages a connection keeps in memory once it has read them.
enum class PageCache {
    /// Enough for the books of a district.
    Large,
    /// SQLite's own few: for a file that is read through rather than searched, such as one that is imported.
    Small,
};

/// Whether a file opens with the password and passes the check of Database::isSound. Never throws.
bool isSoundFile(const QString& path, const QString& password);

/// A connection to one database file. Every failure throws DatabaseError.
///
/// The reading and writing functions take a statement and the values of its "?" marks. Statements are cached.
class Database
{
public:
    Database() = default;
    Database(const QString& path, const QString& password, OpenMode mode = OpenMode::ReadWrite);
    ~Database();
    Q_DISABLE_COPY_MOVE(Database)

    /// Opens a file in place of the open one, and proves the password by reading. An empty password means a plain
    /// file. Only OpenMode::Create makes a missing file. After a failure the connection is closed. `beforeReading`,
    /// where given, is done once the file is open and before its key is derived or any of it is read, as holding it
    /// (holdFile) can be; what it throws closes the connection too.
    void open(const QString& path, const QString& password, OpenMode mode = OpenMode::ReadWrite,
              const std::function<void(Database&)>& beforeReading = {});
    void close();
    bool isOpen() const { return m_connection != nullptr; }
    /// What a statement is refused with while the connection is closed, said as the user would look for the remedy.
    void setClosedRefusal(const QString& refusal) { m_closedRefusal = refusal; }
    const QString& path() const { return m_path; }

    /// Takes the connection that the other has open, and gives it this one's, with all that goes with each: the
    /// statements, the transaction, the hold on the file. What a closed one refuses with stays with each.
    void swap(Database& other) noexcept;

    /// Keeps every other opening of the main file, by this process or another, from holding it too, for as long as
    /// this connection has it open or until letGoOfFile(). Taken through a handle of the file that the connection opens
    /// of its own and closes only after the engine's connection has closed, proven to be on the file that the engine
    /// has open. Taken already, it is Taken again; NotKept on a file system that keeps no locks. Throws DatabaseError,
    /// naming why, when the file cannot be locked for another reason than that another opening holds it, or was
    /// replaced since the engine opened it.
    Locking holdFile();
    void letGoOfFile();
    /// Whether another opening of the file at the path holds it, as holdFile() would find it. The file is not opened
    /// as a database, so its key is not derived.
    static bool isHeldElsewhere(const QString& path);

    /// Whether the main file that the connection has open is still the one that its path names: not once it has been
    /// moved, deleted or replaced, as putting back a backup replaces it. False too where the engine cannot tell.
    bool isFileAtPath() const;

    /// Makes the tables of another existing file reachable as alias.table, and unqualified unless this file has them.
    void attach(const QString& path, const QString& alias, const QString& password, PageCache cache = PageCache::Large);
    void detach(const QString& alias);
    bool isAttached(const QString& alias) const;
    void changePassword(const QString& password);
    /// How long to wait for another program's lock.
    void setBusyTimeout(std::chrono::milliseconds timeout);

    /// Runs several statements without values.
    void runScript(const QString& script);

    /// Runs one statement and tells how many rows it changed.
    template <typename... Values>
    int run(const Sql& sql, const Values&... values)
    {
        return execute(sql.with(values...));
    }

    // These say how they meet a constraint, so that a table's own clause, which a file from elsewhere may have,
    // can neither replace a row nor pass over a write: the write fails, and the transaction undoes the rest.
    /// Tells the new row's rowid.
    qint64 insert(const QString& table, const Fields& fields);
    /// Tells how many rows matched.
    int update(const QString& table, const Fields& fields, const Fields& where);
    /// Updates the one row that the key picks out, and fails where it picks out none or more.
    void updateRow(const QString& table, const Fields& fields, const Fields& key);
    /// Updates the rows that match the key, or inserts one with key and fields when there is none.
    void updateOrInsert(const QString& table, const Fields& fields, const Fields& key);

    template <typename... Values>
    Rows query(const Sql& sql, const Values&... values)
    {
        return start(sql.with(values...));
    }

    template <typename... Values>
    std::optional<Row> first(const Sql& sql, const Values&... values)
    {
        return query(sql, values...).next();
    }

    template <typename... Values>
    bool exists(const Sql& sql, const Values&... values)
    {
        return first(sql, values...).has_value();
    }

    /// The first column of the first row. No row reads as Null, so ask for a std::optional where that matters.
    template <typename T, typename... Values>
    T scalar(const Sql& sql, const Values&... values)
    {
        const std::optional<Row> row = first(sql, values...);
        return row ? firstOf<T>(*row) : Value().template as<T>();
    }

    /// The first column of every row.
    template <typename T, typename... Values>
    std::vector<T> column(const Sql& sql, const Values&... values)
    {
        return collect([](const Row& row) { return firstOf<T>(row); }, sql, values...);
    }

    /// Every row, turned into what the reader makes of it.
    template <typename Reader, typename... Values>
    auto collect(Reader read, const Sql& sql, const Values&... values)
    {
        std::vector<std::invoke_result_t<Reader, const Row&>> result;
        for (const Row& row : query(sql, values...))
            result.push_back(read(row));
        return result;
    }

    /// Every row in turn, read in place: for long results, where building a Row for each would count.
    ///     gConn.forEach([&](const RowView& row) { total += row.money(0); }, "SELECT Amount FROM ...");
    template <typename Reader, typename... Values>
    void forEach(Reader read, const Sql& sql, const Values&... values)
    {
        Rows rows = query(sql, values...);
        while (rows.step())
            read(rows.current());
    }

    template <typename... Values>
    std::vector<Row> all(const Sql& sql, const Values&... values)
    {
        return collect([](const Row& row) { return row; }, sql, values...);
    }

    /// The entries of a pick list: the first column is the code, the second the name.
    template <typename... Values>
    Choices choices(const Sql& sql, const Values&... values)
    {
        const auto read = [](const Row& row) {
            return Choice{row.values().at(0).toText(), row.values().at(1).toText()};
        };
        return collect(read, sql, values...);
    }

    /// The columns of a table in their order; none when there is no such table.
    QStringList columnsOf(const QString& table, const QString& schema = "main");

    /// The rows of a pragma that describes a table or an index, such as table_info.
    std::vector<Row> describe(const QString& pragma, const QString& name, const QString& schema = "main");

    bool inTransaction() const;

    /// Whether every page of the file's tables and indexes can be read and is in order, as far as that can be told
    /// without comparing each index with its table.
    bool isSound(const QString& schema = "main");

    /// Where the connection's reads note the figures that are no number, as FiguresNotedIn sets it; none outside one.
    FigureFaults* notedFigures() const { return faultsOf(*m_notedFigures); }

private:
    friend class FiguresNotedIn;

    /// The first value of a row; an amount as Row reads it, so that it is noted as the row's other amounts are.
    template <typename T>
    static T firstOf(const Row& row)
    {
        if constexpr (std::same_as<T, Money>)
            return row.money(row.columns().front());
        else if constexpr (std::same_as<T, std::optional<Money>>)
            return row.optional<Money>(row.columns().front());
        else
            return row.values().front().template as<T>();
    }
    friend class Transaction;

    sqlite3* connection() const;
    void configure(const QString& password);
    void tune(const QString& schema, PageCache cache = PageCache::Large);
    void requirePages(const QString& schema, const QString& path);
    void removeSuperJournalsLeftBehind(const QString& path);
    Rows start(const Sql& sql);
    int execute(const Sql& sql);

    sqlite3* m_connection = nullptr;
    QString m_path;
    /// The connection's own handle of the main file, through which holdFile() locks it; -1 before that.
    int m_holdHandle = -1;
    bool m_holdsFile = false;
    QString m_closedRefusal = QStringLiteral("No database is open.");
    QHash<QString, std::shared_ptr<Statement>> m_statements;
    int m_transactionDepth = 0;
    /// Kept apart from the Database, so that the connection's own functions, which are given it, find it again when
    /// the connection is swapped into another.
    std::unique_ptr<NotedFaults> m_notedFigures = std::make_unique<NotedFaults>();
};

/// While one stands, the connection's reads of amounts (Row::money(), RowView::money(), moneyDifference() and addTo(),
/// and in SQL sum(), total() and figures()) note in the faults each figure that is no number, where they would
/// otherwise read it, without a word, as the number that it begins with. A run that does not mend the books, as a
/// report, holds one over its reads and then says what it makes of the faults.
class FiguresNotedIn
{
public:
    FiguresNotedIn(Database& gConn, FigureFaults& faults)
        : m_database(gConn)
        , m_outer(std::exchange(*gConn.m_notedFigures, std::make_shared<FigureFaults*>(&faults)))
    {
    }
    ~FiguresNotedIn()
    {
        **m_database.m_notedFigures = nullptr;
        *m_database.m_notedFigures = m_outer;
    }
    Q_DISABLE_COPY_MOVE(FiguresNotedIn)

private:
    Database& m_database;
    NotedFaults m_outer;
};

} // namespace vittaram
