#pragma once

#include "ui/button.h"
#include "ui/interactive.h"
#include "ui/layout.h"

#include <QDialog>

namespace vittaram {

/// A window of the program. Its constructor gives it its shape and its handlers; Form_Load fills it.
/// Open one with showModal<frmAgencies>(...), and end it with close().
class Screen : public QDialog, public Interactive
{
public:
    /// Runs Form_Load. A screen whose load fails is closed: what it would show cannot be trusted.
    void load();
    /// Shows the loaded screen and returns when it has closed.
    void runModal();
    bool isClosed() const { return m_closed; }

    void setVisible(bool visible) override;
    void done(int result) override;

protected:
    Screen(const Host& host, const QString& name, const QString& caption);

    virtual void Form_Load() {}
    /// Runs whenever the screen is about to close, however that was asked for. False keeps it open.
    virtual bool Form_Unload() { return true; }

    void setBody(const LayoutItem& body);
    /// The button that Enter presses when no control has a use for the key.
    void setDefaultButton(Button* button);
    /// The button that Escape presses. It is reachable from a box whose check refuses.
    void setCancelButton(Button* button);
    /// Makes a cancel button that closes the screen.
    Button* addCloseButton(const QString& name, const QString& caption);
    /// Lets Escape close a screen that has no cancel button, as its window's close box does, so that it can be left
    /// from the keyboard on a desktop that draws no title bars. Only for a screen whose closing loses nothing typed.
    void closeOnEscape() { m_closesOnEscape = true; }
    /// Opens the screen beside the control rather than over its window's middle, where the display has room, for a
    /// screen whose work the control shows as it goes.
    void openBeside(const QWidget* control) { m_beside = control; }

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Button* m_defaultButton = nullptr;
    Button* m_cancelButton = nullptr;
    const QWidget* m_beside = nullptr;
    bool m_closesOnEscape = false;
    bool m_closing = false;
    bool m_closed = false;
};

/// A part of a large screen, with controls and handlers of its own. Make it with add<GroupPane>("name", ...).
class Pane : public QWidget, public Interactive
{
protected:
    explicit Pane(const Host& host);

    void setBody(const LayoutItem& body);
};

} // namespace vittaram
