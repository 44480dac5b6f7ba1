#pragma once

#include "core/refusal.h"

#include <QPoint>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

class QAction;
class QDialog;
class QMenu;
class QWidget;

namespace vittaram {

class Workbook;

enum class Icon { None, Information, Question, Warning, Critical };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Yes, No, Cancel };

struct Message {
    QString text;
    QString title = applicationTitle;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    /// What Enter answers; the first button unless given.
    std::optional<Answer> defaultAnswer;
};

struct FileRequest {
    enum class Kind { Open, Save, Folder };

    Kind kind = Kind::Open;
    QString title;
    /// The folder to start in, or the file to propose.
    QString path;
    /// "Workareas (*.vrd)"
    QString filter;
    /// Added to a name that is typed without an ending: "vrd".
    QString defaultSuffix;
    bool confirmOverwrite = true;
};

/// What met a failure: an action the user asked for, whose failure is shown each time it comes, or an event, which may
/// fail again and again without the user's doing, as a paint does.
enum class FailedIn { Action, Event };

/// The one door from the screens to the outside. Tests put a scripted desktop in its place.
class Desktop
{
public:
    Desktop();
    virtual ~Desktop();

    Answer showMessage(QWidget* parent, const Message& message);
    int messagesShown() const { return m_messagesShown; }

    /// Shows a failure. One box is open at a time: a failure that comes while any box or pop-up menu is open, or a text
    /// or a path is asked for, is counted and, unless it is that box's own, shown once the box has closed, telling how
    /// often it came. A screen shown modally holds back no failure: the user works in it. An event's failure waits for
    /// the event to end, for its painter and its window may still be in the midst of their work; what fails the same
    /// until then is counted in the log. An event's failure that was shown is not shown again until it has stayed away
    /// for a quiet spell from when its box closed, whether or not another box is open: a paint that fails at once
    /// again, or two windows that fail in turn behind each other's boxes, bring each box once.
    void showFailure(QWidget* parent, const Message& failure, FailedIn in = FailedIn::Action);
    /// Whether the failure's box is open or the failure waits for one: showFailure only counts it then.
    bool holdsFailure(const QString& text) const;
    void setQuietSpell(std::chrono::milliseconds spell);

    /// Nothing when the user cancels.
    std::optional<QString> askText(QWidget* parent, const Message& prompt, const QString& proposal);
    /// Nothing when the user cancels.
    std::optional<QString> askPath(QWidget* parent, const FileRequest& request);
    /// Returns when the menu has closed and the chosen item has done its work. Tells that item, if any. The menu holds
    /// failures as a box does while it stands open, but not while the item works: that is after it has closed.
    QAction* showMenu(QMenu& menu, QPoint globalPosition);

    /// Returns when the screen has closed.
    virtual void showModal(QDialog& screen) = 0;
    /// Returns at once; the screen is deleted when it closes.
    virtual void showModeless(std::unique_ptr<QDialog> screen) = 0;
    /// Hands a report to the spreadsheet program. The name becomes the start of its file's name.
    virtual void showWorkbook(QWidget* parent, Workbook workbook, const QString& name) = 0;

    virtual void beep() = 0;
    /// Twelve upper-case hexadecimal digits; all 0 on a machine without a network adapter.
    virtual QString adapterAddress() = 0;
    /// Ends the run as soon as the running handler returns, without asking any screen.
    virtual void endProgram() = 0;

private:
    virtual Answer answer(QWidget* parent, const Message& message) = 0;
    virtual std::optional<QString> typed(QWidget* parent, const Message& prompt, const QString& proposal) = 0;
    virtual std::optional<QString> picked(QWidget* parent, const FileRequest& request) = 0;
    /// Shows the menu and returns when it has closed. As a pop-up menu does, it sends aboutToHide before it triggers
    /// the item chosen.
    virtual QAction* chosen(QMenu& menu, QPoint globalPosition) = 0;

    struct Failures;
    class Open;

    /// Asks while a box stands open, which keeps any failure for when it has closed.
    template <typename Ask>
    auto whileOpen(const Ask& ask) -> decltype(ask());

    bool standsOpen() const;
    void showInTurn(QWidget* parent, const Message& failure, int times = 1);
    void showKept();

    int m_messagesShown = 0;
    int m_boxesOpen = 0;
    std::unique_ptr<Failures> m_failures;
};

} // namespace vittaram
