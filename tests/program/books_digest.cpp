#include "program/books_digest.h"

#include <QCryptographicHash>

namespace vittaram {

BooksDigest digestOf(Database& gConn)
{
    BooksDigest digest;
    for (const QString schema : {"main", "control"}) {
        for (const QString& table :
             gConn.column<QString>("SELECT name FROM " + schema + ".sqlite_master WHERE type = 'table'")) {
            QCryptographicHash hash(QCryptographicHash::Md5);
            for (const Row& row :
                 gConn.query("SELECT * FROM " + schema + '.' + quotedName(table) + " ORDER BY rowid")) {
                for (const Value& value : row.values())
                    hash.addData(value.isNull() ? "\x1e" : value.toText().toUtf8() + '\x1f');
            }
            digest[table] += hash.result();
        }
    }
    return digest;
}

QStringList changedTables(const BooksDigest& before, const BooksDigest& after)
{
    QStringList tables = (before.keys() + after.keys());
    tables.removeDuplicates();
    tables.removeIf([&](const QString& table) { return before.value(table) == after.value(table); });
    return tables;
}

} // namespace vittaram
