#pragma once

#include "data/row.h"

#include <iterator>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace vittaram {

/// Throws the connection's last failure as a DatabaseError in words that a user can act on.
[[noreturn]] void throwLastError(sqlite3* connection);

/// One prepared statement.
class Statement
{
public:
    Statement(sqlite3* connection, const QString& text);
    ~Statement();
    Q_DISABLE_COPY_MOVE(Statement)

    void bind(const std::vector<Value>& values);
    /// Whether another row is there.
    bool step();
    void reset() noexcept;

    Row row();
    std::shared_ptr<const ColumnNames> columns();

private:
    Value valueAt(int column) const;

    sqlite3_stmt* m_handle = nullptr;
    std::shared_ptr<const ColumnNames> m_columns;
    bool m_started = false;
};

/// The rows of a running query, to be walked once: for (const Row& row : gConn.query(...)).
class Rows
{
public:
    class Iterator
    {
    public:
        explicit Iterator(Rows& rows)
            : m_rows(&rows)
            , m_row(rows.next())
        {
        }

        const Row& operator*() const { return *m_row; }
        void operator++() { m_row = m_rows->next(); }
        bool operator==(std::default_sentinel_t) const { return !m_row; }

    private:
        Rows* m_rows;
        std::optional<Row> m_row;
    };

    explicit Rows(std::shared_ptr<Statement> statement);
    ~Rows();
    Rows(Rows&&) = default;

    std::optional<Row> next();
    const QStringList& columns() const { return m_statement->columns()->names(); }

    Iterator begin() { return Iterator(*this); }
    std::default_sentinel_t end() const { return {}; }

private:
    std::shared_ptr<Statement> m_statement;
    bool m_finished = false;
};

} // namespace vittaram
