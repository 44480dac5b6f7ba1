#include "data/database.h"

#include "data/compensated_sum.h"
#include "data/stored_figure.h"
#include "data/super_journals.h"
#include "data/text_limits.h"
#include "data/transaction.h"
#include "data/value_tests.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include <sqlite3.h>

namespace vittaram {

namespace {

using namespace std::chrono_literals;

constexpr auto defaultBusyTimeout = 3s;
constexpr int largePageCacheKiB = 48 * 1024;
constexpr int smallPageCacheKiB = 2000;
constexpr qsizetype maxCachedStatements = 400;

int openFlags(OpenMode mode)
{
    const int access = mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    return access | SQLITE_OPEN_NOMUTEX | (mode == OpenMode::Create ? SQLITE_OPEN_CREATE : 0);
}

/// The engine locks bytes 0x40000000 to 0x400001ff of a database file (one that it calls pending, one reserved and 510
/// shared ones) and stores nothing in the page that holds them. Every workarea has pages of 1024 bytes or more, so the
/// byte after the engine's, in that same page, is one that the engine neither locks nor fills: held, it shuts out no
/// reader or writer of the books, also where the system's locks bind reads and writes. It lies below 4 GiB, which
/// file servers that count offsets in 32 bits can lock too.
///
/// How the hold and the engine's own locks bear on each other, within one process and between two:
/// - The engine takes POSIX record locks, which belong to the process, on its bytes, through its own handles. The hold
///   takes a lock of the open file description (OFD) on this byte, through a handle of the connection's own. The two
///   kinds conflict wherever they overlap, even within one process; they never overlap here, so the hold makes no
///   connection of this process or another wait, and no lock of the engine's keeps the hold from being taken.
/// - Two holds on the byte, through two openings of the file, conflict, also within one process: so two connections
///   of one process exclude each other as two copies of the program do.
/// - The hold lives as long as its own description does: closing the engine's handles, or any other handle of the
///   file that another thread opens and closes meanwhile, leaves it. Nothing needs to tell the engine's handle apart.
/// - Closing the hold's handle, as closing any handle of the file, lets go of every POSIX lock that the process has on
///   the file, the engine's among them. So it is closed only after the engine's connection to the file has closed;
///   letting go of the hold before that unlocks the byte alone. A second connection of this process to the file would
///   lose its locks too, and so it would when isHeldElsewhere() closes the handle that it looks through: the program
///   has one thread, and opens a second connection to a workarea only for a moment and in no transaction.
/// Where the system has no OFD locks the hold is a POSIX lock too, and so the process's: it keeps other copies of the
/// program out, but not other connections of this process, and closing any handle of the file lets go of it.
constexpr qint64 heldByte = 0x40000000 + 512;

DatabaseError cannotHold(const Error& error)
{
    return DatabaseError(DatabaseError::Kind::Other, error.message());
}

void requireFile(const QString& path)
{
    const QFileInfo file(path);
    const QString shown = QDir::toNativeSeparators(path);
    if (file.isDir()) {
        throw DatabaseError(DatabaseError::Kind::Missing,
                            QString("The file %1 cannot be opened: a folder of that name is in its place.").arg(shown));
    }
    if (!file.isFile())
        throw DatabaseError(DatabaseError::Kind::Missing, QString("The file %1 was not found.").arg(shown));
}

/// Notes a text or bytes that is no number where the function's connection notes its figures. SQL does not tell where
/// the value lies.
void noteUnplaced(sqlite3_context* call, sqlite3_value* stored)
{
    FigureFaults* faults = faultsOf(*static_cast<const NotedFaults*>(sqlite3_user_data(call)));
    if (!faults)
        return;
    const auto* bytes = static_cast<const char*>(sqlite3_value_blob(stored));
    const QByteArray figure(bytes, sqlite3_value_bytes(stored));
    const Value read = sqlite3_value_type(stored) == SQLITE_BLOB ? Value(figure) : Value(QString::fromUtf8(figure));
    readFigure(read, *faults, [] { return FigureOrigin(); });
}

void sumStep(sqlite3_context* call, int, sqlite3_value** arguments)
{
    auto* total = static_cast<CompensatedSum*>(sqlite3_aggregate_context(call, sizeof(CompensatedSum)));
    if (!total)
        return;
    total->add(arguments[0]);
    if (total->noNumber)
        noteUnplaced(call, arguments[0]);
}

/// figures(a, b, …): "ifnull(a, 0) + ifnull(b, 0) …" as SQL works it out, left to right, a whole number while the
/// whole numbers added hold one, noting each value that is no number.
void figuresAddedStep(sqlite3_context* call, int count, sqlite3_value** arguments)
{
    qint64 whole = 0;
    double decimal = 0;
    bool isDecimal = false;
    for (int argument = 0; argument < count; ++argument) {
        sqlite3_value* value = arguments[argument];
        int type = sqlite3_value_type(value);
        if (type == SQLITE_NULL)
            continue;
        if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
            type = sqlite3_value_numeric_type(value);
            if (type != SQLITE_INTEGER && type != SQLITE_FLOAT)
                noteUnplaced(call, value);
        }
        if (type == SQLITE_INTEGER && !isDecimal) {
            const qint64 before = whole;
            const qint64 number = sqlite3_value_int64(value);
            if (!qAddOverflow(before, number, &whole))
                continue;
            decimal = static_cast<double>(before) + static_cast<double>(number);
            isDecimal = true;
            continue;
        }
        if (!std::exchange(isDecimal, true))
            decimal = static_cast<double>(whole);
        decimal += sqlite3_value_double(value);
    }
    if (isDecimal)
        sqlite3_result_double(call, decimal);
    else
        sqlite3_result_int64(call, whole);
}

static_assert((unheldTotalCode & 0xff) == SQLITE_ERROR);

void failUnheld(sqlite3_context* call)
{
    sqlite3_result_error(call, "A total is too large to be held.", -1);
    sqlite3_result_error_code(call, unheldTotalCode);
}

/// total() is sum() that always answers a decimal, 0 for nothing.
void totalFinal(sqlite3_context* call)
{
    const auto* total = static_cast<const CompensatedSum*>(sqlite3_aggregate_context(call, 0));
    if (total && !total->isHeld())
        failUnheld(call);
    else
        sqlite3_result_double(call, total ? total->total() : 0);
}

void sumFinal(sqlite3_context* call)
{
    const auto* total = static_cast<const CompensatedSum*>(sqlite3_aggregate_context(call, 0));
    if (!total || !total->counted)
        sqlite3_result_null(call);
    else if (!total->isHeld())
        failUnheld(call);
    else if (total->decimal)
        sqlite3_result_double(call, total->total());
    else if (total->overflow)
        sqlite3_result_error(call, "integer overflow", -1);
    else
        sqlite3_result_int64(call, total->whole);
}

} // namespace

bool isSoundFile(const QString& path, const QString& password)
{
    try {
        return Database(path, password, OpenMode::ReadOnly).isSound();
    } catch (const Error&) {
        return false;
    }
}

Database::Database(const QString& path, const QString& password, OpenMode mode)
{
    open(path, password, mode);
}

Database::~Database()
{
    close();
}

void Database::open(const QString& path, const QString& password, OpenMode mode,
                    const std::function<void(Database&)>& beforeReading)
{
    // The argument may be this connection's own path(), which closing empties.
    const QString file = path;
    close();
    if (mode != OpenMode::Create)
        requireFile(file);

    if (sqlite3_open_v2(file.toUtf8().constData(), &m_connection, openFlags(mode), nullptr) != SQLITE_OK) {
        close();
        throw DatabaseError(DatabaseError::Kind::Other,
                            QString("The file %1 cannot be opened.").arg(QDir::toNativeSeparators(file)));
    }
    m_path = file;
    try {
        if (beforeReading)
            beforeReading(*this);
        configure(password);
        if (mode != OpenMode::Create)
            requirePages("main", file);
        if (mode == OpenMode::ReadWrite)
            removeSuperJournalsLeftBehind(file);
    } catch (...) {
        close();
        throw;
    }
}

void Database::configure(const QString& password)
{
    setBusyTimeout(defaultBusyTimeout);
    // Files must stay readable between machines with SQLCipher 3 and 4.
    runScript("PRAGMA cipher_default_compatibility = 3");
    if (const QByteArray key = password.toUtf8(); !key.isEmpty())
        sqlite3_key(m_connection, key.constData(), static_cast<int>(key.size()));
    // Sorts and temporary tables would otherwise leave the books unencrypted on the disk.
    runScript("PRAGMA temp_store = MEMORY");
    NotedFaults* const noted = m_notedFigures.get();
    const auto addUp = [this, noted](const char* name, void (*final)(sqlite3_context*)) {
        return sqlite3_create_function_v2(m_connection, name, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, noted, nullptr,
                                          sumStep, final, nullptr)
               == SQLITE_OK;
    };
    // Not deterministic, as it notes what it reads: so the engine neither moves nor folds a call of it.
    const bool added = sqlite3_create_function_v2(m_connection, "figures", -1, SQLITE_UTF8, noted, figuresAddedStep,
                                                  nullptr, nullptr, nullptr)
                       == SQLITE_OK;
    if (!added || !addUp("sum", sumFinal) || !addUp("total", totalFinal) || !addFigureTest(m_connection)
        || !addTextTest(m_connection) || !addValueTest(m_connection))
        throw DatabaseError(DatabaseError::Kind::Other, "The database cannot be prepared for sums and checks.");
    tune("main");
}

void Database::tune(const QString& schema, PageCache cache)
{
    runScript(QString("SELECT count(*) FROM %1.sqlite_master; PRAGMA %1.synchronous = FULL; PRAGMA %1.cache_size = -%2")
                  .arg(quotedName(schema))
                  .arg(cache == PageCache::Large ? largePageCacheKiB : smallPageCacheKiB));
}

void Database::requirePages(const QString& schema, const QString& path)
{
    // SQLite takes a file that is shorter than its first page for a new database, under any password.
    if (scalar<int>("PRAGMA " + quotedName(schema) + ".page_count") > 0)
        return;
    const QFileInfo file(path);
    throw DatabaseError(DatabaseError::Kind::Damaged,
                        QString("%1 is damaged: the file is %2. Please go back to a backup.")
                            .arg(file.fileName(), file.size() == 0 ? "empty" : "cut short"));
}

/// A process killed while it committed to this file and others may have left their super-journal. The file's own
/// journal has been played back as it was opened, and what another's needs is kept.
void Database::removeSuperJournalsLeftBehind(const QString& path)
{
    const QStringList superJournals = superJournalsOf(path);
    if (superJournals.isEmpty())
        return;
    // Another connection that is committing to this file may be writing one of them, and none is while this one
    // holds a write lock on it. Such a one is left until the next opening.
    setBusyTimeout(0ms);
    const auto restore = qScopeGuard([this] { setBusyTimeout(defaultBusyTimeout); });
    if (sqlite3_exec(m_connection, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return;
    removeUnnamedSuperJournals(superJournals);
    sqlite3_exec(m_connection, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool Database::isSound(const QString& schema)
{
    try {
        return scalar<QString>("PRAGMA " + quotedName(schema) + ".quick_check(1)") == "ok";
    } catch (const DatabaseError& error) {
        if (error.kind() == DatabaseError::Kind::Damaged || error.kind() == DatabaseError::Kind::Unreadable)
            return false;
        throw;
    }
}

void Database::swap(Database& other) noexcept
{
    std::swap(m_connection, other.m_connection);
    std::swap(m_path, other.m_path);
    std::swap(m_holdHandle, other.m_holdHandle);
    std::swap(m_holdsFile, other.m_holdsFile);
    std::swap(m_statements, other.m_statements);
    std::swap(m_transactionDepth, other.m_transactionDepth);
    std::swap(m_notedFigures, other.m_notedFigures);
}

Locking Database::holdFile()
{
    // Refused as every statement is while the connection is closed.
    connection();
    if (m_holdsFile)
        return Locking::Taken;
    Locking locking = Locking::NotKept;
    try {
        if (m_holdHandle < 0)
            m_holdHandle = openForLocking(m_path, QIODevice::ReadWrite);
        // The hold's handle is on the file that the name holds, and so is the engine's: both are on one file.
        if (!isOpenOn(m_holdHandle, m_path) || !isFileAtPath()) {
            throw DatabaseError(DatabaseError::Kind::Other,
                                QString("The file %1 was replaced while it was opened, so it cannot be held")
                                    .arg(QDir::toNativeSeparators(m_path)));
        }
        locking = lockBytes(m_holdHandle, heldByte, 1, m_path);
    } catch (const DatabaseError&) {
        throw;
    } catch (const Error& error) {
        throw cannotHold(error);
    }
    m_holdsFile = locking == Locking::Taken;
    return locking;
}

void Database::letGoOfFile()
{
    // The handle stays open until the engine's connection has closed.
    if (std::exchange(m_holdsFile, false))
        unlockBytes(m_holdHandle, heldByte, 1);
}

bool Database::isHeldElsewhere(const QString& path)
{
    try {
        const int handle = openForLocking(path, QIODevice::ReadOnly);
        const auto close = qScopeGuard([handle] { closeHandle(handle); });
        return handle >= 0 && lockedByAnother(handle, heldByte, 1, path);
    } catch (const Error& error) {
        throw cannotHold(error);
    }
}

bool Database::isFileAtPath() const
{
    int moved = 1;
    return sqlite3_file_control(connection(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved == 0;
}

void Database::close()
{
    letGoOfFile();
    m_statements.clear();
    sqlite3* const closing = std::exchange(m_connection, nullptr);
    // A statement that a reader still walks keeps the engine's connection, and its locks, until that reader is done:
    // closing the hold's handle now would let go of them, so it is left open.
    const bool closed = sqlite3_close(closing) == SQLITE_OK;
    if (!closed)
        sqlite3_close_v2(closing);
    else
        closeHandle(m_holdHandle);
    m_holdHandle = -1;
    m_path.clear();
}

void Database::attach(const QString& path, const QString& alias, const QString& password, PageCache cache)
{
    requireFile(path);
    // Not through the cache, which would keep the password bound.
    Statement statement(connection(), "ATTACH ? AS " + quotedName(alias) + " KEY ?");
    statement.bind({path, password});
    try {
        statement.step();
    } catch (const DatabaseError& error) {
        // The connection's message names its main file, which is not the one at fault.
        throw DatabaseError(error.kind(),
                            error.message().replace(QFileInfo(m_path).fileName(), QFileInfo(path).fileName()));
    }
    try {
        tune(alias, cache);
        requirePages(alias, path);
    } catch (const DatabaseError&) {
        detach(alias);
        throw;
    }
}

void Database::detach(const QString& alias)
{
    runScript("DETACH " + quotedName(alias));
}

bool Database::isAttached(const QString& alias) const
{
    return sqlite3_db_filename(connection(), alias.toUtf8().constData()) != nullptr;
}

void Database::changePassword(const QString& password)
{
    const QByteArray key = password.toUtf8();
    if (sqlite3_rekey(connection(), key.constData(), static_cast<int>(key.size())) != SQLITE_OK)
        throwLastError(m_connection);
}

void Database::setBusyTimeout(std::chrono::milliseconds timeout)
{
    sqlite3_busy_timeout(connection(), static_cast<int>(timeout.count()));
}

void Database::runScript(const QString& script)
{
    if (sqlite3_exec(connection(), script.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throwLastError(m_connection);
}

qint64 Database::insert(const QString& table, const Fields& fields)
{
    QStringList columns;
    std::vector<Value> values;
    for (const Field& field : fields) {
        columns += quotedName(field.column);
        values.push_back(field.value);
    }
    execute(Sql("INSERT OR ABORT INTO " + quotedName(table) + " (" + columns.join(", ") + ") VALUES ")
            + Sql::list(values));
    return sqlite3_last_insert_rowid(m_connection);
}

int Database::update(const QString& table, const Fields& fields, const Fields& where)
{
    Sql sql("UPDATE OR ABORT " + quotedName(table) + " SET ");
    for (const Field& field : fields)
        sql += Sql((sql.values().empty() ? "" : ", ") + quotedName(field.column) + " = ?", field.value);
    return execute(sql + " WHERE " + allEqual(where));
}

void Database::updateRow(const QString& table, const Fields& fields, const Fields& key)
{
    // Undone where it changes more rows than the one.
    Transaction write(*this);
    const int changed = update(table, fields, key);
    if (changed == 0)
        throw DatabaseError(DatabaseError::Kind::Constraint,
                            QString("The record cannot be saved: its row of %1 is missing.").arg(table));
    if (changed > 1)
        throw DatabaseError(
            DatabaseError::Kind::Constraint,
            QString("The record cannot be saved: %1 rows of %2 stand where one should.").arg(changed).arg(table));
    write.commit();
}

void Database::updateOrInsert(const QString& table, const Fields& fields, const Fields& key)
{
    if (update(table, fields, key) > 0)
        return;
    Fields row = key;
    row.insert(row.end(), fields.begin(), fields.end());
    insert(table, row);
}

QStringList Database::columnsOf(const QString& table, const QString& schema)
{
    QStringList names;
    for (const Row& column : describe("table_info", table, schema))
        names += column.text("name");
    return names;
}

std::vector<Row> Database::describe(const QString& pragma, const QString& name, const QString& schema)
{
    // Not through the cache: these pragmas are answered when they are prepared.
    const QString text = QString("PRAGMA %1.%2(%3)").arg(quotedName(schema), pragma, quotedName(name));
    std::vector<Row> rows;
    for (const Row& row : Rows(std::make_shared<Statement>(connection(), text)))
        rows.push_back(row);
    return rows;
}

bool Database::inTransaction() const
{
    return isOpen() && sqlite3_get_autocommit(m_connection) == 0;
}

sqlite3* Database::connection() const
{
    if (!isOpen())
        throw DatabaseError(DatabaseError::Kind::Other, m_closedRefusal);
    // SQLite ends a transaction by itself on some failures; what follows must not be written without it.
    if (m_transactionDepth > 0 && !inTransaction())
        throw DatabaseError(DatabaseError::Kind::Other, "The changes were undone after a database failure.");
    return m_connection;
}

Rows Database::start(const Sql& sql)
{
    sqlite3* const handle = connection();
    if (m_statements.size() > maxCachedStatements)
        m_statements.clear();

    // A cached statement that is still being walked stays with its reader, and a new one takes its place.
    std::shared_ptr<Statement>& statement = m_statements[sql.text()];
    if (statement.use_count() != 1)
        statement = std::make_shared<Statement>(handle, sql.text());
    statement->bind(sql.values());
    statement->noteFiguresIn(*m_notedFigures);
    return Rows(statement);
}

int Database::execute(const Sql& sql)
{
    Rows rows = start(sql);
    while (rows.next()) {
    }
    return sqlite3_changes(m_connection);
}

} // namespace vittaram
