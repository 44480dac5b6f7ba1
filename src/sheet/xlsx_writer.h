#pragma once

#include <QString>

namespace vittaram {

class Workbook;

/// Saves a workbook as an .xlsx file, each formula together with its value. Throws Error.
void writeXlsx(const Workbook& workbook, const QString& path);

} // namespace vittaram
