#pragma once

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

#include <vector>

// With these a window's code has the window's shape:
//
//     setBody(column(heading("Agencies"),
//                    row(grow(grdAgencies), column(form({{"Code", txtCode}, {"Name", txtName}}), stretch)),
//                    buttons(cmdSave, cmdExit)));

namespace vittaram {

/// Anything that can stand in a layout: a control, another layout, a text (which becomes a label) or free space.
struct LayoutItem {
    LayoutItem() = default;
    LayoutItem(QWidget* control)
        : widget(control)
    {
    }
    LayoutItem(QLayout* inner)
        : layout(inner)
    {
    }
    LayoutItem(const QString& text);
    LayoutItem(const char* text);

    QWidget* widget = nullptr;
    QLayout* layout = nullptr;
    int growth = 0;
};

/// Free space that takes what is left; in a table, an empty cell.
inline const LayoutItem stretch;

/// Lets an item take this share of the room that is left in its row or column.
LayoutItem grow(LayoutItem item, int share = 1);

QBoxLayout* line(QBoxLayout::Direction direction, const std::vector<LayoutItem>& items);

template <typename... Items>
QBoxLayout* row(const Items&... items)
{
    return line(QBoxLayout::LeftToRight, {LayoutItem(items)...});
}

template <typename... Items>
QBoxLayout* column(const Items&... items)
{
    return line(QBoxLayout::TopToBottom, {LayoutItem(items)...});
}

/// A row of buttons at the right edge.
template <typename... Items>
QBoxLayout* buttons(const Items&... items)
{
    return row(stretch, items...);
}

struct FormRow {
    LayoutItem label;
    LayoutItem field;
};

/// Labels with their fields, so many pairs to a line, filled line by line.
QGridLayout* form(const std::vector<FormRow>& rows, int pairsPerLine = 1);

/// Items in lines and columns.
QGridLayout* table(const std::vector<std::vector<LayoutItem>>& lines);

/// A frame with a caption.
QGroupBox* box(const QString& caption, const LayoutItem& content, const QString& name = {});
/// An empty frame, in its place among the owner's controls: a large pane made inside it need not be moved and
/// styled again.
QGroupBox* addBox(QWidget* owner, const QString& caption, const QString& name = {});
void fillBox(QGroupBox* frame, const LayoutItem& content);

/// A plain widget around a layout, so that it can be hidden or disabled as a whole.
QWidget* panel(const LayoutItem& content, const QString& name = {});

void addTab(QTabWidget* tabs, const QString& caption, const LayoutItem& content);
/// An empty page, in its place: what is made inside it need not be moved and styled again.
QWidget* addTab(QTabWidget* tabs, const QString& caption);
void fillPage(QWidget* page, const LayoutItem& content);

/// The title line of a screen.
QLabel* heading(const QString& text, const QString& name = {});

/// A label with the red star of a field that must be filled.
QLabel* requiredLabel(const QString& text);
/// The caption of such a label, for one that is required only at times.
QString requiredCaption(const QString& text);
/// The same star beside the caption of a tab that holds such a field, which a user would not see otherwise.
void markRequiredTab(QTabWidget* tabs, int index);

/// The other controls stay where they are when these come and go.
void keepPlaceWhenHidden(std::initializer_list<QWidget*> controls);

/// Makes Tab run through a window in the order of its layouts.
void chainTabOrder(QWidget* window);

} // namespace vittaram
