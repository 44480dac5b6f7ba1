#include "app/client_picture.h"

#include <QImageReader>
#include <QPainter>

namespace vittaram {

void ClientPicture::setPicture(const QString& path)
{
    if (path == m_path || !QImageReader(path).canRead())
        return;
    m_path = path;
    m_scaledFor = {};
    update();
}

void ClientPicture::paintEvent(QPaintEvent*)
{
    if (m_path.isEmpty())
        return;
    if (const QSize pixels = size() * devicePixelRatio(); pixels != m_scaledFor) {
        QImageReader reader(m_path);
        reader.setScaledSize(reader.size().scaled(pixels, Qt::KeepAspectRatioByExpanding));
        m_scaled = QPixmap::fromImageReader(&reader);
        m_scaled.setDevicePixelRatio(devicePixelRatio());
        m_scaledFor = pixels;
    }
    const QSizeF excess = m_scaled.deviceIndependentSize() - QSizeF(size());
    QPainter(this).drawPixmap(QPointF(-excess.width() / 2, -excess.height()), m_scaled);
}

} // namespace vittaram
