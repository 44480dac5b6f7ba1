#pragma once

#include "core/money.h"
#include "sheet/cell.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vittaram {

/// A calculation over cells of one sheet, which may be written before or after it. It yields its text and its value.
///
///     Formula::sum(4, 5, 9, 5) / 2                                       SUM(E4:E9)/2
///     Formula::ifZero(saving, Formula::emptyText(), loan / saving * 100)   IF(F4=0,"",G4/F4*100)
class Formula
{
public:
    using CellReader = std::function<CellValue(int row, int column)>;

    Formula(double number);
    Formula(Money amount);

    static Formula cell(int row, int column);
    /// The sum of the numbers between two corners; texts are passed over.
    static Formula sum(int row1, int column1, int row2, int column2);
    /// The sum of single cells, made with cell(); texts are passed over.
    static Formula sum(std::vector<Formula> cells);

    /// IF(tested=0,whenZero,otherwise)
    static Formula ifZero(const Formula& tested, const Formula& whenZero, const Formula& otherwise);
    /// IF(tested<>0,result), which shows FALSE for 0.
    static Formula unlessZero(const Formula& tested, const Formula& result);
    /// A branch that is left out, and so yields 0.
    static Formula omitted();
    /// A branch that shows nothing.
    static Formula emptyText();

    friend Formula operator+(const Formula& left, const Formula& right);
    friend Formula operator-(const Formula& left, const Formula& right);
    friend Formula operator*(const Formula& left, const Formula& right);
    friend Formula operator/(const Formula& left, const Formula& right);

    /// In A1 form, without the leading "=".
    QString text() const;
    /// The same, which is all ASCII, appended to a text: a writer of long sheets keeps one for all its formulas.
    void appendText(std::string& text) const;
    CellValue value(const CellReader& read) const;

    struct Node;

private:
    explicit Formula(Node node);

    std::shared_ptr<const Node> m_node;
};

} // namespace vittaram
