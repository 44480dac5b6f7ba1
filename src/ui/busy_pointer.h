#pragma once

#include <QCursor>
#include <QGuiApplication>

namespace vittaram {

/// Gives the mouse pointer a shape for as long as it lives.
class PointerShape
{
public:
    explicit PointerShape(Qt::CursorShape shape, bool wanted = true)
        : m_wanted(wanted)
    {
        if (m_wanted)
            QGuiApplication::setOverrideCursor(shape);
    }
    ~PointerShape()
    {
        if (m_wanted)
            QGuiApplication::restoreOverrideCursor();
    }
    Q_DISABLE_COPY_MOVE(PointerShape)

private:
    const bool m_wanted;
};

/// Shows that long work is going on.
class BusyPointer : public PointerShape
{
public:
    BusyPointer()
        : PointerShape(Qt::WaitCursor)
    {
    }
};

} // namespace vittaram
