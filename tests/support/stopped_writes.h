#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace vittaram {

/// A write that the database engine is about to make.
struct EngineWrite {
    /// The file as the engine opened it.
    QString file;
    bool toJournal = false;
    bool toDatabase = false;
    qint64 offset = 0;
    /// This one among the writes to the same file, from 1.
    int count = 0;
    /// Whether a super-journal has been opened: a commit over several files is under way.
    bool committing = false;
};

enum class AtWrite {
    Go,
    /// The process ends at once, as if it were killed.
    Stop,
    /// The process waits before the write while the test does something.
    Pause,
};

using WriteRule = std::function<AtWrite(const EngineWrite&)>;

/// Runs the work in a process of its own, in which the rule is asked before each write of every database that the
/// work opens, and tells whether a write stopped it. While it waits at a write, the parent does whilePaused.
bool stoppedInChild(const WriteRule& rule, const std::function<void()>& work,
                    const std::function<void()>& whilePaused = {});

/// Runs the work in a process of its own once prepare has run there, and kills it after the time, in microseconds;
/// without one it runs to its end. Tells how long it ran after prepare, or nothing when it failed.
std::optional<qint64> ranUntilKilled(const std::function<void()>& prepare, const std::function<void()>& work,
                                     std::optional<qint64> microseconds);

/// Rules for where a commit stops.
namespace stopAt {

/// Once a super-journal is written, at the first write to a journal: none names it yet.
AtWrite superJournalWritten(const EngineWrite& write);

/// As the header is written that makes the database's journal one to be played back, after it got the
/// super-journal's name at its end.
WriteRule journalNamingItUnmarked(const QString& database);

/// At the tenth write to the database itself, partway through the pages of a commit that changes a few dozen.
WriteRule databaseHalfWritten(const QString& database);

} // namespace stopAt

} // namespace vittaram
