#pragma once

#include <QDate>
#include <QString>

#include <compare>
#include <optional>
#include <variant>

// Rows and columns count from 1, as a spreadsheet program shows them.

namespace vittaram {

/// A rectangle of cells, both corners included.
struct CellBlock {
    int top = 1;
    int left = 1;
    int bottom = 1;
    int right = 1;

    /// The block between any two opposite corners.
    static CellBlock between(int row1, int column1, int row2, int column2);
    /// "B3" or "A1:L1". Throws Error for anything else.
    static CellBlock parse(const QString& address);

    QString address() const;
    bool operator==(const CellBlock&) const = default;
};

/// "A" for 1, "AA" for 27.
QString columnLetters(int column);

enum class NumberFormat : quint8 {
    General,
    Whole,         ///< 0
    OneDecimal,    ///< 0.0
    TwoDecimals,   ///< 0.00
    Date,          ///< dd/mm/yyyy
    NamedMonthDate ///< dd/mmm/yyyy
};

enum class CellAlignment : quint8 { Natural, Left, Centre, Right };

/// 0xRRGGBB
using Rgb = quint32;

struct CellStyle {
    enum Edge : quint8 { LeftEdge = 1, TopEdge = 2, RightEdge = 4, BottomEdge = 8, AllEdges = 15 };
    static constexpr int usualFontSize = 11;

    bool bold = false;
    bool atTop = false;
    bool wraps = false;
    quint8 fontSize = usualFontSize;
    quint8 edges = 0;
    CellAlignment alignment = CellAlignment::Natural;
    NumberFormat format = NumberFormat::General;
    std::optional<Rgb> fill;
    std::optional<Rgb> fontColour;

    auto operator<=>(const CellStyle&) const = default;
};

/// What a formula yields when it has neither a number nor a text to give.
enum class NoResult { False, DivisionByZero, NotANumber };

/// What a cell holds, or what its formula yields.
using CellValue = std::variant<std::monostate, QString, double, QDate, NoResult>;

/// The format in which a value is shown: a date is always shown as a date, and a number never.
NumberFormat formatFor(const CellValue& value, NumberFormat wanted);

/// The text that a spreadsheet program shows for a value.
QString shownText(const CellValue& value, NumberFormat format);

/// The number by which spreadsheet programs know a day.
double daySerial(QDate date);

} // namespace vittaram
