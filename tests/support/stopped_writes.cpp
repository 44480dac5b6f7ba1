#include "support/stopped_writes.h"

#include "core/error.h"

#include <QElapsedTimer>

#include <sqlite3.h>

#include <csignal>

#include <map>
#include <sys/wait.h>
#include <unistd.h>

namespace vittaram {

namespace {

/// What the process in which the rule holds knows of its files.
struct Stopping {
    WriteRule rule;
    int paused = -1;
    int resume = -1;
    bool committing = false;
    std::map<sqlite3_file*, EngineWrite> files;
    std::map<sqlite3_file*, const sqlite3_io_methods*> systemMethods;
    std::map<const sqlite3_io_methods*, sqlite3_io_methods> stoppingMethods;
};

Stopping* stopping = nullptr;

int write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset)
{
    EngineWrite& write = stopping->files[file];
    write.offset = offset;
    ++write.count;
    write.committing = stopping->committing;
    switch (stopping->rule(write)) {
    case AtWrite::Stop:
        _exit(0);
    case AtWrite::Pause: {
        char nothing = 0;
        if (::write(stopping->paused, &nothing, 1) != 1 || read(stopping->resume, &nothing, 1) != 1)
            _exit(3);
        break;
    }
    case AtWrite::Go:
        break;
    }
    return stopping->systemMethods[file]->xWrite(file, data, amount, offset);
}

int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* opened)
{
    auto* system = static_cast<sqlite3_vfs*>(vfs->pAppData);
    const int result = system->xOpen(system, name, file, flags, opened);
    stopping->committing = stopping->committing || (flags & SQLITE_OPEN_MASTER_JOURNAL);
    if (result == SQLITE_OK && file->pMethods) {
        stopping->files[file] = {.file = name ? QString::fromUtf8(name) : QString(),
                                 .toJournal = (flags & SQLITE_OPEN_MAIN_JOURNAL) != 0,
                                 .toDatabase = (flags & SQLITE_OPEN_MAIN_DB) != 0};
        stopping->systemMethods[file] = file->pMethods;
        auto [methods, isNew] = stopping->stoppingMethods.try_emplace(file->pMethods, *file->pMethods);
        methods->second.xWrite = vittaram::write;
        file->pMethods = &methods->second;
    }
    return result;
}

} // namespace

bool stoppedInChild(const WriteRule& rule, const std::function<void()>& work, const std::function<void()>& whilePaused)
{
    int paused[2];
    int resume[2];
    if (pipe(paused) != 0 || pipe(resume) != 0)
        return false;
    const pid_t child = fork();
    if (child == 0) {
        ::close(paused[0]);
        ::close(resume[1]);
        stopping = new Stopping{.rule = rule, .paused = paused[1], .resume = resume[0]};
        static sqlite3_vfs vfs = *sqlite3_vfs_find(nullptr);
        vfs.zName = "stopping";
        vfs.pAppData = sqlite3_vfs_find(nullptr);
        vfs.xOpen = open;
        sqlite3_vfs_register(&vfs, 1);
        try {
            work();
        } catch (...) {
            _exit(2);
        }
        _exit(1);
    }
    ::close(paused[1]);
    ::close(resume[0]);
    char nothing = 0;
    while (read(paused[0], &nothing, 1) == 1) {
        if (whilePaused)
            whilePaused();
        if (::write(resume[1], &nothing, 1) != 1)
            break;
    }
    ::close(paused[0]);
    ::close(resume[1]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::optional<qint64> ranUntilKilled(const std::function<void()>& prepare, const std::function<void()>& work,
                                     std::optional<qint64> microseconds)
{
    int ready[2];
    if (pipe(ready) != 0)
        return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
        try {
            prepare();
            ::close(ready[1]);
            work();
        } catch (const Error&) {
            _exit(1);
        }
        _exit(0);
    }
    ::close(ready[1]);
    char nothing = 0;
    const bool prepared = read(ready[0], &nothing, 1) == 0;
    ::close(ready[0]);
    QElapsedTimer timer;
    timer.start();
    if (microseconds) {
        usleep(static_cast<useconds_t>(*microseconds));
        kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const qint64 ran = timer.nsecsElapsed() / 1000;
    return prepared && (WIFSIGNALED(status) || WEXITSTATUS(status) == 0) ? std::optional(ran) : std::nullopt;
}

namespace stopAt {

AtWrite superJournalWritten(const EngineWrite& write)
{
    return write.committing && write.toJournal ? AtWrite::Stop : AtWrite::Go;
}

WriteRule journalNamingItUnmarked(const QString& database)
{
    return [journal = database + "-journal"](const EngineWrite& write) {
        return write.committing && write.toJournal && write.file == journal && write.offset == 0 ? AtWrite::Stop
                                                                                                 : AtWrite::Go;
    };
}

WriteRule databaseHalfWritten(const QString& database)
{
    return [database](const EngineWrite& write) {
        return write.toDatabase && write.file == database && write.count == 10 ? AtWrite::Stop : AtWrite::Go;
    };
}

} // namespace stopAt

} // namespace vittaram
