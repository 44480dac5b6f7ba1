#pragma once

#include <QString>

// Rewrites a typed date for the machine's way of writing dates. The results are for boxes and cells:
// a date reaches SQL as a bound QDate, never as one of these texts.

namespace vittaram {

enum class DateFormat {
    US, ///< month first
    EN, ///< day first, with "/"
    IN, ///< day first, with "-"
};

/// The text without single quotes; for US also turned from day first into mm/dd/yyyy.
QString SqlDate(QString text, DateFormat format);

/// Pads the day and the month of a short text to two digits.
QString NormalizeDate(const QString& text, DateFormat format);

/// The normalised text; for US with day and month exchanged, or empty when it has no two "/".
QString SqlDateText(const QString& text, DateFormat format);

} // namespace vittaram
