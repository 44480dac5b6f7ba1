#include "core/error.h"
#include "core/file_lock.h"
#include "support/failing_locks.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <cerrno>

namespace vittaram {

namespace {

using testing::HasSubstr;
using testing::Not;

struct FailingLock {
    const char* name;
    int error;
    /// What two takings of the lock in turn tell, and what is logged.
    const char* told;
};

void PrintTo(const FailingLock& failing, std::ostream* out)
{
    *out << failing.name;
}

class FileLocks : public testing::TestWithParam<FailingLock>
{
protected:
    const QTemporaryDir folder;
    const QString path = folder.filePath(".books-lock");
};

QStringList logged;

TEST_P(FileLocks, AFileSystemThatKeepsNoLocksIsUsedAndSaidSoOnceAndOtherFailuresAreNamedAsSuch)
{
    const QString told = toldWhereLocksFailWith(GetParam().error, [this] {
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { logged += text; });
        QStringList takings;
        for (int taking = 0; taking < 2; ++taking) {
            FileLock lock;
            takings += lock.tryLock(path, "copy " + QByteArray::number(taking)) ? "taken" : "held by another";
        }
        return takings.join(", ") + " | " + logged.join(" | ") + " | " + FileLock::noteOf(path);
    });
    if (told == "unsupported")
        GTEST_SKIP() << "This system cannot make a lock fail";
    EXPECT_EQ(told, QString(GetParam().told).arg(path));
}

INSTANTIATE_TEST_SUITE_P(
    , FileLocks,
    testing::Values(FailingLock{"NoLocksKept", ENOLCK,
                                "taken, taken | The file system that holds %1 keeps no locks, so nothing keeps another "
                                "program from taking it at the same time. | copy 1"},
                    FailingLock{"HeldByAnother", EAGAIN, "held by another, held by another |  | "},
                    FailingLock{"OtherFailure", EINVAL, "The file %1 cannot be locked: Invalid argument"}),
    [](const testing::TestParamInfo<FailingLock>& info) { return info.param.name; });

TEST(FileLock, AMovedFromLockHoldsNothingAndNamesNothing)
{
    const QTemporaryDir folder;
    const QString first = folder.filePath(".first-lock");
    const QString second = folder.filePath(".second-lock");
    const auto isHeld = [](const QString& path) { return !FileLock().tryLock(path, {}); };

    FileLock from;
    ASSERT_TRUE(from.tryLock(first, "from"));
    FileLock to(std::move(from));
    EXPECT_FALSE(from.isLocked());
    EXPECT_EQ(from.path(), QString());
    EXPECT_EQ(to.path(), first);
    EXPECT_TRUE(isHeld(first));

    // Moved over a lock of its own, the other lets go of that one; the moved-from one takes it again only by locking.
    ASSERT_TRUE(from.tryLock(second, "second"));
    from = std::move(to);
    EXPECT_FALSE(to.isLocked());
    EXPECT_EQ(to.path(), QString());
    EXPECT_EQ(from.path(), first);
    EXPECT_FALSE(isHeld(second));
    ASSERT_TRUE(to.tryLock(second, "taken again"));
    EXPECT_TRUE(isHeld(second));
    EXPECT_EQ(FileLock::noteOf(second), "taken again");
}

} // namespace

} // namespace vittaram
