#pragma once

#include "context/program_folder.h"

#include <QFile>

#include <memory>

namespace vittaram {

/// Tells the other copies of the program that work in the installation, on this computer or on others that share its
/// folder, that this one runs, for as long as it lives: each holds a lock on the installation's run lock file, which
/// they share. A copy that starts while no other runs first removes what only copies of the program write and a copy
/// that was killed may have left: the drafts of backups in their folder, the drafts of exports
/// that their notes name, wherever they lie, and the lock files of workareas that are not
/// there, such as that of one whose creation was killed before its file was made. Nothing that the database engine may
/// need is touched, journals and super-journals among them; and while another copy runs, nothing at all. Where the
/// folder's file system keeps no locks, no copy can tell that it runs alone, and nothing is removed.
class ProgramRun
{
public:
    explicit ProgramRun(const ProgramFolder& folder);
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;
    ~ProgramRun();

private:
    std::unique_ptr<QFile> m_file;
};

} // namespace vittaram
