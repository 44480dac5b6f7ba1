#include "ui/screen.h"

#include "ui/leave_checks.h"

#include <QScopedValueRollback>
#include <QScreen>

namespace vittaram {

namespace {

/// What a frame may add to a window, which knows its own only once it is shown.
constexpr QSize likelyFrame(16, 40);

/// Where a window of this size lies clear of the rectangle and within the room: to its right, to its left, below or
/// above it, in that order of preference. None where no side has the room.
std::optional<QPoint> placeClearOf(const QRect& clear, QSize size, const QRect& room)
{
    constexpr int gap = 8;
    const auto within = [&room, size](QPoint place) {
        return QPoint(std::clamp(place.x(), room.left(), std::max(room.left(), room.right() + 1 - size.width())),
                      std::clamp(place.y(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height())));
    };
    const std::array sides{
        QPoint(clear.right() + 1 + gap, clear.top()), QPoint(clear.left() - gap - size.width(), clear.top()),
        QPoint(clear.left(), clear.bottom() + 1 + gap), QPoint(clear.left(), clear.top() - gap - size.height())};
    for (const QPoint side : sides) {
        const QRect placed(within(side), size);
        if (room.contains(placed) && !placed.intersects(clear))
            return placed.topLeft();
    }
    return std::nullopt;
}

} // namespace

Screen::Screen(const Host& host, const QString& name, const QString& caption)
    : QDialog(host.parent ? host.parent->window() : nullptr)
    , Interactive(host, this)
{
    setObjectName(name);
    setWindowTitle(caption);
}

void Screen::load()
{
    chainTabOrder(this);
    if (!guarded([this] { Form_Load(); }))
        m_closed = true;
}

void Screen::setVisible(bool visible)
{
    // Left to itself Qt gives a window at most two thirds of the display, which would squeeze the large screens.
    if (visible && !testAttribute(Qt::WA_Resized)) {
        ensurePolished();
        resize(sizeHint().boundedTo(screen()->availableSize() - likelyFrame).expandedTo(minimumSizeHint()));
    }
    if (visible && !isVisible() && m_beside && m_beside->isVisible()) {
        const QRect clear(m_beside->mapToGlobal(QPoint(0, 0)), m_beside->size());
        if (const auto place = placeClearOf(clear, size() + likelyFrame, m_beside->screen()->availableGeometry()))
            move(*place);
    }
    // The control that a screen opens in is entered as by Tab, which selects a box's proposal, so that what is typed
    // first replaces it.
    if (visible && !isVisible() && !focusWidget())
        focusNextChild();
    QDialog::setVisible(visible);
}

void Screen::runModal()
{
    if (!m_closed)
        desktop().showModal(*this);
}

void Screen::done(int result)
{
    if (m_closing)
        return;
    const QScopedValueRollback closing(m_closing, true);
    if (!m_closed)
        guarded([this] { m_closed = Form_Unload(); });
    if (m_closed)
        QDialog::done(result);
}

void Screen::setBody(const LayoutItem& body)
{
    setLayout(column(body));
}

void Screen::setDefaultButton(Button* button)
{
    m_defaultButton = button;
    button->setDefault(true);
}

void Screen::setCancelButton(Button* button)
{
    m_cancelButton = button;
    LeaveChecks::exempt(button);
}

Button* Screen::addCloseButton(const QString& name, const QString& caption)
{
    auto* button = add<Button>(name, caption);
    setCancelButton(button);
    onClick(button, [this] { close(); });
    return button;
}

void Screen::closeEvent(QCloseEvent* event)
{
    // QDialog passes this on only while it is on view, but a screen may close itself as it loads.
    reject();
    event->setAccepted(m_closed);
}

void Screen::keyPressEvent(QKeyEvent* event)
{
    // Unlike in a plain dialog, a stray Escape or Enter neither throws entries away nor presses the first button.
    if (event->matches(QKeySequence::Cancel)) {
        if (m_cancelButton)
            m_cancelButton->click();
        else if (m_closesOnEscape)
            close();
    } else if (isEnter(*event) && m_defaultButton && LeaveChecks::of(this, desktop()).settle())
        m_defaultButton->click();
}

Pane::Pane(const Host& host)
    : QWidget(host.parent)
    , Interactive(host, this)
{
}

void Pane::setBody(const LayoutItem& body)
{
    setLayout(column(body));
    layout()->setContentsMargins({});
}

} // namespace vittaram
