#include "support/other_copy.h"

#include "context/connections.h"
#include "core/error.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdio>
#include <map>

namespace vittaram {

namespace {

const QString otherCopyOption = QStringLiteral("--other-copy");

std::map<QString, CopyWork::Work>& works()
{
    static std::map<QString, CopyWork::Work> registered;
    return registered;
}

/// The copy opens as the program does, and then as a user who has logged in.
void openAsTheProgramDoes(Context& copy, const QString& workarea, const QString& user, const QString& group)
{
    OpenWorkareaDb(copy, workarea);
    AttachControlTables(copy);
    readActiveClient(copy);
    copy.gUserName = user;
    copy.gLoginDone = true;
    if (!group.isEmpty())
        copy.gGroupCode = group.toInt();
}

void start(QProcess& copy, const Context& context, const QString& work, const QString& workarea)
{
    copy.start(QCoreApplication::applicationFilePath(),
               {otherCopyOption, work, context.folder.path(), workarea, context.clock.now().toString(Qt::ISODateWithMs),
                context.gUserName, context.gGroupCode ? QString::number(*context.gGroupCode) : QString()});
}

/// What an open copy says once it has its workarea open.
const QByteArray openWord = "open\n";

/// It stays until it is told to end, by the end of its input.
const CopyWork keepsItOpen("KeepsTheWorkareaOpen", [](Context&) {
    std::fputs(openWord.constData(), stdout);
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
});

} // namespace

CopyWork::CopyWork(const char* name, Work work)
    : m_name(name)
{
    if (!works().emplace(name, std::move(work)).second)
        throw Error(QString("Two pieces of work for another copy are named %1").arg(name));
}

void inAnotherCopy(const Context& context, const CopyWork& work)
{
    QProcess copy;
    start(copy, context, work.name(), context.gDatabaseFile);
    if (!copy.waitForFinished(120'000) || copy.exitStatus() != QProcess::NormalExit) {
        copy.kill();
        copy.waitForFinished();
        throw Error(
            QString("The other copy did not end by itself: %1").arg(QString::fromUtf8(copy.readAllStandardError())));
    }
    if (copy.exitCode() != 0)
        throw Error(QString::fromUtf8(copy.readAllStandardOutput()));
}

OpenCopy::OpenCopy(const Context& context, const QString& workarea)
{
    start(m_copy, context, keepsItOpen.name(), workarea);
    QByteArray said;
    while (!said.endsWith(openWord) && m_copy.waitForReadyRead(120'000))
        said += m_copy.readAllStandardOutput();
    if (!said.endsWith(openWord)) {
        m_copy.waitForFinished();
        throw Error(QString::fromUtf8(said + m_copy.readAllStandardOutput()));
    }
}

OpenCopy::~OpenCopy()
{
    m_copy.closeWriteChannel();
    m_copy.waitForFinished();
}

void OpenCopy::kill()
{
    m_copy.kill();
    m_copy.waitForFinished();
}

void letAnotherCopyInForTesting(Context& context)
{
    context.workareaHold.letGo(context.gConn);
}

std::optional<int> runAsAnotherCopy(const QStringList& arguments)
{
    const qsizetype start = arguments.indexOf(otherCopyOption);
    if (start < 0)
        return std::nullopt;
    const QStringList given = arguments.mid(start + 1);
    const auto work = works().find(given.value(0));
    if (given.size() != 6 || work == works().end()) {
        std::fprintf(stderr, "No such work for another copy: %s\n", qPrintable(given.join(' ')));
        return 2;
    }
    try {
        const ProgramFolder folder(given[1]);
        Context copy(folder, Settings::load(folder.settingsFile()),
                     Clock::fixedAt(QDateTime::fromString(given[3], Qt::ISODateWithMs)));
        openAsTheProgramDoes(copy, given[2], given[4], given[5]);
        work->second(copy);
    } catch (const std::exception& failure) {
        std::fputs(failure.what(), stdout);
        return 1;
    }
    return 0;
}

} // namespace vittaram
