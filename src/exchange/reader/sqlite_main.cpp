#include "core/held_schema.h"
#include "exchange/reader/reader_protocol.h"

#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// usage: vittaram-sqlite-reader SOURCE COPY
// Copies the rows of the tables of an SQLite file into a new file. A program of its own, linked with the system's
// SQLite, because a file handed to the program may have been made to upset the engine that reads it: the program's
// own engine is older, and a fault in this one stays in this process. When it refuses the file, it ends with 1, or
// with contentRefusal for what the file holds, and tells the reason.

namespace {

using namespace vittaram;

struct Refusal {
    std::string reason;
    int code = 1;
};

/// A statement that is finalized with its object.
class Statement
{
public:
    Statement(sqlite3* database, const std::string& sql);
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    /// Whether a row came.
    bool step();
    sqlite3_stmt* operator*() const { return m_statement; }
    std::string text(int column) const
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(m_statement, column))) : std::string();
    }

private:
    sqlite3* m_database;
    sqlite3_stmt* m_statement = nullptr;
};

[[noreturn]] void fail(sqlite3* database)
{
    const int code = sqlite3_errcode(database);
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB
        || sqlite3_extended_errcode(database) == SQLITE_IOERR_SHORT_READ)
        throw Refusal{"is damaged or cut short."};
    throw Refusal{std::string("cannot be read. ") + sqlite3_errmsg(database)};
}

Statement::Statement(sqlite3* database, const std::string& sql)
    : m_database(database)
{
    if (sqlite3_prepare_v2(database, sql.c_str(), static_cast<int>(sql.size()), &m_statement, nullptr) != SQLITE_OK)
        fail(database);
}

bool Statement::step()
{
    const int result = sqlite3_step(m_statement);
    if (result != SQLITE_ROW && result != SQLITE_DONE)
        fail(m_database);
    return result == SQLITE_ROW;
}

void run(sqlite3* database, const std::string& sql)
{
    if (sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(database);
}

std::string quoted(const std::string& name)
{
    std::string quoted = "\"";
    for (const char c : name)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + '"';
}

std::string folded(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
}

std::string uriOf(const std::string& path, const std::string& parameters)
{
    static const std::string plain = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-._~/";
    std::string uri = "file:";
    for (const char c : path) {
        if (plain.find(c) != std::string::npos) {
            uri += c;
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        }
    }
    return uri + '?' + parameters;
}

/// How often the program is told that the work goes on.
constexpr std::chrono::milliseconds progressInterval(20);

std::mutex printing;

/// Tells the program now and then that the work goes on, so that it does not take this for a hang.
void tellProgress()
{
    using Clock = std::chrono::steady_clock;
    static Clock::time_point last;
    const std::lock_guard lock(printing);
    if (Clock::now() - last >= progressInterval) {
        std::cout << progressMark << std::flush;
        last = Clock::now();
    }
}

int showProgress(void*)
{
    tellProgress();
    return 0;
}

/// Tells the program that the work goes on while the engine does what it does in one step, such as checking the
/// whole file, during which it calls no progress handler.
class ProgressWhileBusy
{
public:
    ProgressWhileBusy()
        : m_thread([this] {
            std::unique_lock lock(m_mutex);
            do
                tellProgress();
            while (!m_done.wait_for(lock, progressInterval, [this] { return m_isDone; }));
        })
    {
    }
    ~ProgressWhileBusy()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_isDone = true;
        }
        m_done.notify_one();
        m_thread.join();
    }
    ProgressWhileBusy(const ProgressWhileBusy&) = delete;
    ProgressWhileBusy& operator=(const ProgressWhileBusy&) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_isDone = false;
    std::thread m_thread;
};

/// Opens the copy, to which the file is attached as "source" so that nothing in the file is run: no trigger, view or
/// virtual table of a file from elsewhere. Opened as a file that nothing changes, no journal beside it is played back
/// into what is read.
sqlite3* openCopy(const std::string& copyPath, const std::string& sourcePath)
{
    sqlite3* copy = nullptr;
    if (sqlite3_open_v2(uriOf(copyPath, "mode=rwc").c_str(), &copy,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr)
        != SQLITE_OK) {
        sqlite3_close(copy);
        throw Refusal{"cannot be copied to the temporary folder."};
    }
    try {
        sqlite3_db_config(copy, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(copy, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        sqlite3_db_config(copy, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
        sqlite3_db_config(copy, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
        sqlite3_progress_handler(copy, 10000, showProgress, nullptr);
        // An unfinished copy is thrown away, so it need not survive a power cut.
        run(copy, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF");
        Statement attach(copy, "ATTACH ? AS source");
        const std::string source = uriOf(sourcePath, "mode=ro&immutable=1");
        sqlite3_bind_text(*attach, 1, source.c_str(), static_cast<int>(source.size()), SQLITE_TRANSIENT);
        attach.step();
        run(copy, "PRAGMA source.cell_size_check = ON");
    } catch (...) {
        sqlite3_close(copy);
        throw;
    }
    return copy;
}

/// What the engine, having read the file's schema, takes for more than a plain table, whatever the schema's texts
/// seemed to say.
QStringList heldByTheEngine(sqlite3* copy, const QStringList& tables)
{
    QStringList held;
    Statement list(copy, "PRAGMA source.table_list");
    // An engine that knows no such list answers nothing, where it lists at least the file's schema itself.
    bool isListed = false;
    while (list.step()) {
        isListed = true;
        if (const std::string type = list.text(2); type != "table")
            held += schemaEntryNamed(QString::fromStdString(type), QString::fromStdString(list.text(1)));
    }
    if (!isListed) {
        throw Refusal{"cannot be checked for what it holds besides tables, since this computer's SQLite is older than "
                      "3.37, so nothing was read from it."};
    }
    for (const QString& table : tables) {
        // 2 and 3 mark the columns that the engine computes as it reads the row.
        Statement columns(copy, "PRAGMA source.table_xinfo(" + quoted(table.toStdString()) + ')');
        while (columns.step()) {
            if (const int hidden = sqlite3_column_int(*columns, 6); hidden == 2 || hidden == 3)
                held += generatedColumnNamed(table, QString::fromStdString(columns.text(1)));
        }
    }
    return held;
}

/// The tables whose rows are copied. Refuses the file whole when its schema holds more than tables and their indexes.
std::vector<std::string> tablesToCopy(sqlite3* copy)
{
    std::vector<SchemaEntry> schema;
    Statement entries(copy, "SELECT type, name, sql FROM source.sqlite_master ORDER BY rowid");
    while (entries.step()) {
        schema.push_back({QString::fromStdString(entries.text(0)), QString::fromStdString(entries.text(1)),
                          QString::fromStdString(entries.text(2))});
    }
    QStringList held = heldBeyondTables(schema);
    if (held.isEmpty())
        held = heldByTheEngine(copy, plainTables(schema));
    if (!held.isEmpty())
        throw Refusal{heldBeyondTablesRefusal(held).toStdString(), contentRefusal};
    std::vector<std::string> tables;
    for (const QString& table : plainTables(schema))
        tables.push_back(table.toStdString());
    return tables;
}

/// Copies a table's rows with their row numbers, by which the import names a row, and with no declared type, so that
/// each value arrives as the file holds it.
void copyTable(sqlite3* copy, const std::string& table)
{
    const std::string from = "FROM source." + quoted(table);
    std::string columns;
    bool keepsRowNumbers = true;
    {
        Statement all(copy, "SELECT * " + from);
        for (int c = 0; c < sqlite3_column_count(*all); ++c) {
            const std::string name = sqlite3_column_name(*all, c);
            columns += (c == 0 ? "" : ", ") + quoted(name);
            // Such a column hides the row number, and the import refuses it.
            keepsRowNumbers = keepsRowNumbers && folded(name) != "_rowid_";
        }
    }
    if (keepsRowNumbers) {
        // A table without row numbers has none to keep.
        sqlite3_stmt* rowNumbers = nullptr;
        keepsRowNumbers = sqlite3_prepare_v2(copy, ("SELECT _rowid_ " + from).c_str(), -1, &rowNumbers, nullptr) == 0;
        sqlite3_finalize(rowNumbers);
    }
    run(copy, "CREATE TABLE main." + quoted(table) + " (" + columns + ')');
    const std::string read = keepsRowNumbers ? "_rowid_, " + columns : columns;
    run(copy, "INSERT INTO main." + quoted(table) + " (" + read + ") SELECT " + read + ' ' + from);
}

void copySqliteFile(const std::string& sourcePath, const std::string& copyPath)
{
    sqlite3* copy = openCopy(copyPath, sourcePath);
    try {
        const std::vector<std::string> tables = tablesToCopy(copy);
        {
            // Damage that showed only during the import would be blamed on the workarea.
            Statement check(copy, "PRAGMA source.quick_check(1)");
            bool isSound = false;
            {
                const ProgressWhileBusy busy;
                isSound = check.step() && check.text(0) == "ok";
            }
            if (!isSound)
                throw Refusal{"is damaged or cut short."};
        }

        run(copy, "BEGIN");
        for (const std::string& table : tables)
            copyTable(copy, table);
        run(copy, "COMMIT");
    } catch (...) {
        sqlite3_close(copy);
        throw;
    }
    if (sqlite3_close(copy) != SQLITE_OK)
        throw Refusal{"cannot be copied to the temporary folder."};
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: vittaram-sqlite-reader SOURCE COPY\n";
        return 2;
    }
    try {
        copySqliteFile(argv[1], argv[2]);
        return 0;
    } catch (const Refusal& refusal) {
        tellRefusal(QString::fromStdString(refusal.reason));
        return refusal.code;
    }
}
