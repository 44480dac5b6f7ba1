#include "data/refused_locks.h"

#include <sqlite3.h>

#include <algorithm>
#include <utility>

namespace vittaram {

namespace {

/// A file of the system's layer, with the name of the database that it is.
struct NotingFile {
    sqlite3_file base;
    sqlite3_file* file;
    /// Valid until the file is closed. Null for a journal or a temporary file.
    const char* name;
    /// Those of notingMethods that the system's layer has for this file.
    sqlite3_io_methods methods;
};

thread_local QString refused;

sqlite3_file* inner(sqlite3_file* file)
{
    return reinterpret_cast<NotingFile*>(file)->file;
}

sqlite3_vfs* inner(sqlite3_vfs* vfs)
{
    return static_cast<sqlite3_vfs*>(vfs->pAppData);
}

int lock(sqlite3_file* file, int level)
{
    const auto* noting = reinterpret_cast<NotingFile*>(file);
    const int result = noting->file->pMethods->xLock(noting->file, level);
    if ((result & 0xff) == SQLITE_BUSY && noting->name)
        refused = QString::fromUtf8(noting->name);
    else if (result == SQLITE_OK && !refused.isNull())
        refused = QString();
    return result;
}

const sqlite3_io_methods notingMethods{
    .iVersion = 3,
    .xClose = [](sqlite3_file* file) { return inner(file)->pMethods->xClose(inner(file)); },
    .xRead = [](sqlite3_file* file, void* data, int amount,
                sqlite3_int64 offset) { return inner(file)->pMethods->xRead(inner(file), data, amount, offset); },
    .xWrite = [](sqlite3_file* file, const void* data, int amount,
                 sqlite3_int64 offset) { return inner(file)->pMethods->xWrite(inner(file), data, amount, offset); },
    .xTruncate = [](sqlite3_file* file,
                    sqlite3_int64 size) { return inner(file)->pMethods->xTruncate(inner(file), size); },
    .xSync = [](sqlite3_file* file, int flags) { return inner(file)->pMethods->xSync(inner(file), flags); },
    .xFileSize = [](sqlite3_file* file,
                    sqlite3_int64* size) { return inner(file)->pMethods->xFileSize(inner(file), size); },
    .xLock = lock,
    .xUnlock = [](sqlite3_file* file, int level) { return inner(file)->pMethods->xUnlock(inner(file), level); },
    .xCheckReservedLock = [](sqlite3_file* file,
                             int* held) { return inner(file)->pMethods->xCheckReservedLock(inner(file), held); },
    .xFileControl =
        [](sqlite3_file* file, int operation, void* argument) {
            return inner(file)->pMethods->xFileControl(inner(file), operation, argument);
        },
    .xSectorSize = [](sqlite3_file* file) { return inner(file)->pMethods->xSectorSize(inner(file)); },
    .xDeviceCharacteristics =
        [](sqlite3_file* file) { return inner(file)->pMethods->xDeviceCharacteristics(inner(file)); },
    .xShmMap =
        [](sqlite3_file* file, int region, int size, int extend, void volatile** memory) {
            return inner(file)->pMethods->xShmMap(inner(file), region, size, extend, memory);
        },
    .xShmLock = [](sqlite3_file* file, int offset, int count,
                   int flags) { return inner(file)->pMethods->xShmLock(inner(file), offset, count, flags); },
    .xShmBarrier = [](sqlite3_file* file) { inner(file)->pMethods->xShmBarrier(inner(file)); },
    .xShmUnmap = [](sqlite3_file* file, int remove) { return inner(file)->pMethods->xShmUnmap(inner(file), remove); },
    .xFetch = [](sqlite3_file* file, sqlite3_int64 offset, int amount,
                 void** pages) { return inner(file)->pMethods->xFetch(inner(file), offset, amount, pages); },
    .xUnfetch = [](sqlite3_file* file, sqlite3_int64 offset,
                   void* pages) { return inner(file)->pMethods->xUnfetch(inner(file), offset, pages); },
};

/// The engine asks what a file offers by the version of its methods and by which of them it has: a journal, for one,
/// has no shared memory. It must find what the system's layer has, and nothing that it would pass on to none.
sqlite3_io_methods methodsLike(const sqlite3_io_methods& system)
{
    sqlite3_io_methods methods = notingMethods;
    methods.iVersion = std::min(system.iVersion, notingMethods.iVersion);
    const auto keepWhereHeld = [&](auto slot, int since) {
        if (system.iVersion < since || !(system.*slot))
            methods.*slot = nullptr;
    };
    keepWhereHeld(&sqlite3_io_methods::xShmMap, 2);
    keepWhereHeld(&sqlite3_io_methods::xShmLock, 2);
    keepWhereHeld(&sqlite3_io_methods::xShmBarrier, 2);
    keepWhereHeld(&sqlite3_io_methods::xShmUnmap, 2);
    keepWhereHeld(&sqlite3_io_methods::xFetch, 3);
    keepWhereHeld(&sqlite3_io_methods::xUnfetch, 3);
    return methods;
}

int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* openedFlags)
{
    auto* noting = reinterpret_cast<NotingFile*>(file);
    noting->file = reinterpret_cast<sqlite3_file*>(noting + 1);
    noting->name = flags & SQLITE_OPEN_MAIN_DB ? name : nullptr;
    const int result = inner(vfs)->xOpen(inner(vfs), name, noting->file, flags, openedFlags);
    // A file that the system's layer has not opened is closed only where it says so.
    if (noting->file->pMethods)
        noting->methods = methodsLike(*noting->file->pMethods);
    noting->base.pMethods = noting->file->pMethods ? &noting->methods : nullptr;
    return result;
}

sqlite3_vfs* notingVfs()
{
    static sqlite3_vfs* const registered = [] {
        sqlite3_vfs* system = sqlite3_vfs_find(nullptr);
        static sqlite3_vfs vfs{
            .iVersion = std::min(system->iVersion, 3),
            .szOsFile = static_cast<int>(sizeof(NotingFile)) + system->szOsFile,
            .mxPathname = system->mxPathname,
            .zName = "vittaram-noting-locks",
            .pAppData = system,
            .xOpen = open,
            .xDelete = [](sqlite3_vfs* vfs, const char* name,
                          int sync) { return inner(vfs)->xDelete(inner(vfs), name, sync); },
            .xAccess = [](sqlite3_vfs* vfs, const char* name, int flags,
                          int* result) { return inner(vfs)->xAccess(inner(vfs), name, flags, result); },
            .xFullPathname = [](sqlite3_vfs* vfs, const char* name, int size,
                                char* full) { return inner(vfs)->xFullPathname(inner(vfs), name, size, full); },
            .xDlOpen = [](sqlite3_vfs* vfs, const char* name) { return inner(vfs)->xDlOpen(inner(vfs), name); },
            .xDlError = [](sqlite3_vfs* vfs, int size,
                           char* message) { inner(vfs)->xDlError(inner(vfs), size, message); },
            .xDlSym = [](sqlite3_vfs* vfs, void* library,
                         const char* symbol) { return inner(vfs)->xDlSym(inner(vfs), library, symbol); },
            .xDlClose = [](sqlite3_vfs* vfs, void* library) { inner(vfs)->xDlClose(inner(vfs), library); },
            .xRandomness = [](sqlite3_vfs* vfs, int size,
                              char* bytes) { return inner(vfs)->xRandomness(inner(vfs), size, bytes); },
            .xSleep = [](sqlite3_vfs* vfs, int microseconds) { return inner(vfs)->xSleep(inner(vfs), microseconds); },
            .xCurrentTime = [](sqlite3_vfs* vfs, double* now) { return inner(vfs)->xCurrentTime(inner(vfs), now); },
            .xGetLastError = [](sqlite3_vfs* vfs, int size,
                                char* message) { return inner(vfs)->xGetLastError(inner(vfs), size, message); },
            .xCurrentTimeInt64 = [](sqlite3_vfs* vfs,
                                    sqlite3_int64* now) { return inner(vfs)->xCurrentTimeInt64(inner(vfs), now); },
            .xSetSystemCall =
                [](sqlite3_vfs* vfs, const char* name, sqlite3_syscall_ptr call) {
                    return inner(vfs)->xSetSystemCall(inner(vfs), name, call);
                },
            .xGetSystemCall = [](sqlite3_vfs* vfs,
                                 const char* name) { return inner(vfs)->xGetSystemCall(inner(vfs), name); },
            .xNextSystemCall = [](sqlite3_vfs* vfs,
                                  const char* name) { return inner(vfs)->xNextSystemCall(inner(vfs), name); },
        };
        return sqlite3_vfs_register(&vfs, 0) == SQLITE_OK ? &vfs : nullptr;
    }();
    return registered;
}

} // namespace

const char* lockNotingVfs()
{
    const sqlite3_vfs* vfs = notingVfs();
    return vfs ? vfs->zName : nullptr;
}

QString takeRefusedLock()
{
    return std::exchange(refused, QString());
}

} // namespace vittaram
