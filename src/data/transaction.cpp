#include "data/transaction.h"

#include <sqlite3.h>

namespace vittaram {

Transaction::Transaction(Database& database)
    : m_database(database)
    , m_nested(database.m_transactionDepth > 0)
{
    // IMMEDIATE waits for another program's lock now, before any work is done.
    m_database.runScript(m_nested ? "SAVEPOINT nested" : "BEGIN IMMEDIATE");
    ++m_database.m_transactionDepth;
}

Transaction::~Transaction()
{
    if (m_finished)
        return;
    --m_database.m_transactionDepth;
    // Should this fail too, the journal undoes the changes when the file is next opened.
    if (m_database.inTransaction()) {
        sqlite3_exec(m_database.m_connection, m_nested ? "ROLLBACK TO nested; RELEASE nested" : "ROLLBACK", nullptr,
                     nullptr, nullptr);
    }
}

void Transaction::commit()
{
    m_database.runScript(m_nested ? "RELEASE nested" : "COMMIT");
    m_finished = true;
    --m_database.m_transactionDepth;
}

} // namespace vittaram
