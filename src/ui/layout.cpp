#include "ui/layout.h"

#include "ui/style.h"

#include <QScrollArea>
#include <QSplitter>
#include <QTabBar>

namespace vittaram {

namespace {

constexpr int gapBetweenPairs = 10;

const QString requiredStar = QStringLiteral(R"(<span style="color: red">*</span>)");

void place(QGridLayout* grid, const LayoutItem& item, int line, int position)
{
    if (item.widget)
        grid->addWidget(item.widget, line, position);
    else if (item.layout)
        grid->addLayout(item.layout, line, position);
    if (item.growth > 0)
        grid->setColumnStretch(position, item.growth);
}

void collectTabStops(QWidget* widget, QWidgetList& stops);

void collectTabStops(const QLayout* layout, QWidgetList& stops)
{
    for (int index = 0; layout && index < layout->count(); ++index) {
        QLayoutItem* item = layout->itemAt(index);
        if (item->widget())
            collectTabStops(item->widget(), stops);
        else
            collectTabStops(item->layout(), stops);
    }
}

void collectTabStops(QWidget* widget, QWidgetList& stops)
{
    if (const auto* tabs = qobject_cast<QTabWidget*>(widget)) {
        stops += tabs->tabBar();
        for (int index = 0; index < tabs->count(); ++index)
            collectTabStops(tabs->widget(index), stops);
    } else if (const auto* splitter = qobject_cast<QSplitter*>(widget)) {
        for (int index = 0; index < splitter->count(); ++index)
            collectTabStops(splitter->widget(index), stops);
    } else if (const auto* area = qobject_cast<QScrollArea*>(widget); area && area->widget()) {
        collectTabStops(area->widget(), stops);
    } else {
        if (widget->focusPolicy() & Qt::TabFocus)
            stops += widget;
        collectTabStops(widget->layout(), stops);
    }
}

QWidget* ownerOf(const QLayout* layout)
{
    for (int index = 0; layout && index < layout->count(); ++index) {
        QLayoutItem* item = layout->itemAt(index);
        if (QWidget* owner = item->widget() ? item->widget()->parentWidget() : ownerOf(item->layout()))
            return owner;
    }
    return nullptr;
}

/// Where the controls of a frame were made, which is where the frame itself will stand, as a rule. Made there, the
/// frame need not be moved and styled again with everything on it.
QWidget* ownerOf(const LayoutItem& content)
{
    return content.widget ? content.widget->parentWidget() : ownerOf(content.layout);
}

} // namespace

LayoutItem::LayoutItem(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    widget = label;
}

LayoutItem::LayoutItem(const char* text)
    : LayoutItem(QString::fromUtf8(text))
{
}

LayoutItem grow(LayoutItem item, int share)
{
    item.growth = share;
    return item;
}

QBoxLayout* line(QBoxLayout::Direction direction, const std::vector<LayoutItem>& items)
{
    auto* layout = new QBoxLayout(direction);
    for (const LayoutItem& item : items) {
        if (item.widget)
            layout->addWidget(item.widget, item.growth);
        else if (item.layout)
            layout->addLayout(item.layout, item.growth);
        else
            layout->addStretch(std::max(item.growth, 1));
    }
    return layout;
}

QGridLayout* form(const std::vector<FormRow>& rows, int pairsPerLine)
{
    constexpr int columnsPerPair = 3;
    auto* grid = new QGridLayout;
    int index = 0;
    for (const auto& [label, field] : rows) {
        const int line = index / pairsPerLine;
        const int position = index % pairsPerLine * columnsPerPair;
        place(grid, label, line, position);
        place(grid, field, line, position + 1);
        grid->setColumnStretch(position + 1, std::max(field.growth, 1));
        if (position > 0)
            grid->setColumnMinimumWidth(position - 1, gapBetweenPairs);
        // In a label with a buddy, "&" marks the access key.
        if (auto* text = qobject_cast<QLabel*>(label.widget); text && field.widget)
            text->setBuddy(field.widget);
        ++index;
    }
    return grid;
}

QGridLayout* table(const std::vector<std::vector<LayoutItem>>& lines)
{
    auto* grid = new QGridLayout;
    for (int line = 0; line < std::ssize(lines); ++line) {
        for (int position = 0; position < std::ssize(lines[line]); ++position)
            place(grid, lines[line][position], line, position);
    }
    return grid;
}

QGroupBox* box(const QString& caption, const LayoutItem& content, const QString& name)
{
    QGroupBox* frame = addBox(ownerOf(content), caption, name);
    fillBox(frame, content);
    return frame;
}

QGroupBox* addBox(QWidget* owner, const QString& caption, const QString& name)
{
    auto* frame = new QGroupBox(caption, owner);
    frame->setObjectName(name);
    frame->setProperty("captioned", !caption.isEmpty());
    return frame;
}

void fillBox(QGroupBox* frame, const LayoutItem& content)
{
    frame->setLayout(column(content));
    frame->layout()->setContentsMargins(8, 8, 8, 6);
}

QWidget* panel(const LayoutItem& content, const QString& name)
{
    auto* widget = new QWidget(ownerOf(content));
    widget->setObjectName(name);
    widget->setLayout(column(content));
    widget->layout()->setContentsMargins({});
    return widget;
}

QWidget* addTab(QTabWidget* tabs, const QString& caption)
{
    auto* page = new QWidget;
    tabs->addTab(page, caption);
    return page;
}

void fillPage(QWidget* page, const LayoutItem& content)
{
    page->setLayout(column(content));
    page->layout()->setContentsMargins(8, 8, 8, 8);
}

void addTab(QTabWidget* tabs, const QString& caption, const LayoutItem& content)
{
    // In its place before it is filled: each move of a filled page would style everything on it afresh.
    fillPage(addTab(tabs, caption), content);
}

QLabel* heading(const QString& text, const QString& name)
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setLook(label, Look::Heading);
    return label;
}

QLabel* requiredLabel(const QString& text)
{
    return new QLabel(requiredCaption(text));
}

QString requiredCaption(const QString& text)
{
    return text.toHtmlEscaped() + ' ' + requiredStar;
}

void markRequiredTab(QTabWidget* tabs, int index)
{
    auto* star = new QLabel(requiredStar);
    star->setToolTip("Holds a field that must be filled");
    tabs->tabBar()->setTabButton(index, QTabBar::RightSide, star);
}

void keepPlaceWhenHidden(std::initializer_list<QWidget*> controls)
{
    for (QWidget* control : controls) {
        QSizePolicy policy = control->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        control->setSizePolicy(policy);
    }
}

void chainTabOrder(QWidget* window)
{
    QWidgetList stops;
    collectTabStops(window->layout(), stops);
    if (stops.isEmpty())
        return;
    // The chain is a ring. Starting it at the window decides which control has the focus when the window opens.
    const Qt::FocusPolicy policy = window->focusPolicy();
    window->setFocusPolicy(Qt::TabFocus);
    QWidget* previous = window;
    for (QWidget* stop : std::as_const(stops))
        QWidget::setTabOrder(std::exchange(previous, stop), stop);
    window->setFocusPolicy(policy);
}

} // namespace vittaram
