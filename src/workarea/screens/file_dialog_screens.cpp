#include "workarea/screens/file_dialog_screens.h"

#include "context/connections.h"
#include "core/files.h"
#include "ui/busy_pointer.h"
#include "workarea/workarea_files.h"

namespace vittaram {

namespace {

FileRequest workareaRequest(FileRequest::Kind kind, const QString& proposal)
{
    return {.kind = kind, .path = proposal, .filter = "Workarea *.vrd (*.vrd)", .defaultSuffix = "vrd"};
}

} // namespace

ActiveWorkareaScreen::ActiveWorkareaScreen(const Host& host, const QString& name, const QString& caption,
                                           WorkareaOpened opened)
    : Screen(host, name, caption)
    , m_opened(std::move(opened))
{
}

std::optional<QString> ActiveWorkareaScreen::askWorkarea(FileRequest::Kind kind) const
{
    // It proposes the open workarea; with none open it starts among the workareas.
    const QString proposal = context().gConn.isOpen() ? context().gConn.path() : context().folder.dataFolder();
    const std::optional<QString> path = desktop().askPath(parentWidget(), workareaRequest(kind, proposal));
    return path && liesInDataFolder(context(), *path) ? path : std::nullopt;
}

void ActiveWorkareaScreen::activate(const QString& path)
{
    const BusyPointer busy;
    WorkareaOpening opening;
    if (const QString fault = faultOfWorkarea(context(), path, opening); !fault.isEmpty())
        return refuse(fault);
    markWorkareaActive(context(), opening.fileName);
    switchWorkarea(context(), opening, [this](const QString& text) { say(text); });
    m_opened();
}

void ActiveWorkareaScreen::refuse(const QString& why) const
{
    inform(why.isEmpty() ? QString("Invalid Workarea") : "Invalid Workarea\n" + why, "Change Workarea");
}

frmChangeWorkarea::frmChangeWorkarea(const Host& host, WorkareaOpened opened)
    : ActiveWorkareaScreen(host, "frmChangeWorkarea", "Change Workarea", std::move(opened))
{
}

void frmChangeWorkarea::Form_Load()
{
    ChangeWorkarea();
    close();
}

void frmChangeWorkarea::ChangeWorkarea()
{
    if (const std::optional<QString> path = askWorkarea(FileRequest::Kind::Open))
        activate(*path);
    else
        refuse();
}

frmCreateWorkarea::frmCreateWorkarea(const Host& host, WorkareaOpened opened)
    : ActiveWorkareaScreen(host, "frmCreateWorkarea", "Create Workarea", std::move(opened))
{
}

void frmCreateWorkarea::Form_Load()
{
    CreateWorkarea();
    close();
}

void frmCreateWorkarea::CreateWorkarea()
{
    const std::optional<QString> path = askWorkarea(FileRequest::Kind::Save);
    if (!path || isVitalFile(context(), *path))
        return refuse();
    if (context().gViewOnly && QFileInfo::exists(*path))
        return say("File exists");
    if (const std::optional<Refusal> refusal = refuseNewWorkarea(context(), *path))
        return refuse(refusal->message);
    try {
        makeEmptyWorkarea(context(), *path);
    } catch (const Error& error) {
        return refuse(error.message());
    }
    activate(*path);
}

frmBackup::frmBackup(const Host& host)
    : Screen(host, "frmBackup", "Backup Database")
{
}

void frmBackup::Form_Load()
{
    BackupWorkarea();
    close();
}

void frmBackup::BackupWorkarea()
{
    const QDir folder(context().folder.backupFolder());
    makeFolder(folder.path());
    FileRequest request = workareaRequest(FileRequest::Kind::Save, folder.filePath(context().gDatabaseFile));
    request.confirmOverwrite = false;
    const std::optional<QString> target = desktop().askPath(parentWidget(), request);
    if (!target)
        return;
    if (target->isEmpty())
        return inform("No file was named, so nothing was backed up.", windowTitle());
    const QString shownPath = QDir::toNativeSeparators(*target);
    if (isInstallationFile(context(), *target)) {
        return inform(shownPath
                          + " is a file of the program, and a backup cannot take its place. "
                            "Please choose another name.",
                      windowTitle());
    }
    if (isDraft(*target)) {
        return inform(shownPath
                          + " ends in .new, the name that a file takes while the program writes it, and such a file "
                            "is removed as unfinished by a backup onto the name without .new, or in VRDBKUPDATA, "
                            "ending in .vrd.new, by the next start. Please choose another name.",
                      windowTitle());
    }
    if (QFileInfo::exists(*target)
        && !confirm(shownPath + " already exists. Want to overwrite?", windowTitle(), Icon::None))
        return;
    const BusyPointer busy;
    backUpWorkarea(context(), *target);
    say(context().gDatabaseFile + " successfully copied to " + shownPath);
}

} // namespace vittaram
