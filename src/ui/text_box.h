#pragma once

#include "core/money.h"

#include <QDate>
#include <QLineEdit>

#include <functional>

namespace vittaram {

/// Which characters a box takes from the user, typed or pasted. Text set by code is never filtered.
struct KeyFilter {
    enum class SecondPoint { Allowed, Dropped, Explained };

    /// Empty takes everything.
    std::function<bool(QChar)> accepts;
    bool beeps = false;
    SecondPoint secondPoint = SecondPoint::Allowed;

    /// 0 to 9, and any of the given characters.
    static KeyFilter digits(const QString& also = {});
    /// Digits and one decimal point.
    static KeyFilter amount(SecondPoint secondPoint = SecondPoint::Explained);

    /// The same filter, beeping at a key that it drops.
    KeyFilter beeping() const;
};

class TextBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit TextBox(QWidget* parent);
    TextBox(KeyFilter filter, QWidget* parent);

    bool isBlank() const { return text().trimmed().isEmpty(); }

    void setFilter(KeyFilter filter);
    /// How much the user may type. Unlike setMaxLength it never cuts a longer stored text.
    void setLimit(int characters);
    /// Enter does what Tab does.
    void setEnterMovesOn(bool moves = true);
    /// The width that the box asks of its layout, in digits.
    void setWidthHint(int digits);

    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    /// Whether a typed character goes into the box.
    virtual bool takes(QChar character);
    /// The text that is left once the next key has replaced the selection.
    QString unselectedText() const;

private:
    class EditValidator;

    qsizetype faultsIn(const QString& text) const;
    bool allowsEdit(const QString& edited) const;

    KeyFilter m_filter;
    QString m_textBeforeEdit;
    int m_limit = 0;
    int m_widthHint = 0;
    bool m_enterMovesOn = false;
};

/// A box for rupees or a rate, aligned right.
class AmountBox : public TextBox
{
    Q_OBJECT

public:
    explicit AmountBox(QWidget* parent);

    /// 0 for an empty box.
    Money amount() const { return Money::fromText(text()); }
    void setAmount(Money amount) { setText(amount.toString()); }
};

/// A box in which a date is typed as dd/mm/yyyy. It types the two "/" itself, and leaves checking to its screen.
class DateBox : public TextBox
{
    Q_OBJECT

public:
    explicit DateBox(QWidget* parent);

    /// No date unless the text is one.
    QDate date() const;
    void setDate(QDate date);

protected:
    bool takes(QChar character) override;
};

} // namespace vittaram
