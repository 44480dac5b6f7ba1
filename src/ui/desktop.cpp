#include "ui/desktop.h"

#include <QApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QHash>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QWidget>

#include <vector>

namespace vittaram {

struct Desktop::Failures {
    struct Kept {
        Message message;
        QPointer<QWidget> parent;
        FailedIn in = FailedIn::Action;
        int times = 1;
        /// Whether it came, once at least, while a box stood open: its own box then tells how often it came.
        bool heldBack = false;

        int timesTold() const { return heldBack ? times : 1; }
    };

    Failures() { clock.start(); }

    /// Whether an event's failure came again too soon after its box closed; if so, its spell starts anew.
    bool isQuiet(const QString& text)
    {
        const auto lastCame = this->lastCame.find(text);
        if (lastCame == this->lastCame.end() || clock.elapsed() - *lastCame >= quietSpell.count())
            return false;
        *lastCame = clock.elapsed();
        return true;
    }

    /// The first failure kept that is to be shown now.
    std::optional<Kept> takeNext()
    {
        while (!kept.empty()) {
            Kept next = std::move(kept.front());
            kept.erase(kept.begin());
            if (next.in == FailedIn::Event && next.times > 1)
                qCritical().noquote()
                    << QString("The failure came %1 times: %2").arg(next.times).arg(next.message.text);
            if (next.in == FailedIn::Action || !isQuiet(next.message.text))
                return next;
        }
        return std::nullopt;
    }

    std::vector<Kept>::iterator find(const QString& text)
    {
        return std::ranges::find(kept, text, [](const Kept& kept) { return kept.message.text; });
    }

    /// The text of the failure whose box is open, and how often it came again while it was.
    std::optional<QString> open;
    int openAgain = 0;
    /// What waits for the box that is open to close, or for the event that failed to end, in the order it came.
    std::vector<Kept> kept;
    QElapsedTimer clock;
    std::chrono::milliseconds quietSpell{2000};
    /// When the box of each failure shown closed, or the failure came again too soon to be shown, on the clock.
    QHash<QString, qint64> lastCame;
    /// What is waiting goes with the desktop.
    QObject waiting;

    /// Once the event that is handled has ended.
    void showSoon(Desktop& desktop)
    {
        QMetaObject::invokeMethod(
            &waiting, [&desktop] { desktop.showKept(); }, Qt::QueuedConnection);
    }
};

Desktop::Desktop()
    : m_failures(std::make_unique<Failures>())
{
}

Desktop::~Desktop() = default;

/// A box, a prompt or a menu that stands open, from its making until it closes.
class Desktop::Open
{
public:
    explicit Open(Desktop& desktop)
        : m_desktop(desktop)
    {
        ++m_desktop.m_boxesOpen;
    }
    ~Open() { close(); }
    Open(const Open&) = delete;
    Open& operator=(const Open&) = delete;

    void close()
    {
        if (std::exchange(m_closed, true))
            return;
        --m_desktop.m_boxesOpen;
        // A failure that came while it was open is shown once the one that asked for it has had its answer.
        Failures& failures = *m_desktop.m_failures;
        if (!m_desktop.standsOpen() && !failures.kept.empty())
            failures.showSoon(m_desktop);
    }

private:
    Desktop& m_desktop;
    bool m_closed = false;
};

template <typename Ask>
auto Desktop::whileOpen(const Ask& ask) -> decltype(ask())
{
    const Open open(*this);
    return ask();
}

Answer Desktop::showMessage(QWidget* parent, const Message& message)
{
    ++m_messagesShown;
    return whileOpen([&] { return answer(parent, message); });
}

std::optional<QString> Desktop::askText(QWidget* parent, const Message& prompt, const QString& proposal)
{
    return whileOpen([&] { return typed(parent, prompt, proposal); });
}

std::optional<QString> Desktop::askPath(QWidget* parent, const FileRequest& request)
{
    return whileOpen([&] { return picked(parent, request); });
}

QAction* Desktop::showMenu(QMenu& menu, QPoint globalPosition)
{
    // The item chosen works, and may open a screen, once the menu has hidden but before the menu returns.
    Open open(*this);
    const QMetaObject::Connection hidden = QObject::connect(&menu, &QMenu::aboutToHide, [&open] { open.close(); });
    const QScopeGuard gone([&hidden] { QObject::disconnect(hidden); });
    return chosen(menu, globalPosition);
}

bool Desktop::standsOpen() const
{
    return m_failures->open || m_boxesOpen > 0;
}

bool Desktop::holdsFailure(const QString& text) const
{
    return m_failures->open == text || m_failures->find(text) != m_failures->kept.end();
}

void Desktop::setQuietSpell(std::chrono::milliseconds spell)
{
    m_failures->quietSpell = spell;
}

void Desktop::showFailure(QWidget* parent, const Message& failure, FailedIn in)
{
    Failures& failures = *m_failures;
    // The box that is open runs an event loop of its own, in which the window behind it may fail again.
    if (failures.open == failure.text) {
        ++failures.openAgain;
        return;
    }
    if (in == FailedIn::Event && failures.isQuiet(failure.text))
        return;
    const bool heldBack = standsOpen();
    if (!heldBack && in == FailedIn::Action) {
        showInTurn(parent, failure);
        return;
    }
    const auto same = failures.find(failure.text);
    if (same != failures.kept.end()) {
        ++same->times;
        same->heldBack = same->heldBack || heldBack;
        if (in == FailedIn::Action)
            same->in = in;
        return;
    }
    failures.kept.push_back({failure, parent, in, 1, heldBack});
    if (!heldBack)
        failures.showSoon(*this);
}

void Desktop::showKept()
{
    if (standsOpen())
        return;
    if (std::optional<Failures::Kept> next = m_failures->takeNext())
        showInTurn(next->parent, next->message, next->timesTold());
}

void Desktop::showInTurn(QWidget* parent, const Message& failure, int times)
{
    Failures& failures = *m_failures;
    Failures::Kept next{failure, parent, FailedIn::Action, times, true};
    for (;;) {
        Message shown = next.message;
        if (next.timesTold() > 1)
            shown.text += QString("\n\nThis failure came %1 times.").arg(next.timesTold());
        failures.open = next.message.text;
        failures.openAgain = 0;
        {
            const QScopeGuard closed([&] {
                failures.open.reset();
                failures.lastCame[next.message.text] = failures.clock.elapsed();
            });
            // Its window may have closed while it waited.
            showMessage(next.parent && next.parent->isVisible() ? next.parent.data() : QApplication::activeWindow(),
                        shown);
        }
        if (failures.openAgain > 0)
            qCritical().noquote() << QString("The failure came %1 times while its box was open: %2")
                                         .arg(failures.openAgain)
                                         .arg(next.message.text);
        std::optional<Failures::Kept> following = failures.takeNext();
        if (!following)
            return;
        next = std::move(*following);
    }
}

} // namespace vittaram
