#pragma once

#include "data/schema.h"
#include "support/screen_test.h"

namespace vittaram {

/// The rows of a query, each with its values joined by "|".
inline QStringList rowsOf(Database& database, const Sql& query)
{
    QStringList rows;
    for (const Row& row : database.query(query)) {
        QStringList values;
        for (const Value& value : row.values())
            values += value.isNull() ? "Null" : value.toText();
        rows += values.join('|');
    }
    return rows;
}

class ExchangeTest : public ScreenTest
{
protected:
    using ScreenTest::ScreenTest;

    QStringList rows(const Sql& query) { return rowsOf(db, query); }

    /// Makes a source file from a script, and gives its path.
    QString sourceOf(const QString& script)
    {
        const QString path = folder.filePath(QString("it's [source] %1.db").arg(++m_sources));
        Database(path, {}, OpenMode::Create).runScript("BEGIN; " + script + "; COMMIT");
        return path;
    }

    template <typename NewScreen>
    NewScreen& openOn(const QString& path)
    {
        auto& screen = open<NewScreen>();
        desktop.expectPath(path);
        click(screen, "cmdSelect");
        return screen;
    }

    /// Presses Import and gives what the one box that follows says, or nothing when none came.
    QString import(Screen& screen)
    {
        const size_t before = desktop.messages.size();
        desktop.expectMessage("…");
        click(screen, "cmdImport");
        return desktop.messages.size() > before ? desktop.lastMessage().text : QString();
    }

    /// Every row and table definition of the workarea and the control database.
    QStringList everything()
    {
        QStringList all = rows("SELECT sql FROM main.sqlite_master");
        const auto own = db.column<QString>("SELECT name FROM main.sqlite_master WHERE type = 'table'");
        for (const QString& table : linkedTables(db) + QStringList(own.begin(), own.end()))
            all += rows("SELECT * FROM " + quotedName(table));
        return all;
    }

    QTemporaryDir folder;

private:
    int m_sources = 0;
};

} // namespace vittaram
