#include "sheet/formula.h"

#include "core/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vittaram {

struct Formula::Node {
    enum Kind { Number, Omitted, EmptyText, Cells, Sum, IfZero, UnlessZero, Plus, Minus, Times, Over };

    Kind kind;
    std::vector<Formula> operands;
    double number = 0;
    CellBlock block;

    void write(std::string& text) const;
    CellValue value(const CellReader& read) const;

private:
    const Node& operand(size_t index) const { return *operands[index].m_node; }
    int binding() const { return kind == Plus || kind == Minus ? 1 : kind == Times || kind == Over ? 2 : 3; }
    void writeOperation(std::string& text, char sign) const;
    static void writeNumber(std::string& text, double number);
    static void writeAddress(std::string& text, int column, int row);
    CellValue total(const CellReader& read) const;
    CellValue branch(const CellReader& read) const;
    CellValue operation(const CellReader& read) const;
};

namespace {

bool isFailure(const CellValue& value)
{
    const auto* result = std::get_if<NoResult>(&value);
    return result && *result != NoResult::False;
}

/// A value as arithmetic sees it: a number or a failure.
CellValue asOperand(const CellValue& value)
{
    if (std::holds_alternative<double>(value) || isFailure(value))
        return value;
    if (const auto* date = std::get_if<QDate>(&value))
        return daySerial(*date);
    if (const auto* text = std::get_if<QString>(&value))
        return isNumber(*text) ? CellValue(leadingNumber(*text)) : NoResult::NotANumber;
    return 0.0;
}

} // namespace

/// Appends to one text, as a long sheet asks for many formulas.
void Formula::Node::write(std::string& text) const
{
    switch (kind) {
    case Number:
        writeNumber(text, number);
        return;
    case Omitted:
        return;
    case EmptyText:
        text += R"("")";
        return;
    case Cells:
        writeAddress(text, block.left, block.top);
        if (block.top != block.bottom || block.left != block.right) {
            text += ':';
            writeAddress(text, block.right, block.bottom);
        }
        return;
    case Sum:
        text += "SUM(";
        for (size_t index = 0; index < operands.size(); ++index) {
            if (index > 0)
                text += ',';
            operand(index).write(text);
        }
        text += ')';
        return;
    case IfZero:
    case UnlessZero:
        text += "IF(";
        operand(0).write(text);
        text += kind == IfZero ? "=0," : "<>0,";
        operand(1).write(text);
        if (kind == IfZero) {
            text += ',';
            operand(2).write(text);
        }
        text += ')';
        return;
    case Plus:
        return writeOperation(text, '+');
    case Minus:
        return writeOperation(text, '-');
    case Times:
        return writeOperation(text, '*');
    case Over:
        return writeOperation(text, '/');
    }
    Q_UNREACHABLE();
}

void Formula::Node::writeOperation(std::string& text, char sign) const
{
    const auto enclosed = [&](const Node& node, bool needed) {
        if (needed)
            text += '(';
        node.write(text);
        if (needed)
            text += ')';
    };
    enclosed(operand(0), operand(0).binding() < binding());
    text += sign;
    enclosed(operand(1), operand(1).binding() <= binding());
}

/// A whole number, the usual constant of a formula, is written without the cost of finding its shortest form.
void Formula::Node::writeNumber(std::string& text, double number)
{
    constexpr double wholeWithoutNoise = 1e15;
    if (number != std::trunc(number) || std::abs(number) >= wholeWithoutNoise) {
        text += numberText(number).toStdString();
        return;
    }
    std::array<char, 24> digits{};
    text.append(digits.data(),
                std::to_chars(digits.data(), digits.data() + digits.size(), static_cast<long long>(number)).ptr);
}

void Formula::Node::writeAddress(std::string& text, int column, int row)
{
    constexpr int lettersInAlphabet = 26;
    const auto lettersStart = static_cast<std::ptrdiff_t>(text.size());
    for (; column > 0; column = (column - 1) / lettersInAlphabet)
        text += static_cast<char>('A' + (column - 1) % lettersInAlphabet);
    std::reverse(text.begin() + lettersStart, text.end());
    std::array<char, 16> digits{};
    text.append(digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), row).ptr);
}

CellValue Formula::Node::value(const CellReader& read) const
{
    switch (kind) {
    case Number:
    case Omitted:
        return number;
    case EmptyText:
        return QString();
    case Cells: {
        const CellValue held = read(block.top, block.left);
        return std::holds_alternative<std::monostate>(held) ? 0.0 : held;
    }
    case Sum:
        return total(read);
    case IfZero:
    case UnlessZero:
        return branch(read);
    default:
        return operation(read);
    }
}

CellValue Formula::Node::total(const CellReader& read) const
{
    long double total = 0;
    CellValue failure;
    const auto add = [&](const CellValue& value) {
        if (const auto* addend = std::get_if<double>(&value))
            total += *addend;
        else if (isFailure(value) && !isFailure(failure))
            failure = value;
    };
    for (const Formula& part : operands) {
        if (part.m_node->kind != Cells) {
            add(part.value(read));
            continue;
        }
        const CellBlock& cells = part.m_node->block;
        for (int row = cells.top; row <= cells.bottom; ++row) {
            for (int column = cells.left; column <= cells.right; ++column)
                add(read(row, column));
        }
    }
    return isFailure(failure) ? failure : static_cast<double>(total);
}

CellValue Formula::Node::branch(const CellReader& read) const
{
    const CellValue tested = operand(0).value(read);
    if (isFailure(tested))
        return tested;
    const bool isZero = tested == CellValue(0.0);
    if (kind == UnlessZero)
        return isZero ? NoResult::False : operand(1).value(read);
    return operand(isZero ? 1 : 2).value(read);
}

CellValue Formula::Node::operation(const CellReader& read) const
{
    const CellValue first = asOperand(operand(0).value(read));
    const CellValue second = asOperand(operand(1).value(read));
    if (isFailure(first) || isFailure(second))
        return isFailure(first) ? first : second;

    const double left = std::get<double>(first);
    const double right = std::get<double>(second);
    if (kind == Over)
        return right == 0 ? CellValue(NoResult::DivisionByZero) : left / right;
    return kind == Plus ? left + right : kind == Minus ? left - right : left * right;
}

Formula::Formula(Node node)
    : m_node(std::make_shared<const Node>(std::move(node)))
{
}

Formula::Formula(double number)
    : Formula(Node{.kind = Node::Number, .number = number})
{
}

Formula::Formula(Money amount)
    : Formula(amount.toDouble())
{
}

Formula Formula::cell(int row, int column)
{
    return Formula(Node{.kind = Node::Cells, .block = {row, column, row, column}});
}

Formula Formula::sum(int row1, int column1, int row2, int column2)
{
    return sum({Formula(Node{.kind = Node::Cells, .block = CellBlock::between(row1, column1, row2, column2)})});
}

Formula Formula::sum(std::vector<Formula> cells)
{
    return cells.empty() ? Formula(0) : Formula(Node{Node::Sum, std::move(cells)});
}

Formula Formula::ifZero(const Formula& tested, const Formula& whenZero, const Formula& otherwise)
{
    return Formula(Node{Node::IfZero, {tested, whenZero, otherwise}});
}

Formula Formula::unlessZero(const Formula& tested, const Formula& result)
{
    return Formula(Node{Node::UnlessZero, {tested, result}});
}

Formula Formula::omitted()
{
    return Formula(Node{Node::Omitted});
}

Formula Formula::emptyText()
{
    return Formula(Node{Node::EmptyText});
}

Formula operator+(const Formula& left, const Formula& right)
{
    return Formula(Formula::Node{Formula::Node::Plus, {left, right}});
}

Formula operator-(const Formula& left, const Formula& right)
{
    return Formula(Formula::Node{Formula::Node::Minus, {left, right}});
}

Formula operator*(const Formula& left, const Formula& right)
{
    return Formula(Formula::Node{Formula::Node::Times, {left, right}});
}

Formula operator/(const Formula& left, const Formula& right)
{
    return Formula(Formula::Node{Formula::Node::Over, {left, right}});
}

QString Formula::text() const
{
    std::string written;
    m_node->write(written);
    return QString::fromLatin1(written);
}

void Formula::appendText(std::string& text) const
{
    m_node->write(text);
}

CellValue Formula::value(const CellReader& read) const
{
    return m_node->value(read);
}

} // namespace vittaram
