#pragma once

#include "context/context.h"

#include <QProcess>

#include <functional>
#include <optional>

namespace vittaram {

/// Work that another copy of the program does on the installation of a test. It is made once, as the test program
/// starts, under a name by which the other copy, which is this test program started again, finds it.
class CopyWork
{
public:
    using Work = std::function<void(Context& copy)>;

    CopyWork(const char* name, Work work);

    const char* name() const { return m_name; }

private:
    const char* m_name;
};

/// Starts this test program again as another copy of the program, in a process of its own that shares nothing with
/// this one but the files. It opens the workarea that is open in `context` as the program does, holding it while it
/// works, logs in as the same user with the same group chosen, and does the work. Throws Error with the other copy's
/// own message when the work failed there.
void inAnotherCopy(const Context& context, const CopyWork& work);

/// Another copy of the program, started as inAnotherCopy starts one, that has a workarea of the same installation
/// open from its making until it is ended.
class OpenCopy
{
public:
    /// Returns once the copy has the workarea open. Throws Error with the copy's own message when it cannot open it.
    OpenCopy(const Context& context, const QString& workarea);
    /// Ends the copy as a user closes it.
    ~OpenCopy();

    /// Ends the copy at once, as a crash or a cut in the power would.
    void kill();

private:
    QProcess m_copy;
};

/// Lets go of this copy's hold on its workarea, which the program never does while it has one open, so that another
/// copy can open the workarea too: only for tests of what guards the books when two copies write to one workarea all
/// the same.
void letAnotherCopyInForTesting(Context& context);

/// When this process was started by inAnotherCopy, does the work that it was asked for and gives the exit code.
std::optional<int> runAsAnotherCopy(const QStringList& arguments);

} // namespace vittaram
