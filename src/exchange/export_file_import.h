#pragma once

#include "core/area_path.h"
#include "exchange/source_file.h"
#include "exchange/table_merge.h"

namespace vittaram {

/// The area that an export file covers.
struct ExportedArea {
    /// "D" is a district, "B" a block and anything else a cluster.
    QString level;
    /// The cluster stands in the panchayat's place.
    AreaPath codes;

    AreaLevel deepest() const;
};

/// What an export file says of itself.
struct ExportFileInfo {
    bool groups = false;
    bool meetings = false;
    /// Nothing when one of the two description tables is empty.
    std::optional<ExportedArea> area;
};

ExportFileInfo inspectExportFile(SourceFile& file);

/// The areas of a level under the given codes, which are compared as numbers and whatever their state.
Choices areasByNumber(Database& gConn, AreaLevel level, const AreaPath& parents);

/// What identifies a group between installations: its padded area codes and the first 15 characters of its name.
QString GroupCodeOffline(const Row& group);

/// Brings the file's groups of an area into the workarea with all that belongs to them, or nothing at all.
/// A group is found by its GroupCodeOffline and never by its code; its rows get the code that it has in the workarea.
/// A file whose rows no entry of the program could have made, such as a meeting after today, is refused.
void importExportFile(Database& gConn, SourceFile& file, const ExportedArea& area, ImportMode groupsAndMembers,
                      ImportMode otherTables, QDate today);

} // namespace vittaram
