#pragma once

#include "core/area_path.h"
#include "exchange/source_file.h"
#include "exchange/table_merge.h"

namespace vittaram {

struct OnlineImportRequest {
    /// In the source's own codes, with its cluster as the panchayat. " All" and an empty code leave a level open.
    AreaPath area;
    bool groups = true;
    bool members = true;
    bool meetings = true;
    ImportMode mode = ImportMode::Add;
};

/// Throws an Error that says what the file is not, and what to choose, unless it is a database of the online system.
void requireOnlineData(SourceFile& file);

/// Brings the online system's areas, banks and whatever else is asked for into the workarea, or nothing at all.
/// Gives the counts as lines of text. A file that dates a meeting after today is refused.
QString importOnlineData(Database& gConn, SourceFile& file, const OnlineImportRequest& request, QDate today);

} // namespace vittaram
