#include "data/statement.h"

#include "core/files.h"
#include "data/compensated_sum.h"
#include "data/database_error.h"

#include <QFileInfo>
#include <QtNumeric>

#include <cmath>
#include <functional>

#include <sqlite3.h>

namespace vittaram {

namespace {

bool isDamage(int code)
{
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

/// Whether a file attached to the connection fails its check. The full check, which also holds each index against its
/// table, takes the small control database a moment.
bool failsCheck(sqlite3* connection, const char* schema)
{
    sqlite3_stmt* check = nullptr;
    const QByteArray text = "PRAGMA \"" + QByteArray(schema).replace('"', "\"\"") + "\".integrity_check(1)";
    int result = sqlite3_prepare_v2(connection, text.constData(), -1, &check, nullptr);
    if (result == SQLITE_OK)
        result = sqlite3_step(check);
    const bool failed = result == SQLITE_ROW
                            ? QUtf8StringView(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) != "ok"
                            : isDamage(result & 0xff);
    sqlite3_finalize(check);
    return failed;
}

/// The file of the first schema that the connection has, temp aside, for which the test holds; none where none does.
QString fileWhere(sqlite3* connection, const std::function<bool(const char* schema)>& holds)
{
    QString found;
    sqlite3_stmt* files = nullptr;
    if (sqlite3_prepare_v2(connection, "PRAGMA database_list", -1, &files, nullptr) == SQLITE_OK) {
        while (sqlite3_step(files) == SQLITE_ROW) {
            const auto* schema = reinterpret_cast<const char*>(sqlite3_column_text(files, 1));
            if (qstrcmp(schema, "temp") != 0 && holds(schema)) {
                found = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(files, 2)));
                break;
            }
        }
    }
    sqlite3_finalize(files);
    return found;
}

/// SQLite says that a file is damaged, but not which of the connection's files it is.
QString damagedFile(sqlite3* connection)
{
    // The main file, the large one, is the one that is left.
    QString damaged = fileWhere(
        connection, [&](const char* schema) { return qstrcmp(schema, "main") != 0 && failsCheck(connection, schema); });
    if (damaged.isEmpty())
        damaged = QString::fromUtf8(sqlite3_db_filename(connection, "main"));
    return QFileInfo(damaged).fileName();
}

int noteChangedSchema(void* schema, int action, const char*, const char*, const char* database, const char*)
{
    const bool changes = action == SQLITE_INSERT || action == SQLITE_UPDATE || action == SQLITE_DELETE;
    auto& noted = *static_cast<QByteArray*>(schema);
    if (changes && noted.isEmpty() && database && qstrcmp(database, "temp") != 0)
        noted = database;
    return SQLITE_OK;
}

/// Of the files whose reads or writes have failed, the one attached last, as the one most likely to have failed now;
/// none where none has failed.
QString failedFile(sqlite3* connection)
{
    QString failed;
    fileWhere(connection, [&](const char* schema) {
        int error = 0;
        sqlite3_file_control(connection, schema, SQLITE_FCNTL_LAST_ERRNO, &error);
        if (error != 0)
            failed = QString::fromUtf8(sqlite3_db_filename(connection, schema));
        return false;
    });
    return failed;
}

/// The file that a statement writes to. SQLite does not say which of the connection's files refused a write, so the
/// statement is prepared once more to see which table it changes. The main file where it changes none.
QString changedFile(sqlite3* connection, sqlite3_stmt* failed)
{
    // A commit comes with no statement, and writes every file that its transaction changed: the one that failed is
    // known only to the file itself.
    if (!failed) {
        if (const QString file = failedFile(connection); !file.isEmpty())
            return QFileInfo(file).fileName();
    }
    QByteArray schema;
    if (failed && !sqlite3_stmt_readonly(failed)) {
        sqlite3_set_authorizer(connection, noteChangedSchema, &schema);
        sqlite3_stmt* again = nullptr;
        sqlite3_prepare_v2(connection, sqlite3_sql(failed), -1, &again, nullptr);
        sqlite3_finalize(again);
        sqlite3_set_authorizer(connection, nullptr, nullptr);
    }
    return QFileInfo(QString::fromUtf8(sqlite3_db_filename(connection, schema.isEmpty() ? "main" : schema.constData())))
        .fileName();
}

/// How far this connection holds the lock of a schema's file.
int lockLevel(sqlite3* connection, const char* schema)
{
    int level = SQLITE_LOCK_NONE;
    sqlite3_file_control(connection, schema, SQLITE_FCNTL_LOCKSTATE, &level);
    return level;
}

/// Whether another connection, or another program, holds a schema's file to write it.
bool heldToWrite(sqlite3* connection, const char* schema)
{
    sqlite3_file* file = nullptr;
    int held = 0;
    if (sqlite3_file_control(connection, schema, SQLITE_FCNTL_FILE_POINTER, &file) == SQLITE_OK && file
        && file->pMethods)
        file->pMethods->xCheckReservedLock(file, &held);
    return held != 0;
}

/// SQLite says that a file is locked, but not which of the connection's files: a transaction waits for all of them.
/// A transaction that waits to write its files, at its commit, holds the one it waits for as pending. A statement that
/// has ended let go of every lock, and waited for a file that another holds to write. Otherwise, the file written.
QString lockedFile(sqlite3* connection, sqlite3_stmt* failed)
{
    QString locked =
        fileWhere(connection, [&](const char* schema) { return lockLevel(connection, schema) == SQLITE_LOCK_PENDING; });
    if (locked.isEmpty() && sqlite3_get_autocommit(connection))
        locked = fileWhere(connection, [&](const char* schema) { return heldToWrite(connection, schema); });
    return locked.isEmpty() ? changedFile(connection, failed) : QFileInfo(locked).fileName();
}

} // namespace

void throwLastError(sqlite3* connection, sqlite3_stmt* failed)
{
    using enum DatabaseError::Kind;
    const QString reason = QString::fromUtf8(sqlite3_errmsg(connection));
    if (sqlite3_extended_errcode(connection) == unheldTotalCode)
        throw DatabaseError(UnheldTotal, reason);
    int code = sqlite3_errcode(connection) & 0xff;
    // A table's definition that cannot be read is damage, whatever code comes with it.
    if (reason.startsWith(u"malformed database schema"))
        code = SQLITE_CORRUPT;
    const QString file = knownName(isDamage(code)        ? damagedFile(connection)
                                   : code == SQLITE_BUSY ? lockedFile(connection, failed)
                                                         : changedFile(connection, failed));

    switch (code) {
    case SQLITE_NOTADB:
        throw DatabaseError(Unreadable,
                            QString("%1 cannot be read: it is damaged, or the password in the settings file is wrong. "
                                    "If the password is right, please go back to a backup.")
                                .arg(file));
    case SQLITE_CORRUPT:
        throw DatabaseError(Damaged, QString("%1 is damaged. Please go back to a backup.").arg(file));
    case SQLITE_BUSY:
        throw DatabaseError(Locked, QString("%1 is in use by another program. Close it and try again.").arg(file));
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
        throw DatabaseError(ReadOnly, QString("%1 cannot be written: the file or its folder is read-only.").arg(file));
    case SQLITE_FULL:
        throw DatabaseError(Full, QString("The disk is full. Nothing was changed in %1.").arg(file));
    case SQLITE_IOERR:
        throw DatabaseError(Other, QString("%1 cannot be read or written: the disk is full or faulty.").arg(file));
    case SQLITE_CONSTRAINT:
        throw DatabaseError(Constraint, QString("The record cannot be saved (%1).").arg(reason));
    default:
        throw DatabaseError(Other, QString("Database error: %1").arg(reason));
    }
}

Statement::Statement(sqlite3* connection, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    const char* rest = nullptr;
    if (sqlite3_prepare_v2(connection, utf8.constData(), -1, &m_handle, &rest) != SQLITE_OK)
        throwLastError(connection);
    if (!m_handle || !QByteArray(rest).trimmed().isEmpty()) {
        sqlite3_finalize(m_handle);
        throw DatabaseError(DatabaseError::Kind::Other, "Database error: exactly one statement was expected.");
    }
}

Statement::~Statement()
{
    sqlite3_finalize(m_handle);
}

void Statement::bind(const std::vector<Value>& values)
{
    const int marks = sqlite3_bind_parameter_count(m_handle);
    if (std::ssize(values) != marks) {
        throw DatabaseError(DatabaseError::Kind::Other,
                            QString("Database error: %1 values for %2 marks.").arg(values.size()).arg(marks));
    }

    int mark = 0;
    for (const Value& value : values) {
        ++mark;
        int result = SQLITE_OK;
        if (const auto* whole = std::get_if<qint64>(&value.stored())) {
            result = sqlite3_bind_int64(m_handle, mark, *whole);
        } else if (const auto* decimal = std::get_if<double>(&value.stored())) {
            result = sqlite3_bind_double(m_handle, mark, *decimal);
        } else if (const auto* text = std::get_if<QString>(&value.stored())) {
            const QByteArray utf8 = text->toUtf8();
            result = sqlite3_bind_text64(m_handle, mark, utf8.constData(), utf8.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        } else if (const auto* bytes = std::get_if<QByteArray>(&value.stored())) {
            result = sqlite3_bind_blob64(m_handle, mark, bytes->constData(), bytes->size(), SQLITE_TRANSIENT);
        } else {
            result = sqlite3_bind_null(m_handle, mark);
        }
        if (result != SQLITE_OK)
            throwLastError(sqlite3_db_handle(m_handle));
    }
}

bool Statement::step()
{
    const int result = sqlite3_step(m_handle);
    if (result != SQLITE_ROW && result != SQLITE_DONE)
        throwLastError(sqlite3_db_handle(m_handle), m_handle);

    // After a change of the schema the first step prepares the statement anew, and "*" may have other columns.
    if (!std::exchange(m_started, true) && m_columns) {
        const QStringList& known = m_columns->names();
        bool same = known.size() == sqlite3_column_count(m_handle);
        for (int column = 0; same && column < known.size(); ++column)
            same = QUtf8StringView(sqlite3_column_name(m_handle, column)) == QAnyStringView(known[column]);
        if (!same)
            m_columns.reset();
    }
    return result == SQLITE_ROW;
}

void Statement::reset() noexcept
{
    sqlite3_reset(m_handle);
    m_started = false;
}

Row Statement::row()
{
    const int count = sqlite3_column_count(m_handle);
    std::vector<Value> values;
    values.reserve(static_cast<size_t>(count));
    for (int column = 0; column < count; ++column)
        values.push_back(valueAt(column));
    return {columns(), std::move(values), m_faults};
}

std::shared_ptr<const ColumnNames> Statement::columns()
{
    if (!m_columns) {
        QStringList names;
        std::vector<ColumnSource> sources;
        for (int column = 0; column < sqlite3_column_count(m_handle); ++column) {
            names += QString::fromUtf8(sqlite3_column_name(m_handle, column));
            sources.push_back(sourceAt(column));
        }
        m_columns = std::make_shared<const ColumnNames>(std::move(names), std::move(sources));
    }
    return m_columns;
}

Money Statement::decimalAsMoney(double rupees)
{
    // A decimal reads as fromDouble() reads it, and beyond the largest stored amount fails as a Value does.
    const std::optional<Money> amount = Money::readStored(rupees);
    return amount ? *amount : Value(rupees).toMoney();
}

ColumnSource Statement::sourceAt(int column) const
{
    return {QString::fromUtf8(sqlite3_column_table_name(m_handle, column)),
            QString::fromUtf8(sqlite3_column_origin_name(m_handle, column))};
}

FigureOrigin Statement::originAt(int column) const
{
    const ColumnSource source = sourceAt(column);
    FigureOrigin origin{source.column.isEmpty() ? QString::fromUtf8(sqlite3_column_name(m_handle, column))
                                                : source.column,
                        source.table};
    const std::pair<const char*, Value*> keys[] = {
        {"GroupCode", &origin.groupCode}, {"MtgNo", &origin.meeting}, {"Group_M_Code", &origin.member}};
    for (int other = sqlite3_column_count(m_handle) - 1; other >= 0; --other) {
        for (const auto& [name, value] : keys) {
            if (qstricmp(sqlite3_column_name(m_handle, other), name) == 0)
                *value = valueAt(other);
        }
    }
    return origin;
}

Value Statement::valueAt(int column) const
{
    switch (sqlite3_column_type(m_handle, column)) {
    case SQLITE_INTEGER:
        return sqlite3_column_int64(m_handle, column);
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_handle, column);
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_handle, column));
        return QString::fromUtf8(text, sqlite3_column_bytes(m_handle, column));
    }
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(m_handle, column));
        return QByteArray(bytes, sqlite3_column_bytes(m_handle, column));
    }
    default:
        return {};
    }
}

QDate Statement::dateAt(int column) const
{
    // A date as the program stores it: "yyyy-MM-dd", perhaps followed by a time.
    const auto* text = sqlite3_column_type(m_handle, column) == SQLITE_TEXT
                           ? reinterpret_cast<const char*>(sqlite3_column_text(m_handle, column))
                           : nullptr;
    if (text && sqlite3_column_bytes(m_handle, column) >= 10) {
        const auto digits = [text](int from, int count) {
            int number = 0;
            for (int at = from; at < from + count; ++at) {
                if (text[at] < '0' || text[at] > '9')
                    return -1;
                number = number * 10 + (text[at] - '0');
            }
            return number;
        };
        const int year = digits(0, 4);
        const int month = digits(5, 2);
        const int day = digits(8, 2);
        if (text[4] == '-' && text[7] == '-' && year > 0 && month >= 0 && day >= 0)
            return {year, month, day};
    }
    return valueAt(column).toDate();
}

Money Statement::moneyAt(int column) const
{
    if (sqlite3_column_type(m_handle, column) != SQLITE_FLOAT)
        return readFigureOrFail(valueAt(column), faultsOf(m_faults), [&] { return originAt(column); });
    return decimalAsMoney(sqlite3_column_double(m_handle, column));
}

Money Statement::moneyDifferenceAt(int minuend, int subtrahend) const
{
    // As SQL subtracts: two whole numbers, Null counting as 0, as a whole number unless that overflows; anything else
    // with a decimal as decimals, which a text or bytes would take only by SQL's own reading of them.
    sqlite3_value* left = sqlite3_column_value(m_handle, minuend);
    sqlite3_value* right = sqlite3_column_value(m_handle, subtrahend);
    const int leftKind = sqlite3_value_type(left);
    const int rightKind = sqlite3_value_type(right);
    const auto isHeldAsNumber = [](int kind) {
        return kind == SQLITE_INTEGER || kind == SQLITE_FLOAT || kind == SQLITE_NULL;
    };
    if (!isHeldAsNumber(leftKind) || !isHeldAsNumber(rightKind)) {
        // Read first, so that one that is no number is noted where figures are.
        if (faultsOf(m_faults)) {
            moneyAt(minuend);
            moneyAt(subtrahend);
        }
        return differenceAsSqlGivesIt(left, right);
    }
    if (leftKind != SQLITE_FLOAT && rightKind != SQLITE_FLOAT) {
        qint64 difference = 0;
        if (!qSubOverflow(sqlite3_value_int64(left), sqlite3_value_int64(right), &difference))
            return Value(difference).toMoney();
    }
    // What is no number, as infinity less infinity, SQL gives as Null, which reads as 0, as that decimal does.
    return decimalAsMoney(sqlite3_value_double(left) - sqlite3_value_double(right));
}

Money Statement::differenceAsSqlGivesIt(sqlite3_value* left, sqlite3_value* right) const
{
    sqlite3_stmt* difference = nullptr;
    const int prepared = sqlite3_prepare_v2(sqlite3_db_handle(m_handle), "SELECT ifnull(?1, 0) - ifnull(?2, 0)", -1,
                                            &difference, nullptr);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalized(difference, sqlite3_finalize);
    if (prepared != SQLITE_OK || sqlite3_bind_value(difference, 1, left) != SQLITE_OK
        || sqlite3_bind_value(difference, 2, right) != SQLITE_OK || sqlite3_step(difference) != SQLITE_ROW) {
        throw DatabaseError(DatabaseError::Kind::Other, "Two figures cannot be subtracted.");
    }
    switch (sqlite3_column_type(difference, 0)) {
    case SQLITE_FLOAT:
        return decimalAsMoney(sqlite3_column_double(difference, 0));
    case SQLITE_INTEGER:
        return Value(sqlite3_column_int64(difference, 0)).toMoney();
    default:
        return {};
    }
}

std::optional<qint64> Statement::wholeAt(int column) const
{
    // One call on the statement, where a type and a value would take two: where rows are read by the million, each
    // such call is felt.
    sqlite3_value* value = sqlite3_column_value(m_handle, column);
    return sqlite3_value_type(value) == SQLITE_INTEGER ? std::optional<qint64>(sqlite3_value_int64(value))
                                                       : std::nullopt;
}

int Statement::kindAt(int column) const
{
    static_assert(SQLITE_INTEGER == int(RowView::Kind::Whole) && SQLITE_FLOAT == int(RowView::Kind::Decimal)
                  && SQLITE_TEXT == int(RowView::Kind::Text) && SQLITE_BLOB == int(RowView::Kind::Bytes)
                  && SQLITE_NULL == int(RowView::Kind::Null));
    return sqlite3_column_type(m_handle, column);
}

QByteArrayView Statement::bytesAt(int column) const
{
    // Asked of a number, SQLite would turn it into a text in place.
    sqlite3_value* value = sqlite3_column_value(m_handle, column);
    const int kind = sqlite3_value_type(value);
    if (kind != SQLITE_TEXT && kind != SQLITE_BLOB)
        return {};
    // As bytes a text is neither converted nor copied to end it with a zero.
    const auto* bytes = static_cast<const char*>(sqlite3_value_blob(value));
    return {bytes, sqlite3_value_bytes(value)};
}

void Statement::addTo(CompensatedSum& sum, int column) const
{
    sqlite3_value* value = sqlite3_column_value(m_handle, column);
    const int kind = sqlite3_value_type(value);
    if (kind != SQLITE_TEXT && kind != SQLITE_BLOB) {
        sum.add(value);
        return;
    }
    // Read as a number, a text would change in place: a copy leaves the row as it is.
    const std::unique_ptr<sqlite3_value, void (*)(sqlite3_value*)> copy(sqlite3_value_dup(value), sqlite3_value_free);
    if (!copy)
        throw std::bad_alloc();
    sum.add(copy.get());
    if (FigureFaults* faults = faultsOf(m_faults); sum.noNumber && faults)
        readFigure(valueAt(column), *faults, [&] { return originAt(column); });
}

Rows::Rows(std::shared_ptr<Statement> statement)
    : m_statement(std::move(statement))
{
}

Rows::~Rows()
{
    if (m_statement)
        m_statement->reset();
}

std::optional<Row> Rows::next()
{
    return step() ? std::optional(m_statement->row()) : std::nullopt;
}

bool Rows::step()
{
    m_finished = m_finished || !m_statement->step();
    return !m_finished;
}

} // namespace vittaram
