#include "ui/desktop.h"

#include <QApplication>
#include <QDebug>
#include <QPointer>
#include <QScopeGuard>
#include <QWidget>

#include <vector>

namespace vittaram {

struct Desktop::Failures {
    struct Kept {
        Message message;
        QPointer<QWidget> parent;
        int times = 1;
    };

    /// The text of the failure whose box is open, and how often it came again while it was.
    std::optional<QString> open;
    int openAgain = 0;
    std::vector<Kept> kept;
};

Desktop::Desktop()
    : m_failures(std::make_unique<Failures>())
{
}

Desktop::~Desktop() = default;

bool Desktop::isShowingFailure() const
{
    return m_failures->open.has_value();
}

void Desktop::showFailure(QWidget* parent, const Message& failure, int times)
{
    Failures& failures = *m_failures;
    if (failures.open) {
        // The box that is open runs an event loop of its own, in which the window behind it may fail again.
        if (*failures.open == failure.text) {
            failures.openAgain += times;
            return;
        }
        const auto same = std::ranges::find(failures.kept, failure.text,
                                            [](const Failures::Kept& kept) { return kept.message.text; });
        if (same != failures.kept.end())
            same->times += times;
        else
            failures.kept.push_back({failure, parent, times});
        return;
    }

    Failures::Kept next{failure, parent, 1};
    for (;;) {
        Message shown = next.message;
        if (next.times > 1)
            shown.text += QString("\n\nThis failure came %1 times.").arg(next.times);
        failures.open = next.message.text;
        failures.openAgain = 0;
        {
            const QScopeGuard closed([&] { failures.open.reset(); });
            // Its window may have closed while it waited.
            showMessage(next.parent && next.parent->isVisible() ? next.parent.data() : QApplication::activeWindow(),
                        shown);
        }
        if (failures.openAgain > 0)
            qCritical().noquote() << QString("The failure came %1 times while its box was open: %2")
                                         .arg(failures.openAgain)
                                         .arg(next.message.text);
        if (failures.kept.empty())
            return;
        next = std::move(failures.kept.front());
        failures.kept.erase(failures.kept.begin());
    }
}

} // namespace vittaram
