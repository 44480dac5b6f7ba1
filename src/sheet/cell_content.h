#pragma once

#include "sheet/formula.h"

#include <cmath>
#include <concepts>

namespace vittaram {

/// Whatever can be written into a cell. A text stays a text, whatever it looks like.
/// `{}`, an empty text, no date and an empty optional leave the cell empty.
struct CellContent {
    CellValue value;
    std::optional<Formula> formula;

    CellContent() = default;
    CellContent(std::nullopt_t) {}
    CellContent(const QString& text)
        : value(text.isEmpty() ? CellValue() : text)
    {
    }
    CellContent(const char* text)
        : CellContent(QString::fromUtf8(text))
    {
    }
    CellContent(double number)
        : value(std::isfinite(number) ? CellValue(number) : CellValue())
    {
    }
    CellContent(std::integral auto number)
        : value(static_cast<double>(number))
    {
    }
    CellContent(Money amount)
        : value(amount.toDouble())
    {
    }
    CellContent(QDate date)
        : value(date.isValid() ? CellValue(date) : CellValue())
    {
    }
    CellContent(Formula calculation)
        : formula(std::move(calculation))
    {
    }
    template <typename T>
    CellContent(const std::optional<T>& content)
        : CellContent(content ? CellContent(*content) : CellContent())
    {
    }

    // Not inline: GCC 12 warns wrongly of uninitialised members wherever it inlines the move of an empty content.
    CellContent(const CellContent&);
    CellContent(CellContent&&) noexcept;
    CellContent& operator=(const CellContent&);
    CellContent& operator=(CellContent&&) noexcept;
    ~CellContent();

    bool isEmpty() const { return !formula && std::holds_alternative<std::monostate>(value); }
};

/// Neighbouring cells of one row.
using CellContents = std::vector<CellContent>;

} // namespace vittaram
