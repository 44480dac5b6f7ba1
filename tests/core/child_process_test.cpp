#include "core/child_process.h"
#include "support/printers.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#ifdef Q_OS_LINUX
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace vittaram {

namespace {

#ifdef Q_OS_LINUX

using namespace std::chrono_literals;

/// Whether a process is there and not merely waiting to be buried.
bool isRunning(qint64 process)
{
    QFile status(QString("/proc/%1/stat").arg(process));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    // The state follows the name in parentheses.
    const QByteArray line = status.readAll();
    return line.mid(line.lastIndexOf(')') + 2, 1) != "Z";
}

TEST(ChildProcess, UsesNoMoreMemoryThanItIsGiven)
{
    if (!boundsChildMemory)
        GTEST_SKIP() << "A build with the address sanitizer leaves the memory of a child unbounded.";
    QProcess process;
    confineChild(process, qint64(64) << 20);
    process.start("sh", {"-c", "ulimit -d"});
    ASSERT_TRUE(process.waitForFinished());
    EXPECT_EQ(process.readAll().trimmed(), "65536");
}

TEST(ChildProcess, EndsWithTheProgramThatStartedIt)
{
    std::array<int, 2> ends{};
    ASSERT_EQ(pipe(ends.data()), 0);
    // The program in between starts a child that would wait for a minute, and is killed.
    const pid_t between = fork();
    if (between == 0) {
        QProcess process;
        confineChild(process, qint64(1) << 30);
        process.start("sleep", {"60"});
        process.waitForStarted();
        const qint64 child = process.processId();
        write(ends[1], &child, sizeof child);
        pause();
    }
    qint64 child = 0;
    ASSERT_EQ(read(ends[0], &child, sizeof child), sizeof child);
    EXPECT_TRUE(isRunning(child));
    kill(between, SIGKILL);
    waitpid(between, nullptr, 0);

    const QDeadlineTimer deadline(5s);
    while (isRunning(child) && !deadline.hasExpired())
        QThread::msleep(10);
    EXPECT_FALSE(isRunning(child));
}

#endif

} // namespace

} // namespace vittaram
