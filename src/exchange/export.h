#pragma once

#include "context/context.h"
#include "core/dates.h"

namespace vittaram {

struct ExportRequest {
    QString folder;
    /// The chosen codes; " All" and an empty code leave a level open as far as the user's scope does.
    AreaPath area;
    AreaPath names;
    Period period;
    bool groups = true;
    bool members = true;
    bool meetings = true;
};

/// The names of state and district, then the date and time without leading zeros: "VenduraAmravan20246151000.vrE".
QString exportFileName(const AreaPath& names, const QDateTime& now);

struct WrittenExport {
    QString path;
    /// The counts as lines of text, and last the file that holds them.
    QString summary;
};

/// Writes the export file into the folder, under a name of the moment of the export, and marks its meetings as
/// exported. After a failure there is no new file and no meeting is marked.
///
/// Client 1 exports members and the closed meetings last saved in the period, with history rows.
/// The other clients export groups and all meetings dated in the period.
WrittenExport PrepareExportFile(Context& context, const ExportRequest& request);

} // namespace vittaram
