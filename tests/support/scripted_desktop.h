#pragma once

#include "sheet/workbook.h"
#include "ui/screen.h"

#include <chrono>
#include <deque>
#include <variant>

namespace vittaram {

/// A desktop that knows beforehand, and in order, what the program will ask of it. Anything else fails the test, and so
/// do an expectation that is left over and a transaction that stays open while the user is asked.
class ScriptedDesktop : public Desktop
{
public:
    explicit ScriptedDesktop(const Database& database);
    ~ScriptedDesktop() override;

    /// A box with exactly this text; a text that ends in "…" need only begin so.
    void expectMessage(const QString& text, Answer answer = Answer::Ok);
    /// An input box, and what is typed into it; nothing cancels.
    void expectInput(const std::optional<QString>& text);
    /// A file or folder dialog, and what is picked in it; nothing cancels.
    void expectPath(const std::optional<QString>& path);
    /// A pop-up menu, and the name or caption of the item that is chosen; empty dismisses it.
    void expectMenu(const QString& item);
    /// A screen of this name, and what the user does on it. What the script itself expects comes before anything that
    /// was expected after it. A screen that the script leaves open is dropped without being asked.
    void expectScreen(const QString& name, std::function<void(Screen&)> script = {});

    std::vector<Message> messages;
    /// The last box that came. When none came the test fails, and the box is a blank one.
    const Message& lastMessage() const;
    std::vector<FileRequest> fileRequests;
    /// The captions of the items that the last menu offered: shown and enabled.
    QStringList menuOffered;
    std::vector<Workbook> workbooks;
    int beeps = 0;
    bool ended = false;
    /// How long each box, and each input box or file dialog, runs an event loop of its own before it is answered, as a
    /// real modal box does: what was posted, painted or timed goes on behind it. None answers at once.
    std::chrono::milliseconds boxLoop{1};
    /// The most boxes, input boxes and file dialogs that stood open at once, one over the other.
    int mostBoxesOpen = 0;

    void showModal(QDialog& screen) override;
    void showModeless(std::unique_ptr<QDialog> screen) override;
    void showWorkbook(QWidget* parent, Workbook workbook, const QString& name) override;
    void beep() override { ++beeps; }
    QString adapterAddress() override { return "001A2B3C4D5E"; }
    void endProgram() override { ended = true; }

private:
    struct Step {
        /// What the program must ask for: "message Please Enter Code".
        QString request;
        Answer answer = Answer::Cancel;
        std::optional<QString> reply;
        std::function<void(Screen&)> script;
    };

    Answer answer(QWidget* parent, const Message& message) override;
    std::optional<QString> typed(QWidget* parent, const Message& prompt, const QString& proposal) override;
    std::optional<QString> picked(QWidget* parent, const FileRequest& request) override;
    QAction* chosen(QMenu& menu, QPoint globalPosition) override;
    Step next(const QString& request);
    /// Runs the event loop of a box that is open, for boxLoop.
    void standOpen();
    void reportUnmet() const;

    const Database& m_database;
    std::deque<Step> m_steps;
    int m_boxesOpen = 0;
};

} // namespace vittaram
