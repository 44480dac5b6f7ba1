#pragma once

#include <QHeaderView>

#include <map>

namespace vittaram {

/// A grid heading of several tiers. Each column has its captions from the top down; neighbours that begin alike share
/// those captions, and a column's last caption reaches to the bottom.
class TieredHeader : public QHeaderView
{
public:
    TieredHeader(int tiers, QWidget* parent);

    void setCaptions(int column, const QStringList& captions);
    QStringList captions(int column) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_tiers;
    std::map<int, QStringList> m_captions;
};

} // namespace vittaram
