#include "support/driver.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

namespace vittaram {

namespace {

[[noreturn]] void fail(const QString& reason)
{
    throw std::logic_error(reason.toStdString());
}

/// Brings the control's window and tab to the front.
template <typename Control = QWidget>
Control& reach(QWidget& window, const QString& name)
{
    auto& target = control<Control>(window, name);
    present(*target.window());
    for (QWidget* page = &target; !page->isWindow(); page = page->parentWidget()) {
        const auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (tabs && tabs->currentWidget() != page) {
            const QPoint tab = tabs->tabBar()->tabRect(tabs->indexOf(page)).center();
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tab);
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (!target.isVisible() || !target.isEnabled())
        fail(name + " is hidden or disabled");
    return target;
}

QWidget* keyReceiver(QWidget& window)
{
    present(*window.window());
    QWidget* focused = window.window()->focusWidget();
    return focused ? focused : window.window();
}

QPoint cellCentre(Grid& grid, int row, int column)
{
    if (row < 0)
        return grid.viewport()->rect().bottomLeft() + QPoint(2, -2);
    if (column < 0) {
        for (column = 0; column < grid.columnCount() && grid.isColumnHidden(column);)
            ++column;
    }
    grid.scrollTo(grid.model()->index(row, column));
    if (grid.cellRect(row, column).isEmpty())
        fail(QString("%1 shows no cell %2, %3").arg(grid.objectName()).arg(row).arg(column));
    return grid.cellRect(row, column).center();
}

} // namespace

void useVirtualDisplay()
{
    static const QTemporaryDir folder;
    QFile display(folder.filePath("display.json"));
    if (!display.open(QIODevice::WriteOnly))
        fail("The virtual display cannot be described");
    display.write(R"({"screens": [{"name": "laptop", "width": 1366, "height": 768, "logicalDpi": 96}]})");
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + display.fileName().toUtf8());
    qputenv("XDG_RUNTIME_DIR", folder.path().toUtf8());

    // This display says for every window that it cannot pass on size hints, and Qt that Devanagari needs the second
    // font.
    static const QtMessageHandler usual =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& place, const QString& text) {
            if (!text.startsWith("This plugin does not support") && !text.contains("OpenType support missing"))
                usual(type, place, text);
        });
}

void present(QWidget& window)
{
    if (const auto* screen = dynamic_cast<Screen*>(&window); screen && screen->isClosed())
        fail(window.objectName() + " has closed");
    if (window.isVisible() && QApplication::activeWindow() == &window)
        return;
    window.show();
    window.activateWindow();
    if (!QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; }))
        fail(window.objectName() + " cannot be activated");
}

QObject& controlNamed(const QWidget& window, const QString& name)
{
    for (QObject* child : window.findChildren<QObject*>()) {
        const auto* widget = qobject_cast<QWidget*>(child);
        if (child->objectName().compare(name, Qt::CaseInsensitive) == 0
            && (!widget || qobject_cast<QMenu*>(child) || widget->window() == window.window()))
            return *child;
    }
    fail(window.objectName() + " has no control " + name);
}

void requireReachable(const QAction& action)
{
    if (!action.isVisible() || !action.isEnabled())
        fail(action.text() + " is hidden or disabled");
    for (const QObject* owner : action.associatedObjects()) {
        if (const auto* menu = qobject_cast<const QMenu*>(owner))
            requireReachable(*menu->menuAction());
    }
}

void click(QWidget& window, const QString& name)
{
    if (auto* action = qobject_cast<QAction*>(&controlNamed(window, name))) {
        requireReachable(*action);
        action->trigger();
        return;
    }
    QWidget& target = reach(window, name);
    const bool hasIndicator = qobject_cast<QCheckBox*>(&target) || qobject_cast<QRadioButton*>(&target);
    QTest::mouseClick(&target, Qt::LeftButton, {}, hasIndicator ? QPoint(6, target.height() / 2) : QPoint());
}

void type(QWidget& window, const QString& name, const QString& text)
{
    click(window, name);
    if (!control(window, name).hasFocus())
        fail(QString("%1 did not get the focus; %2 has it").arg(name, focusName(window)));
    press(window, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        press(window, Qt::Key_Delete);
    typeKeys(window, text);
}

void typeKeys(QWidget& window, const QString& text)
{
    for (const QChar character : text) {
        const auto key = character.unicode() < 128 ? Qt::Key(character.toUpper().unicode()) : Qt::Key_unknown;
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, character);
        QCoreApplication::sendEvent(keyReceiver(window), &event);
    }
}

void press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(keyReceiver(window), key, modifiers);
}

void bringIn(QWidget& window, Entry entry, const QString& text)
{
    QWidget& receiver = *keyReceiver(window);
    switch (entry) {
    case Entry::Paste:
        QGuiApplication::clipboard()->setText(text);
        press(window, Qt::Key_V, Qt::ControlModifier);
        break;
    case Entry::Drop: {
        QMimeData data;
        data.setText(text);
        const QPoint end(receiver.width() - 2, receiver.height() / 2);
        QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&receiver, &enter);
        QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&receiver, &drop);
        break;
    }
    case Entry::InputMethod: {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(&receiver, &commit);
        break;
    }
    }
}

void pick(QWidget& window, const QString& name, const QString& entry)
{
    auto& list = reach<QComboBox>(window, name);
    // A right click brings the focus and runs the check of the box that is left, without dropping the list down.
    QTest::mouseClick(&list, Qt::RightButton);
    if (!list.hasFocus())
        fail(QString("%1 did not get the focus; %2 has it").arg(name, focusName(window)));
    const int index = list.findText(entry);
    if (index < 0)
        fail(QString("%1 lists %2, not %3").arg(name, entriesOf(window, name).join('|'), entry));
    list.setCurrentIndex(index);
    Q_EMIT list.activated(index);
}

void tick(QWidget& window, const QString& name, bool ticked)
{
    if (control<QAbstractButton>(window, name).isChecked() != ticked)
        click(window, name);
}

void clickCell(QWidget& window, const QString& grid, int row, int column)
{
    auto& target = reach<Grid>(window, grid);
    QTest::mouseClick(target.viewport(), Qt::LeftButton, {}, cellCentre(target, row, column));
}

void doubleClickCell(QWidget& window, const QString& grid, int row, int column)
{
    auto& target = reach<Grid>(window, grid);
    const QPoint point = cellCentre(target, row, column);
    QTest::mouseClick(target.viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(target.viewport(), Qt::LeftButton, {}, point);
}

void clickHeading(QWidget& window, const QString& grid, int column)
{
    QHeaderView* header = reach<Grid>(window, grid).horizontalHeader();
    const QPoint point(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, point);
}

namespace {

void rightClickAt(QWidget& target, QPoint point)
{
    QTest::mouseClick(&target, Qt::RightButton, {}, point);
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, target.mapToGlobal(point));
    QCoreApplication::sendEvent(&target, &event);
}

} // namespace

void rightClick(QWidget& window, const QString& name)
{
    QWidget& target = reach(window, name);
    if (auto* grid = qobject_cast<Grid*>(&target))
        return rightClickAt(*grid->viewport(), cellCentre(*grid, grid->currentRow(), grid->currentColumn()));
    if (auto* area = qobject_cast<QAbstractScrollArea*>(&target))
        return rightClickAt(*area->viewport(), area->viewport()->rect().center());
    rightClickAt(target, target.rect().center());
}

void rightClickCell(QWidget& window, const QString& grid, int row, int column)
{
    auto& target = reach<Grid>(window, grid);
    rightClickAt(*target.viewport(), cellCentre(target, row, column));
}

void pressMenuKey(QWidget& window, const QString& name)
{
    QWidget& target = reach(window, name);
    const QPoint point = target.rect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, point, target.mapToGlobal(point));
    QCoreApplication::sendEvent(&target, &event);
}

QString textOf(const QWidget& window, const QString& name)
{
    const QObject& target = controlNamed(window, name);
    for (const char* property : {"text", "currentText", "plainText", "title"}) {
        if (const QVariant value = target.property(property); value.isValid())
            return value.toString();
    }
    fail(name + " shows no text");
}

QStringList entriesOf(const QWidget& window, const QString& list)
{
    const auto* combo = qobject_cast<QComboBox*>(&controlNamed(window, list));
    const QAbstractItemModel* model = combo ? combo->model() : control<QAbstractItemView>(window, list).model();
    QStringList entries;
    for (int row = 0; row < model->rowCount(); ++row)
        entries += model->index(row, 0).data().toString();
    return entries;
}

QStringList columnOf(const QWidget& window, const QString& grid, int column)
{
    const auto& target = control<Grid>(window, grid);
    QStringList cells;
    for (int row = 0; row < target.rowCount(); ++row)
        cells += target.cellText(row, column);
    return cells;
}

QStringList rowOf(const QWidget& window, const QString& grid, int row)
{
    const auto& target = control<Grid>(window, grid);
    QStringList cells;
    for (int column = 0; column < target.columnCount(); ++column) {
        if (!target.isColumnHidden(column))
            cells += target.cellText(row, column);
    }
    return cells;
}

QString focusName(const QWidget& window)
{
    const QWidget* focused = window.window()->focusWidget();
    return focused ? focused->objectName() : QString();
}

} // namespace vittaram
