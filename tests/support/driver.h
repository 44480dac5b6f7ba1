#pragma once

#include "ui/grid.h"
#include "ui/pick_list.h"

#include <stdexcept>

// Works a window as a user would, through the names of its controls. Whatever a user could not do (a control that is
// missing, hidden or disabled; an entry that is not listed) throws std::logic_error.

namespace vittaram {

/// Call before the application is made: windows then open on a 1366 x 768 display that needs no screen.
void useVirtualDisplay();

/// Shows a window and gives it the keyboard.
void present(QWidget& window);

QObject& controlNamed(const QWidget& window, const QString& name);

/// A control or menu item, whatever its state: control<Grid>(screen, "grdGroup").
template <typename Control = QWidget>
Control& control(const QWidget& window, const QString& name)
{
    auto* found = dynamic_cast<Control*>(&controlNamed(window, name));
    if (!found)
        throw std::logic_error(qPrintable(name + " is a control of another kind"));
    return *found;
}

/// Clicks a control, or chooses a menu item.
void click(QWidget& window, const QString& name);
/// Clicks into a box and types over its text. The focus stays there.
void type(QWidget& window, const QString& name, const QString& text);
/// Types into whatever has the focus.
void typeKeys(QWidget& window, const QString& text);
void press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = {});
/// The ways in which a text comes into a box other than key by key.
enum class Entry { Paste, Drop, InputMethod };
constexpr Entry everyEntry[] = {Entry::Paste, Entry::Drop, Entry::InputMethod};
/// Brings a text into whatever has the focus, at its end where it is dropped.
void bringIn(QWidget& window, Entry entry, const QString& text);
/// From the first number of rupees whose ten-thousandths would overflow, with and without a fraction, to 20 digits.
inline const QString numbersTooLongToHold[] = {
    "922337203685478",   "922337203685478.5",     "9999999999999999",    "1000000000000000.0001",
    "92233720368547758", "922337203685477580.75", "9223372036854775807", "99999999999999999999.9999"};
/// Picks the entry with this shown text.
void pick(QWidget& window, const QString& name, const QString& entry);
void tick(QWidget& window, const QString& name, bool ticked = true);

/// Without a column the first shown one is meant.
void clickCell(QWidget& window, const QString& grid, int row, int column = -1);
/// Row -1 is the empty part of the grid.
void doubleClickCell(QWidget& window, const QString& grid, int row, int column = -1);
void clickHeading(QWidget& window, const QString& grid, int column);
/// On a grid, the current row, or its empty part when no row is current.
void rightClick(QWidget& window, const QString& name);
void rightClickCell(QWidget& window, const QString& grid, int row, int column = -1);
/// Asks for a control's menu with the menu key.
void pressMenuKey(QWidget& window, const QString& name);

/// What a box, list, label or button shows.
QString textOf(const QWidget& window, const QString& name);
QStringList entriesOf(const QWidget& window, const QString& list);
QStringList columnOf(const QWidget& window, const QString& grid, int column);
/// The shown cells of a row.
QStringList rowOf(const QWidget& window, const QString& grid, int row);
/// The name of the control that has the focus.
QString focusName(const QWidget& window);

/// Throws unless a user could choose the item: it and the menus above it are shown and enabled.
void requireReachable(const QAction& action);

} // namespace vittaram
