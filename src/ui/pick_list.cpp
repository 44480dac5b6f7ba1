#include "ui/pick_list.h"

#include <QAbstractItemView>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QWheelEvent>
#include <QtMath>

namespace vittaram {

PickList::PickList(QWidget* parent)
    : QComboBox(parent)
{
    // The width must not depend on what happens to be listed: sizeHint() makes room for so many characters. The
    // combo box's own policy for that would make the drop-down at once.
    setMinimumContentsLength(8);
    setMaxVisibleItems(16);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QComboBox::currentIndexChanged, this, &PickList::changed);
    connect(this, &QComboBox::activated, this, &PickList::picked);
}

void PickList::fill(const Choices& choices)
{
    const QSignalBlocker silence(this);
    clear();
    for (const Choice& choice : choices)
        addItem(choice.name, choice.code);
    setCurrentIndex(-1);
}

Choices PickList::choices() const
{
    Choices entries;
    for (int index = 0; index < count(); ++index)
        entries.push_back({itemData(index).toString(), itemText(index)});
    return entries;
}

void PickList::setCode(const QString& code)
{
    setCurrentIndex(findData(code));
}

void PickList::setText(const QString& name)
{
    setCurrentIndex(findText(name, Qt::MatchFixedString));
}

void PickList::setOrAdd(const Choice& choice)
{
    if (findData(choice.code) < 0) {
        const QSignalBlocker silence(this);
        const int chosen = currentIndex();
        addItem(choice.name, choice.code);
        setCurrentIndex(chosen);
    }
    setCode(choice.code);
}

void PickList::step(int direction)
{
    if (count() == 0)
        return;
    // With nothing chosen the list counts as standing on its first entry, and "<" stays there.
    setCurrentIndex(hasChoice() ? (currentIndex() + direction + count()) % count() : std::max(direction, 0) % count());
    Q_EMIT picked();
}

void PickList::setMinimumContentsLength(int characters)
{
    QComboBox::setMinimumContentsLength(characters);
    m_sizeHint = QSize();
    updateGeometry();
}

QSize PickList::sizeHint() const
{
    // As the combo box measures itself when it is to fit the least number of characters and an icon.
    if (!m_sizeHint.isValid()) {
        const QFontMetrics metrics = fontMetrics();
        const QSize icon = iconSize();
        const int characters = minimumContentsLength();
        // Without characters the width stays unset, which takes a pixel off what the style adds.
        QSize hint(characters > 0 ? characters * metrics.horizontalAdvance(u'X') + icon.width() + 4 : -1,
                   std::max(qCeil(QFontMetricsF(metrics).height()), 14) + 2);
        hint.setHeight(std::max(hint.height(), icon.height() + 2));
        QStyleOptionComboBox option;
        initStyleOption(&option);
        m_sizeHint = style()->sizeFromContents(QStyle::CT_ComboBox, &option, hint, this);
    }
    return m_sizeHint;
}

QSize PickList::minimumSizeHint() const
{
    return sizeHint();
}

void PickList::showPopup()
{
    // What a change of font would have given a drop-down made before it.
    if (QWidget* dropDown = view()->window(); dropDown->font() != font())
        dropDown->setFont(font());
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + view()->verticalScrollBar()->sizeHint().width());
    QComboBox::showPopup();
}

void PickList::changeEvent(QEvent* event)
{
    if (event->type() != QEvent::StyleChange && event->type() != QEvent::FontChange)
        return QComboBox::changeEvent(event);
    m_sizeHint = QSize();
    // The combo box would make its drop-down only to pass the change on to it; each move of a list to another frame
    // brings both changes. One made later takes style and font then.
    if (hasDropDown())
        QComboBox::changeEvent(event);
    else
        QWidget::changeEvent(event);
}

bool PickList::hasDropDown() const
{
    return findChild<QAbstractItemView*>() != nullptr;
}

void PickList::keyPressEvent(QKeyEvent* event)
{
    if (m_canBeEmpty && (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace)) {
        chooseNothing();
        Q_EMIT picked();
    } else {
        QComboBox::keyPressEvent(event);
    }
}

void PickList::wheelEvent(QWheelEvent* event)
{
    // A wheel that merely passes over a list must not change a record.
    if (hasFocus())
        QComboBox::wheelEvent(event);
    else
        event->ignore();
}

FixedList::FixedList(const QStringList& texts, QWidget* parent)
    : PickList(parent)
{
    setTexts(texts);
}

void FixedList::setTexts(const QStringList& texts)
{
    Choices entries;
    for (const QString& text : texts)
        entries.push_back({text, text});
    fill(entries);
}

ListStepper::ListStepper(const Host& host, PickList* list, const QString& previousName, const QString& nextName)
    : Pane(host)
    , m_list(list)
{
    QBoxLayout* body = row(addStepButton(previousName, "<", -1), grow(list), addStepButton(nextName, ">", 1));
    body->setSpacing(2);
    setBody(body);
    setFocusProxy(list);
}

Button* ListStepper::addStepButton(const QString& name, const QString& caption, int direction)
{
    auto* button = add<Button>(name, caption);
    button->setFixedSize(22, m_list->sizeHint().height());
    // From the keyboard the list's own arrow keys do the same.
    button->setFocusPolicy(Qt::NoFocus);
    onClick(button, [this, direction] {
        if (m_list->count() == 0)
            say("Sorry - No options available");
        else if (m_list->isEnabled())
            m_list->step(direction);
    });
    return button;
}

} // namespace vittaram
