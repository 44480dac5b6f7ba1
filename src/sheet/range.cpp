#include "sheet/range.h"

#include "sheet/sheet.h"

namespace vittaram {

Range::Range(Sheet& sheet, CellBlock block, Extent extent)
    : m_sheet(sheet)
    , m_block(block)
    , m_extent(extent)
{
}

Range& Range::restyle(const std::function<void(CellStyle&)>& change)
{
    switch (m_extent) {
    case Extent::Cells:
        m_sheet.restyleCells(m_block, change);
        break;
    case Extent::Rows:
        m_sheet.restyleRows({m_block.top, m_block.bottom}, change);
        break;
    case Extent::Columns:
        m_sheet.restyleColumns({m_block.left, m_block.right}, change);
        break;
    }
    return *this;
}

Range& Range::set(CellContent content)
{
    m_sheet.set(m_block.top, m_block.left, std::move(content));
    return *this;
}

Range& Range::merge()
{
    Q_ASSERT(m_extent == Extent::Cells);
    m_sheet.merge(m_block);
    return *this;
}

Range& Range::bold(bool on)
{
    return restyle([on](CellStyle& style) { style.bold = on; });
}

Range& Range::fontSize(int points)
{
    return restyle([points](CellStyle& style) { style.fontSize = static_cast<quint8>(points); });
}

Range& Range::fontColour(Rgb colour)
{
    return restyle([colour](CellStyle& style) { style.fontColour = colour; });
}

Range& Range::fill(Rgb colour)
{
    return restyle([colour](CellStyle& style) { style.fill = colour; });
}

Range& Range::format(NumberFormat format)
{
    return restyle([format](CellStyle& style) { style.format = format; });
}

Range& Range::align(CellAlignment alignment)
{
    return restyle([alignment](CellStyle& style) { style.alignment = alignment; });
}

Range& Range::top()
{
    return restyle([](CellStyle& style) { style.atTop = true; });
}

Range& Range::wrap()
{
    return restyle([](CellStyle& style) { style.wraps = true; });
}

Range& Range::grid()
{
    return restyle([](CellStyle& style) { style.edges = CellStyle::AllEdges; });
}

Range& Range::outline()
{
    Q_ASSERT(m_extent == Extent::Cells);
    const auto draw = [this](CellBlock side, CellStyle::Edge edge) {
        m_sheet.restyleCells(side, [edge](CellStyle& style) { style.edges |= edge; });
    };
    const auto [top, left, bottom, right] = m_block;
    restyle([](CellStyle& style) { style.edges = 0; });
    draw({top, left, top, right}, CellStyle::TopEdge);
    draw({bottom, left, bottom, right}, CellStyle::BottomEdge);
    draw({top, left, bottom, left}, CellStyle::LeftEdge);
    draw({top, right, bottom, right}, CellStyle::RightEdge);
    return *this;
}

Range& Range::width(double characters)
{
    for (int column = m_block.left; column <= m_block.right; ++column)
        m_sheet.m_columnSizes[column] = {.width = characters};
    return *this;
}

Range& Range::autoFit()
{
    for (int column = m_block.left; column <= m_block.right; ++column)
        m_sheet.m_columnSizes[column].fitted = true;
    return *this;
}

Range& Range::height(double points)
{
    for (int row = m_block.top; row <= m_block.bottom; ++row)
        m_sheet.reachRow(row).height = points;
    return *this;
}

} // namespace vittaram
