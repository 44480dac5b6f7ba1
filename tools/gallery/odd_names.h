#pragma once

#include "data/database.h"
#include "sheet/workbook.h"

#include <QStringList>

namespace vittaram {

/// Puts quotes, "=", "&", "%", "/" and Devanagari around the name of every area, group and member.
void giveOddNames(Database& db);

/// The cells and page headers that show such a name otherwise than it was given.
QStringList harmedNames(const Workbook& workbook);

} // namespace vittaram
