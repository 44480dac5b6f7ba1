#pragma once

#include <QString>

#include <optional>

namespace vittaram {

/// A section of the page header or footer. Names go in as they are: an "&" in them is never taken for a code.
class PageText
{
public:
    PageText() = default;

    /// "\n" starts a new line.
    static PageText plain(const QString& text);
    static PageText bold(const QString& text, std::optional<int> fontSize = std::nullopt);
    /// "2 of 5"
    static PageText pageOfPages();
    /// "Date:" and the day of printing.
    static PageText printDate();

    /// The text with the spreadsheet program's codes: "&B&12Savings && Loans".
    const QString& coded() const { return m_coded; }

private:
    explicit PageText(QString coded);

    QString m_coded;
};

/// A run of rows or of columns, both ends included.
struct LineSpan {
    int first = 1;
    int last = 1;

    bool operator==(const LineSpan&) const = default;
};

struct PageSetup {
    bool landscape = false;
    bool centred = false;
    PageText leftHeader;
    PageText centreHeader;
    PageText rightHeader;
    PageText rightFooter;
    /// Repeated on every printed page.
    std::optional<LineSpan> titleRows;
    std::optional<LineSpan> titleColumns;
};

} // namespace vittaram
