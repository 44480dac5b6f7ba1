#pragma once

#include "core/choice.h"
#include "ui/screen.h"

#include <QComboBox>

namespace vittaram {

/// A drop-down list that shows names and stands for codes. It may have no entry chosen; code and text are empty then.
/// Its drop-down is made when it is first opened: a screen holds many lists, and most are never opened.
class PickList : public QComboBox
{
    Q_OBJECT

public:
    explicit PickList(QWidget* parent);

    /// Replaces the entries. Chooses nothing and runs no handler.
    void fill(const Choices& choices);
    Choices choices() const;

    bool hasChoice() const { return currentIndex() >= 0; }
    QString code() const { return currentData().toString(); }
    QString text() const { return currentText(); }

    /// A code or a name that is not in the list leaves nothing chosen.
    void setCode(const QString& code);
    void setCode(int code) { setCode(QString::number(code)); }
    void setText(const QString& name);
    /// Chooses the entry with this code, which is added first if the list lacks it: a stored value is never lost.
    void setOrAdd(const Choice& choice);
    void chooseFirst() { setCurrentIndex(count() > 0 ? 0 : -1); }
    void chooseNothing() { setCurrentIndex(-1); }

    /// Goes to the next (1) or previous (-1) entry as a user would, wrapping around.
    void step(int direction);
    /// Lets the user take the choice away with Delete or Backspace.
    void setCanBeEmpty(bool canBeEmpty = true) { m_canBeEmpty = canBeEmpty; }

    /// The room for so many characters, whatever is listed.
    void setMinimumContentsLength(int characters);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void showPopup() override;

Q_SIGNALS:
    /// Another entry is chosen, by the user or by code.
    void changed();
    /// The user has picked an entry, even the same one. Comes after changed().
    void picked();

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool hasDropDown() const;

    bool m_canBeEmpty = false;
    mutable QSize m_sizeHint;
};

/// A list of fixed texts, each its own code.
class FixedList : public PickList
{
    Q_OBJECT

public:
    FixedList(const QStringList& texts, QWidget* parent);

    void setTexts(const QStringList& texts);
};

/// A pick list between its "<" and ">" buttons.
class ListStepper : public Pane
{
public:
    ListStepper(const Host& host, PickList* list, const QString& previousName, const QString& nextName);

private:
    Button* addStepButton(const QString& name, const QString& caption, int direction);

    PickList* m_list;
};

inline void FillDataCombo(PickList* combo, const Choices& choices)
{
    combo->fill(choices);
}

} // namespace vittaram
