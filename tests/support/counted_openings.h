#pragma once

#include <QFileInfo>
#include <QHash>
#include <QString>

#include <sqlite3.h>

namespace vittaram {

/// Counts, while it stands, how often the database engine opens each file as a database, main or attached: each
/// opening of an encrypted file derives its key. It stands in as the engine's default file layer and passes every
/// call on to the one that was the default. One at a time.
class CountedOpenings
{
public:
    CountedOpenings()
        : m_default(sqlite3_vfs_find(nullptr))
        , m_counting(*m_default)
    {
        counting() = this;
        m_counting.zName = "counted";
        m_counting.xOpen = &CountedOpenings::open;
        sqlite3_vfs_register(&m_counting, 1);
    }
    ~CountedOpenings()
    {
        sqlite3_vfs_register(m_default, 1);
        sqlite3_vfs_unregister(&m_counting);
        counting() = nullptr;
    }
    Q_DISABLE_COPY_MOVE(CountedOpenings)

    int of(const QString& path) const { return m_openings.value(QFileInfo(path).absoluteFilePath()); }

private:
    static CountedOpenings*& counting()
    {
        static CountedOpenings* current = nullptr;
        return current;
    }

    static int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
    {
        CountedOpenings& self = *counting();
        if (name && (flags & SQLITE_OPEN_MAIN_DB))
            ++self.m_openings[QFileInfo(QString::fromUtf8(name)).absoluteFilePath()];
        return self.m_default->xOpen(self.m_default, name, file, flags, outFlags);
    }

    sqlite3_vfs* m_default;
    sqlite3_vfs m_counting;
    QHash<QString, int> m_openings;
};

} // namespace vittaram
