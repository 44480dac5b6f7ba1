#pragma once

#include "core/area_path.h"
#include "sheet/sheet.h"

// What all reports share, whether or not they list areas.

namespace vittaram {

/// Rows 1 and 2 stay empty: the title stands in the page header.
inline constexpr int reportHeaderRow = 3;
inline constexpr int reportFontSize = 9;
inline constexpr Rgb reportGrey = 0xF2F2F2;

/// The usual title: bold, 12 points.
PageText reportTitle(const QString& text);

/// Names the district and block in the left page header, and the panchayat and village in the right one.
void nameAreasInPageHeader(PageSetup& page, const AreaPath& names, std::optional<int> fontSize = std::nullopt);

/// Makes a header or total row bold, and grey as far as the last column.
void highlightRow(Sheet& sheet, int row, int lastColumn);

/// One column of a row as a percentage of another; where that other is 0, the given branch.
Formula percentageOf(int row, int partColumn, int wholeColumn, const Formula& whenZero = Formula::omitted());

/// More calendar months have begun since the loan was given than its period has. Without a period it never is.
bool isOverdue(QDate given, std::optional<int> months, QDate today);

} // namespace vittaram
