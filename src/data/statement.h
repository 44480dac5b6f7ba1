#pragma once

#include "data/row.h"

#include <QByteArrayView>

#include <iterator>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;
// As SQLite declares it.
typedef struct Mem sqlite3_value; // NOLINT(modernize-use-using)

namespace vittaram {

struct CompensatedSum;

/// Throws the connection's last failure as a DatabaseError in words that a user can act on. The statement that failed,
/// where there is one, tells which file a failed write was for.
[[noreturn]] void throwLastError(sqlite3* connection, sqlite3_stmt* failed = nullptr);

/// One prepared statement.
class Statement
{
public:
    Statement(sqlite3* connection, const QString& text);
    ~Statement();
    Q_DISABLE_COPY_MOVE(Statement)

    void bind(const std::vector<Value>& values);
    /// Where each amount read that is no number is to be noted; none where such a figure reads as the number that it
    /// begins with.
    void noteFiguresIn(NotedFaults faults) { m_faults = std::move(faults); }
    /// Whether another row is there.
    bool step();
    void reset() noexcept;

    Row row();
    std::shared_ptr<const ColumnNames> columns();

    /// One value of the current row, as row() holds it.
    Value valueAt(int column) const;
    /// The same as valueAt(column).toDate(), without building a text for a date in its stored form.
    QDate dateAt(int column) const;
    /// The same as valueAt(column).toMoney().
    Money moneyAt(int column) const;
    /// What "ifnull(a, 0) - ifnull(b, 0)" of the two columns gives, read as moneyAt() reads it.
    Money moneyDifferenceAt(int minuend, int subtrahend) const;
    /// The value, where it is stored as a whole number.
    std::optional<qint64> wholeAt(int column) const;
    /// What the column holds, as a RowView tells it.
    int kindAt(int column) const;
    /// The bytes of a text or of bytes, as RowView::storedBytes() gives them.
    QByteArrayView bytesAt(int column) const;
    /// Adds the value up as the database's sum() does, and notes a figure that is no number as it does, naming it.
    void addTo(CompensatedSum& sum, int column) const;
    /// Where the value of a column lies, as far as the statement and its current row tell it.
    FigureOrigin originAt(int column) const;

private:
    static Money decimalAsMoney(double rupees);
    Money differenceAsSqlGivesIt(sqlite3_value* left, sqlite3_value* right) const;
    ColumnSource sourceAt(int column) const;

    sqlite3_stmt* m_handle = nullptr;
    std::shared_ptr<const ColumnNames> m_columns;
    bool m_started = false;
    NotedFaults m_faults;
};

/// The current row of a query, read in place by column number, as a Row reads it by name. Cheaper than a Row where
/// many rows are read; valid only until the query moves on.
class RowView
{
public:
    explicit RowView(const Statement& statement)
        : m_statement(&statement)
    {
    }

    Value operator[](int column) const { return m_statement->valueAt(column); }

    // Null reads as empty text, 0, False or no date.
    QString text(int column) const { return (*this)[column].toText(); }
    int integer(int column) const
    {
        const std::optional<qint64> whole = m_statement->wholeAt(column);
        return whole && std::in_range<int>(*whole) ? static_cast<int>(*whole) : (*this)[column].toInt();
    }
    qint64 int64(int column) const
    {
        const std::optional<qint64> whole = m_statement->wholeAt(column);
        return whole ? *whole : (*this)[column].toInt64();
    }
    double real(int column) const { return (*this)[column].toDouble(); }
    /// The value, where it is stored as a whole number; none for any other kind. One look where isWhole() and int64()
    /// would take two.
    std::optional<qint64> whole(int column) const { return m_statement->wholeAt(column); }
    Money money(int column) const { return m_statement->moneyAt(column); }
    /// The first amount less the second, each Null as 0, as SQL subtracts them: cheaper than the query doing it, where
    /// rows are read by the million.
    Money moneyDifference(int minuend, int subtrahend) const
    {
        return m_statement->moneyDifferenceAt(minuend, subtrahend);
    }
    bool flag(int column) const
    {
        const std::optional<qint64> whole = m_statement->wholeAt(column);
        return whole ? *whole != 0 : (*this)[column].toBool();
    }
    QDate date(int column) const { return m_statement->dateAt(column); }

    /// How the value is stored.
    enum class Kind { Whole = 1, Decimal, Text, Bytes, Null };
    Kind kind(int column) const { return static_cast<Kind>(m_statement->kindAt(column)); }
    bool isNull(int column) const { return kind(column) == Kind::Null; }
    /// Whether the value is stored as a whole number, and not as Null, a decimal, a text or bytes.
    bool isWhole(int column) const { return kind(column) == Kind::Whole; }
    /// The UTF-8 of a text, or the bytes, as stored and without a copy; empty for a value of another kind. For telling
    /// whether two texts are the same without making a QString of each.
    QByteArrayView storedBytes(int column) const { return m_statement->bytesAt(column); }
    /// Adds the value up as the database's sum() and total() do.
    void addTo(CompensatedSum& sum, int column) const { m_statement->addTo(sum, column); }

    template <typename T>
    std::optional<T> optional(int column) const
    {
        return (*this)[column].as<std::optional<T>>();
    }

private:
    const Statement* m_statement;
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

    /// Moves to the next row, to be read in place through current(); false once there is none.
    bool step();
    RowView current() const { return RowView(*m_statement); }

    Iterator begin() { return Iterator(*this); }
    std::default_sentinel_t end() const { return {}; }

private:
    std::shared_ptr<Statement> m_statement;
    bool m_finished = false;
};

} // namespace vittaram
