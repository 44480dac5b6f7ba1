#include "core/child_process.h"

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

namespace vittaram {

void confineChild([[maybe_unused]] QProcess& process, [[maybe_unused]] qint64 mostMemory)
{
#ifdef Q_OS_UNIX
    const pid_t parent = getpid();
    // This runs in the child between its fork and its start, where only the simplest calls are safe.
    process.setChildProcessModifier([parent, mostMemory] {
        if (boundsChildMemory) {
            const auto most = static_cast<rlim_t>(mostMemory);
            const rlimit limit{most, most};
            setrlimit(RLIMIT_DATA, &limit);
        }
#ifdef Q_OS_LINUX
        prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
        // This program may have ended before the child was told to end with it.
        if (getppid() != parent)
            _exit(1);
    });
#endif
}

} // namespace vittaram
