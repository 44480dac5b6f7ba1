#include "support/scripted_desktop.h"

#include "support/driver.h"
#include "support/printers.h"

#include <QEventLoop>
#include <QMenu>
#include <QScopeGuard>
#include <QTimer>

namespace vittaram {

namespace {

void collectOffered(const QMenu& menu, QList<QAction*>& offered)
{
    for (QAction* action : menu.actions()) {
        if (action->isSeparator() || !action->isVisible() || !action->isEnabled())
            continue;
        offered += action;
        if (const QMenu* subMenu = QMenu::menuInAction(action))
            collectOffered(*subMenu, offered);
    }
}

} // namespace

ScriptedDesktop::ScriptedDesktop(const Database& database)
    : m_database(database)
{
}

ScriptedDesktop::~ScriptedDesktop()
{
    reportUnmet();
}

void ScriptedDesktop::expectMessage(const QString& text, Answer answer)
{
    m_steps.push_back({.request = "message " + text, .answer = answer});
}

void ScriptedDesktop::expectInput(const std::optional<QString>& text)
{
    m_steps.push_back({.request = "input…", .reply = text});
}

void ScriptedDesktop::expectPath(const std::optional<QString>& path)
{
    m_steps.push_back({.request = "file dialog…", .reply = path});
}

void ScriptedDesktop::expectMenu(const QString& item)
{
    m_steps.push_back({.request = "menu", .reply = item});
}

void ScriptedDesktop::expectScreen(const QString& name, std::function<void(Screen&)> script)
{
    m_steps.push_back({.request = "screen " + name, .script = std::move(script)});
}

const Message& ScriptedDesktop::lastMessage() const
{
    static const Message none;
    if (messages.empty()) {
        ADD_FAILURE() << "No box came";
        return none;
    }
    return messages.back();
}

Answer ScriptedDesktop::answer(QWidget*, const Message& message)
{
    messages.push_back(message);
    const Answer answer = next("message " + message.text).answer;
    standOpen();
    return answer;
}

std::optional<QString> ScriptedDesktop::typed(QWidget*, const Message& prompt, const QString&)
{
    messages.push_back(prompt);
    std::optional<QString> typed = next("input " + prompt.text).reply;
    standOpen();
    return typed;
}

std::optional<QString> ScriptedDesktop::picked(QWidget*, const FileRequest& request)
{
    fileRequests.push_back(request);
    std::optional<QString> picked = next("file dialog " + request.title).reply;
    standOpen();
    return picked;
}

void ScriptedDesktop::standOpen()
{
    if (boxLoop.count() == 0)
        return;
    mostBoxesOpen = std::max(mostBoxesOpen, ++m_boxesOpen);
    const QScopeGuard closed([this] { --m_boxesOpen; });
    QEventLoop loop;
    QTimer::singleShot(boxLoop, &loop, &QEventLoop::quit);
    loop.exec();
}

void ScriptedDesktop::showModal(QDialog& screen)
{
    const Step step = next("screen " + screen.objectName());
    std::deque<Step> later = std::exchange(m_steps, {});
    try {
        present(screen);
        if (step.script)
            step.script(dynamic_cast<Screen&>(screen));
    } catch (const std::exception& error) {
        ADD_FAILURE() << "On " << screen.objectName() << ": " << error.what();
    }
    m_steps.insert(m_steps.end(), later.begin(), later.end());
    screen.hide();
}

void ScriptedDesktop::showModeless(std::unique_ptr<QDialog> screen)
{
    showModal(*screen);
}

QAction* ScriptedDesktop::chosen(QMenu& menu, QPoint)
{
    Q_EMIT menu.aboutToShow();
    QList<QAction*> offered;
    collectOffered(menu, offered);
    menuOffered.clear();
    for (const QAction* action : std::as_const(offered))
        menuOffered += action->text();

    const QString wanted = next("menu").reply.value_or(QString());
    Q_EMIT menu.aboutToHide();
    if (wanted.isEmpty())
        return nullptr;
    for (QAction* action : std::as_const(offered)) {
        if (action->objectName() == wanted || action->text() == wanted) {
            action->trigger();
            return action;
        }
    }
    ADD_FAILURE() << "The menu offers " << menuOffered.join('|') << ", not " << wanted;
    return nullptr;
}

void ScriptedDesktop::showWorkbook(QWidget*, Workbook workbook, const QString&)
{
    workbooks.push_back(std::move(workbook));
}

ScriptedDesktop::Step ScriptedDesktop::next(const QString& request)
{
    EXPECT_FALSE(m_database.inTransaction()) << "A transaction is open over: " << request;

    const QString expected = m_steps.empty() ? "nothing" : m_steps.front().request;
    if (expected.endsWith(u'…') ? !request.startsWith(expected.chopped(1)) : request != expected) {
        ADD_FAILURE() << "Expected: " << expected << "\nBut came: " << request;
        return {};
    }
    Step step = std::move(m_steps.front());
    m_steps.pop_front();
    return step;
}

void ScriptedDesktop::reportUnmet() const
{
    for (const Step& step : m_steps)
        ADD_FAILURE() << "Expected, but never came: " << step.request;
}

} // namespace vittaram
