#pragma once

#include "context/connections.h"
#include "context/context.h"
#include "core/refusal.h"

namespace vittaram {

/// The workareas that can be switched to or deleted: all files of the data folder but the default and the open one.
QStringList otherWorkareas(const Context& context);

/// A workarea's name holds no dot, so that it cannot pass for a file that the database keeps beside a workarea.
inline const QString workareaDotRefusal = QStringLiteral("A workarea name cannot hold a dot.");

/// Why a text cannot name a workarea, whose file takes the name with ".vrd", or nothing when it can. Besides a dot, a
/// name holds no character that a file name cannot hold or that shows as nothing, and neither begins nor ends with a
/// blank, which no list would show.
std::optional<Refusal> refuseWorkareaName(const QString& name);

/// Makes name.vrd in the data folder from the template. Never replaces a file.
std::optional<Refusal> addWorkarea(const Context& context, const QString& name);

/// Why no workarea can be made at this path of the data folder: it is a link, it is named as the journal of a file, it
/// is not a workarea's name with ".vrd", its name differs only in letter case from another one's, the workarea that it
/// names is open in another copy of the program, or the journal that goes with it cannot be made. Nothing when it can.
std::optional<Refusal> refuseNewWorkarea(const Context& context, const QString& path);

/// Copies the template to a path, in place of any file that is there. Throws Error while another copy of the program
/// has the workarea at that path open.
void makeEmptyWorkarea(const Context& context, const QString& path);

/// Moves a workarea to the folder of deleted ones, and tells the dated name that it has there.
QString retireWorkarea(const Context& context, const QString& fileName);

/// Whether a path lies directly in the data folder, from which alone workareas are opened.
bool liesInDataFolder(const Context& context, const QString& path);

/// Whether a path leads to a file that the program cannot do without: the open workarea, the control database or the
/// template.
bool isVitalFile(const Context& context, const QString& path);

/// Whether a path leads to a file of the program folder or of the data folder, or to the journal of one.
bool isInstallationFile(const Context& context, const QString& path);

/// Why a file of the data folder cannot be a workarea, naming it: unless it is a file of its own that opens with the
/// database password and is recent enough to be upgraded; empty where it can, and then it is open in `opening` for
/// switchWorkarea, held for this copy, so that it is not opened again. Refused too, before a row of it is read: one
/// that holds more than tables, their indexes and the program's own triggers, a file from elsewhere that may have been
/// made to harm the engine or to write the books as it is read or written; and one that another copy of the program
/// works in, or that cannot be held. A file refused is left closed and not held, with nothing made beside it.
QString faultOfWorkarea(Context& context, const QString& path, WorkareaOpening& opening);

/// Records the file that opens after every login from now on, also while no workarea is open.
void markWorkareaActive(Context& context, const QString& fileName);

/// Copies the open workarea, encrypted as it is, once it has passed its check, and checks the copy. A file at the
/// target is replaced only by a complete copy that has passed its check. Throws Error otherwise.
void backUpWorkarea(Context& context, const QString& target);

} // namespace vittaram
