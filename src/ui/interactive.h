#pragma once

#include "context/context.h"
#include "core/refusal.h"
#include "ui/desktop.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>

#include <functional>

namespace vittaram {

/// What a window or pane is given by whoever makes it.
struct Host {
    Context& context;
    Desktop& desktop;
    QWidget* parent = nullptr;
};

/// One of the conditions that are tested in order before an action.
struct Check {
    QWidget* control;
    bool holds;
    QString message;
};

/// What screens, their panes and the main window have in common: they make named controls, run handlers inside one
/// guard, talk to the user and open further screens.
///
/// A handler is a member function of the window or a lambda. It takes the signal's arguments, or none.
class Interactive
{
public:
    virtual ~Interactive() = default;

    /// The nearest screen or pane around a control.
    static Interactive& of(const QWidget* control);

    Context& context() const { return m_context; }
    Desktop& desktop() const { return m_desktop; }
    Host host() const { return {m_context, m_desktop, m_widget}; }

    /// Runs an action. A failure is shown to the user, as showFailure shows it, and goes no further. Tells whether the
    /// action came to its end.
    bool guarded(const std::function<void()>& action) const;

    // Talking to the user

    Answer showMessage(const Message& message) const;
    /// A failure's box, of which one is open at a time (Desktop::showFailure).
    void showFailure(const Message& failure) const;
    /// A box without an icon.
    void say(const QString& text, const QString& title = applicationTitle) const;
    void inform(const QString& text, const QString& title = "Message") const;
    /// Whether the user answers Yes.
    bool confirm(const QString& question, const QString& title, Icon icon = Icon::Question) const;

    /// The first check that fails shows its message and gives its control the focus.
    bool passes(std::initializer_list<Check> checks, const QString& title = "Message",
                Icon icon = Icon::Information) const;
    /// The same for one check, whose control stays light yellow until it passes.
    bool passesMarking(const Check& check, const QString& title = "Message", Icon icon = Icon::Information) const;
    /// The same for what a rule has answered.
    bool passes(const std::optional<Refusal>& refusal, Icon icon = Icon::Information) const;

    void showWorkbook(Workbook workbook, const QString& name) const;

    // Further screens

    /// Makes a screen and runs its Form_Load, without showing it.
    template <typename NewScreen, typename... Arguments>
    std::unique_ptr<NewScreen> loadScreen(Arguments&&... arguments) const
    {
        auto screen = std::make_unique<NewScreen>(host(), std::forward<Arguments>(arguments)...);
        screen->load();
        return screen;
    }

    /// Returns when the screen has closed, and hands it over so that its outcome can be read.
    template <typename NewScreen, typename... Arguments>
    std::unique_ptr<NewScreen> showModal(Arguments&&... arguments) const
    {
        auto screen = loadScreen<NewScreen>(std::forward<Arguments>(arguments)...);
        screen->runModal();
        return screen;
    }

    template <typename NewScreen, typename... Arguments>
    void showModeless(Arguments&&... arguments) const
    {
        auto screen = loadScreen<NewScreen>(std::forward<Arguments>(arguments)...);
        if (!screen->isClosed())
            m_desktop.showModeless(std::move(screen));
    }

    // Controls

    /// Makes a named control or pane. It must be placed in a layout, or be hidden.
    template <typename Control, typename... Arguments>
    Control* add(const QString& name, Arguments&&... arguments)
    {
        return addInside<Control>(m_widget, name, std::forward<Arguments>(arguments)...);
    }

    /// The same inside a widget that is already in its place: a large pane made there is not moved and styled again.
    template <typename Control, typename... Arguments>
    Control* addInside(QWidget* parent, const QString& name, Arguments&&... arguments)
    {
        Control* control = nullptr;
        if constexpr (std::constructible_from<Control, Host, Arguments...>)
            control = new Control(Host{m_context, m_desktop, parent}, std::forward<Arguments>(arguments)...);
        else
            control = new Control(std::forward<Arguments>(arguments)..., parent);
        control->setObjectName(name);
        return control;
    }

    /// The control of that name anywhere in this window, whatever the case of its letters; null when there is none.
    QWidget* findControl(const QString& name) const;

    /// Marks a control that changes the books. For a view-only user it is disabled, and cannot be enabled again.
    void markWriting(std::initializer_list<QWidget*> controls) const;
    void markWriting(QAction* action) const;

    // Handlers

    template <typename Sender, typename Signaller, typename... Arguments, typename Handler>
    void on(Sender* sender, void (Signaller::*signal)(Arguments...), Handler handler)
    {
        QObject::connect(sender, signal, m_lifetime.get(),
                         [this, handler](Arguments... arguments) { guarded([&] { call(handler, arguments...); }); });
    }

    /// The user presses a button or chooses a menu item.
    template <typename Control, typename Handler>
    void onClick(Control* control, Handler handler)
    {
        if constexpr (std::derived_from<Control, QAction>)
            on(control, &QAction::triggered, withoutArguments(handler));
        else
            on(control, &Control::clicked, withoutArguments(handler));
    }

    /// A control gets another value, from the user or from code.
    template <typename Control, typename Handler>
    void onChange(Control* control, Handler handler)
    {
        if constexpr (requires { &Control::changed; })
            on(control, &Control::changed, withoutArguments(handler));
        else if constexpr (std::derived_from<Control, QAbstractButton>)
            on(control, &QAbstractButton::toggled, withoutArguments(handler));
        else if constexpr (std::derived_from<Control, QSpinBox>)
            on(control, &QSpinBox::valueChanged, withoutArguments(handler));
        else
            on(control, &Control::textChanged, withoutArguments(handler));
    }

    /// The user is about to leave a control, by key, mouse or access key. A handler that returns false keeps the focus
    /// there; one that returns nothing lets it go. The handlers of one control run in the order they were given.
    template <typename Handler>
    void onLeave(QWidget* control, Handler handler)
    {
        addLeaveCheck(control, [this, handler] { return verdictOf(handler, true, false); });
    }

    template <typename Handler>
    void onFocus(QWidget* control, Handler handler)
    {
        watch(control, QEvent::FocusIn, [this, handler](QEvent& event) {
            if (!isReturningFocus(event))
                guarded([&] { call(handler); });
            return false;
        });
    }

    /// Sees a key before the control does. The handler takes the QKeyEvent and returns true to swallow it.
    template <typename Handler>
    void onKey(QWidget* control, Handler handler)
    {
        watch(control, QEvent::KeyPress, [this, handler](QEvent& event) {
            return verdictOf(handler, false, true, static_cast<const QKeyEvent&>(event));
        });
    }

    /// A key that works anywhere in the window.
    template <typename Handler>
    void onShortcut(const QKeySequence& keys, Handler handler)
    {
        auto* action = new QAction(m_widget);
        action->setShortcut(keys);
        m_widget->addAction(action);
        onClick(action, handler);
    }

protected:
    Interactive(const Host& host, QWidget* widget);

private:
    template <typename Member, typename Owner>
    static Owner* ownerOf(Member Owner::*);

    template <typename Handler, typename... Arguments>
    auto call(const Handler& handler, const Arguments&... arguments)
    {
        if constexpr (std::is_member_function_pointer_v<Handler>) {
            auto* owner = static_cast<decltype(ownerOf(handler))>(this);
            if constexpr (std::invocable<Handler, decltype(owner), Arguments...>)
                return (owner->*handler)(arguments...);
            else
                return (owner->*handler)();
        } else if constexpr (std::invocable<Handler, Arguments...>) {
            return handler(arguments...);
        } else {
            return handler();
        }
    }

    template <typename Handler>
    auto withoutArguments(Handler handler)
    {
        return [this, handler] { call(handler); };
    }

    template <typename Handler, typename... Arguments>
    bool verdictOf(const Handler& handler, bool whenSilent, bool whenFailed, const Arguments&... arguments)
    {
        bool verdict = whenSilent;
        const bool finished = guarded([&] {
            if constexpr (std::is_void_v<decltype(call(handler, arguments...))>)
                call(handler, arguments...);
            else
                verdict = call(handler, arguments...);
        });
        return finished ? verdict : whenFailed;
    }

    /// The window that a box stands over.
    QWidget* boxParent() const;
    void addLeaveCheck(QWidget* control, std::function<bool()> check);
    void watch(QObject* target, QEvent::Type type, std::function<bool(QEvent&)> filter) const;
    static bool isReturningFocus(const QEvent& event);

    Context& m_context;
    Desktop& m_desktop;
    QWidget* const m_widget;
    /// Handlers hang on this. It goes before the widget's children do, whose last signals must not reach them.
    const std::unique_ptr<QObject> m_lifetime = std::make_unique<QObject>();
};

/// How a failed action is shown.
Message failureMessage(const std::exception& error);

/// Gives a control the focus and brings its tab to the front. Harmless for one that is null, hidden or disabled.
void focusOn(QWidget* control);

/// The control's own flag, whether or not its tab or window is on view.
inline bool isShown(const QWidget* control)
{
    return !control->isHidden() || !control->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

void showAll(std::initializer_list<QWidget*> controls, bool shown);
void enableAll(std::initializer_list<QWidget*> controls, bool enabled);

} // namespace vittaram
