#pragma once

#include "data/database.h"

namespace vittaram {

/// All or nothing: whatever was written in its lifetime is undone unless commit() is reached.
/// A transaction inside another one undoes only its own part, and lasts only if the outer one commits too.
class Transaction
{
public:
    explicit Transaction(Database& database);
    ~Transaction();
    Q_DISABLE_COPY_MOVE(Transaction)

    void commit();

private:
    Database& m_database;
    const bool m_nested;
    bool m_finished = false;
};

} // namespace vittaram
