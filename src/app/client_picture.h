#pragma once

#include <QPixmap>
#include <QWidget>

namespace vittaram {

/// The background of the main window. The picture keeps its proportions and fills the room.
class ClientPicture : public QWidget
{
public:
    using QWidget::QWidget;

    /// A file that is missing or no picture leaves the background as it is.
    void setPicture(const QString& path);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_path;
    QPixmap m_scaled;
    QSize m_scaledFor;
};

} // namespace vittaram
