#include "exchange/source_file.h"

#include "core/child_process.h"
#include "core/held_schema.h"
#include "data/schema.h"
#include "exchange/reader/reader_protocol.h"
#include "exchange/tables.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

namespace vittaram {

namespace {

using namespace std::chrono_literals;

constexpr int pollMilliseconds = 100;
/// The reader gives its first sign once it has read the file's catalog, which takes a moment unless it runs in a
/// circle.
constexpr std::chrono::milliseconds catalogPatience = 5s;
/// The reader holds little of the file at a time, and what grows beyond this runs in a circle.
constexpr qint64 readerMemory = 256 << 20;
constexpr qint64 readerMemoryPerByte = 4;
constexpr qsizetype longestReason = 1 << 16;
const QString damaged = QStringLiteral("is damaged or cut short.");

template <typename Refusal = Error>
[[noreturn]] void refuse(const QString& path, const QString& reason)
{
    throw Refusal("The file " + QDir::toNativeSeparators(path) + ' ' + reason);
}

bool isSqliteFile(const QString& path)
{
    const QByteArray signature = "SQLite format 3";
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        refuse(path, "cannot be read: " + file.errorString());
    return file.read(signature.size()) == signature;
}

/// Waits a moment for the reader to print or end. Meanwhile the program's windows repaint, and the user's input waits
/// for the reader.
void awaitNews(QProcess& process)
{
    if (!QCoreApplication::instance()) {
        process.waitForFinished(pollMilliseconds);
        return;
    }
    QEventLoop loop;
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(pollMilliseconds, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void convert(const QString& path, const QString& copy, const QString& program, const SourceReader& reader)
{
    QProcess process;
    process.setStandardErrorFile(QProcess::nullDevice());
    confineChild(process, readerMemory + readerMemoryPerByte * QFileInfo(path).size());
    process.start(program, {QFileInfo(path).absoluteFilePath(), copy}, QIODevice::ReadOnly);
    if (!process.waitForStarted())
        refuse(program, "cannot be started. Please install the program again.");

    QByteArray printed;
    std::chrono::milliseconds patience = std::min(reader.patience, catalogPatience);
    QDeadlineTimer deadline(patience);
    const QDeadlineTimer whole(reader.leastTime + 1s * (QFileInfo(path).size() >> 20));
    while (process.state() != QProcess::NotRunning && !deadline.hasExpired() && !whole.hasExpired()) {
        awaitNews(process);
        const QByteArray news = process.readAll();
        if (news.contains(progressMark)) {
            patience = reader.patience;
            deadline.setRemainingTime(patience);
        }
        printed = (printed + news).right(longestReason);
    }
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        if (whole.hasExpired())
            refuse(path, "takes longer to read than a file of its size can, so nothing was read from it.");
        // A reader kept from working by a busy machine looks the same as one that hangs on the file.
        refuse(path, "gave no sign of being read for " + QString::number(patience.count() / 1000.0)
                         + " seconds, so nothing was read from it. Please try again; if it happens again, the file "
                           "may be damaged.");
    }
    if (process.exitStatus() != QProcess::NormalExit)
        refuse(path, damaged);
    // All that the reader printed before its reason is the engine's, and may be the file's.
    const qsizetype mark = printed.lastIndexOf(reasonMark);
    const QString reason = mark < 0 ? QString() : QString::fromUtf8(printed.mid(mark + 1)).remove(progressMark);
    if (process.exitCode() == contentRefusal && !reason.isEmpty())
        refuse<HeldContentError>(path, reason);
    if (process.exitCode() != 0)
        refuse(path, process.exitCode() == 1 && !reason.isEmpty() ? reason : damaged);
}

QStringList unreadColumnsOf(Database& copy)
{
    QStringList unread;
    for (const QString& table :
         copy.column<QString>("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid")) {
        QStringList columns;
        for (const Row& column : copy.describe("table_info", table)) {
            if (column.text("type") == unreadColumnType)
                columns += column.text("name");
        }
        if (!columns.isEmpty())
            unread += table + ": " + columns.join(", ");
    }
    return unread;
}

} // namespace

SourceReader SourceReader::installed()
{
    return {installedProgram("vittaram-source-reader"), 30s};
}

QString SourceReader::installedProgram(const QString& name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

SourceFile::SourceFile(const QString& path, const SourceReader& reader)
    : m_path(path)
    , m_modified(QFileInfo(path).lastModified())
{
    if (path.isEmpty())
        throw Error("No file has been selected.");
    if (!QFileInfo(path).isFile())
        refuse(path, QFileInfo::exists(path) ? "is no plain file, so nothing was read from it." : "was not found.");
    if (!m_folder.isValid())
        refuse(path, "cannot be copied to the temporary folder: " + m_folder.errorString());

    const QString copy = m_folder.filePath(QFileInfo(path).fileName());
    const bool isAccessFile = !isSqliteFile(path);
    convert(path, copy, isAccessFile ? reader.program : reader.sqliteProgram, reader);
    m_copy.open(copy, {}, OpenMode::ReadOnly);
    // The copy is attached to the workarea's connection, whose engine would run what else it held.
    // What is handed to be imported keeps no trigger, not even one that a workarea keeps.
    if (const QStringList held = heldBeyondTables(schemaOf(m_copy)); !held.isEmpty())
        throw HeldContentError("The file " + QDir::toNativeSeparators(path) + ' ' + heldBeyondTablesRefusal(held));
    // Only the reader marks the columns that it could not read.
    if (isAccessFile)
        m_unread = unreadColumnsOf(m_copy);
}

bool SourceFile::isCopyOf(const QString& path) const
{
    return path == m_path && QFileInfo(path).lastModified() == m_modified;
}

void SourceFile::require(const QString& table, const QStringList& columns)
{
    requireSourceColumns(m_copy, table, columns, "main");
}

} // namespace vittaram
