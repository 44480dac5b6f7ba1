#pragma once

#include "context/program_folder.h"

#include <functional>

namespace vittaram {

struct InstallOptions {
    /// The client that is active in every new workarea.
    int client = 2;
    /// The hash of the first password of "admin". Asked for only when the control database has to be made.
    std::function<QString()> adminPasswordHash;
};

/// Makes whatever the folder lacks of an installation, and tells the names of the files made.
/// A file that exists is never touched, and no file is left half made. Throws Error.
QStringList install(const ProgramFolder& folder, const InstallOptions& options);

/// What a run that made these files tells its user, in a user's words. The files that only the program itself reads,
/// such as the templates of the export files and the pictures of the clients, go unsaid.
QString installationReport(const ProgramFolder& folder, const QStringList& made);

} // namespace vittaram
