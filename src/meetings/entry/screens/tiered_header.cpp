#include "meetings/entry/screens/tiered_header.h"

#include <QPainter>

namespace vittaram {

namespace {

const QColor background(0xe3e5f2);
const QColor rule(0xb4b8ca);
const QColor ink(0x2b2d5c);

} // namespace

TieredHeader::TieredHeader(int tiers, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
    , m_tiers(tiers)
{
    setMinimumSectionSize(0);
    setSectionResizeMode(Fixed);
    // A caption that spans columns moves with every one of them.
    connect(this, &QHeaderView::sectionResized, viewport(), qOverload<>(&QWidget::update));
}

void TieredHeader::setCaptions(int column, const QStringList& captions)
{
    m_captions[column] = captions;
    viewport()->update();
}

QStringList TieredHeader::captions(int column) const
{
    return m_captions.contains(column) ? m_captions.at(column) : QStringList();
}

QSize TieredHeader::sizeHint() const
{
    return {length(), m_tiers * fontMetrics().height() + 1};
}

void TieredHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), background);

    for (int tier = 0; tier < m_tiers; ++tier) {
        for (auto first = m_captions.begin(); first != m_captions.end();) {
            const QStringList& captions = first->second;
            const auto next = std::find_if(std::next(first), m_captions.end(), [&](const auto& column) {
                return column.second.mid(0, tier + 1) != captions.mid(0, tier + 1);
            });
            if (tier < captions.size()) {
                const int last = std::prev(next)->first;
                const int lowerTier = tier + 1 == captions.size() ? m_tiers : tier + 1;
                const QRect cell(
                    QPoint(sectionViewportPosition(first->first), height() * tier / m_tiers),
                    QPoint(sectionViewportPosition(last) + sectionSize(last) - 1, height() * lowerTier / m_tiers - 1));
                painter.setPen(rule);
                painter.drawLine(cell.topRight(), cell.bottomRight());
                painter.drawLine(cell.bottomLeft(), cell.bottomRight());
                painter.setPen(ink);
                painter.drawText(cell, Qt::AlignCenter | Qt::TextWordWrap, captions[tier]);
            }
            first = next;
        }
    }
}

} // namespace vittaram
