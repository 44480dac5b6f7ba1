#pragma once

#include "core/refusal.h"

#include <QPoint>
#include <QString>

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

/// The one door from the screens to the outside. Tests put a scripted desktop in its place.
class Desktop
{
public:
    virtual ~Desktop() = default;

    Answer showMessage(QWidget* parent, const Message& message)
    {
        ++m_messagesShown;
        return answer(parent, message);
    }
    int messagesShown() const { return m_messagesShown; }

    /// Nothing when the user cancels.
    virtual std::optional<QString> askText(QWidget* parent, const Message& prompt, const QString& proposal) = 0;
    /// Nothing when the user cancels.
    virtual std::optional<QString> askPath(QWidget* parent, const FileRequest& request) = 0;

    /// Returns when the screen has closed.
    virtual void showModal(QDialog& screen) = 0;
    /// Returns at once; the screen is deleted when it closes.
    virtual void showModeless(std::unique_ptr<QDialog> screen) = 0;
    /// Returns when the menu has closed and the chosen item has done its work. Tells that item, if any.
    virtual QAction* showMenu(QMenu& menu, QPoint globalPosition) = 0;
    /// Hands a report to the spreadsheet program. The name becomes the start of its file's name.
    virtual void showWorkbook(QWidget* parent, Workbook workbook, const QString& name) = 0;

    virtual void beep() = 0;
    /// Twelve upper-case hexadecimal digits; all 0 on a machine without a network adapter.
    virtual QString adapterAddress() = 0;
    /// Ends the run as soon as the running handler returns, without asking any screen.
    virtual void endProgram() = 0;

private:
    virtual Answer answer(QWidget* parent, const Message& message) = 0;

    int m_messagesShown = 0;
};

} // namespace vittaram
