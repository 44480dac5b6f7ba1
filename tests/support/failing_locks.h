#pragma once

#include <QString>

#include <functional>

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <stddef.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vittaram {

/// Makes each lock that this process takes on a file fail with the error, as a file system that keeps no locks makes
/// it fail (ENOLCK), or one that refuses it for another reason. It holds until the process ends. False where the system
/// cannot do so.
inline bool failFileLocksWith(int error)
{
    // The lock that the program takes, on a little-endian machine, where the low half of an argument comes first.
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fcntl, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[1])),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, F_OFD_SETLK, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (static_cast<unsigned>(error) & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

/// Runs the work in a child process, where the locks on files fail with the error, and gives what it told: what
/// it returned, or the message of what it threw. "unsupported" where the system cannot make the locks fail.
inline QString toldWhereLocksFailWith(int error, const std::function<QString()>& work)
{
    int told[2];
    if (pipe(told) != 0)
        return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        ::close(told[0]);
        QByteArray said = "unsupported";
        if (failFileLocksWith(error)) {
            try {
                said = work().toUtf8();
            } catch (const std::exception& failure) {
                said = failure.what();
            }
        }
        static_cast<void>(write(told[1], said.constData(), static_cast<size_t>(said.size())));
        _exit(0);
    }
    ::close(told[1]);
    QByteArray said;
    char chunk[4096];
    for (ssize_t got; (got = read(told[0], chunk, sizeof chunk)) > 0;)
        said.append(chunk, got);
    ::close(told[0]);
    waitpid(child, nullptr, 0);
    return QString::fromUtf8(said);
}

} // namespace vittaram
