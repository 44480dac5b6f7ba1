#pragma once

#include "core/characters.h"
#include "core/money.h"
#include "data/figure_limits.h"
#include "ui/desktop.h"

#include <QDate>
#include <QLineEdit>

#include <functional>
#include <optional>

namespace vittaram {

/// Why a box or cell refuses a text brought in that holds nothing that it keeps: by the control characters in it, or
/// nothing (a beep) when it holds none but line breaks and blanks. What the box or cell held stays.
QString refusalOfNothing(QStringView brought);
/// What an amount box or cell keeps of a text that it is given: without the blanks around it.
QString amountKept(const QString& edited);

/// How a text typed for a number falls short of one, if it does. "", "12." and ".5" are on their way to a number.
enum class NumberFault { None, NotANumber, TooManyDecimals, TooLarge };

/// Decimals 0 stands for whole numbers. The limit is Money's.
NumberFault numberFaultIn(QStringView text, int decimals);

/// Why a box or cell for a number refuses a text that the user's edit would make, or nothing. An empty text means a
/// key that is refused with a beep; what is pasted, and every number beyond the limit, is explained: what is no number
/// is told by the first character that cannot stand in one. A number beyond the limit is told in Money's words unless
/// others are given.
std::optional<QString> numberRefusal(QStringView text, int decimals, bool typed, const QString& tooLarge = {});

/// "The count is too large. It must be less than 1000000000."
QString countLimitMessage();
/// "At most 12 characters can be entered here."
QString lengthLimitMessage(int characters);

/// Which characters a box takes from the user, typed or pasted. Text set by code is never filtered. A paste, drop or
/// input method's text with a character that the box does not take is refused whole, and said.
struct KeyFilter {
    enum class SecondPoint { Allowed, Dropped, Explained };

    /// Empty takes everything.
    std::function<bool(QChar)> accepts;
    bool beeps = false;
    SecondPoint secondPoint = SecondPoint::Allowed;
    /// Why a key that the filter drops is refused. Without it a typed key is dropped or beeped at, and what is pasted
    /// is refused with the characters that the box cannot take.
    QString refusal;

    /// 0 to 9, and any of the given characters.
    static KeyFilter digits(const QString& also = {});
    /// Digits and one decimal point.
    static KeyFilter amount(SecondPoint secondPoint = SecondPoint::Explained);
    /// The keys of a box for a column's figure: digits, a point unless it is whole, a minus where it may be negative.
    static KeyFilter figure(const FigureRule& rule);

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
    void dropEvent(QDropEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    /// Whether a typed character goes into the box.
    virtual bool takes(QChar character);
    /// What the box keeps of a text that the user would make, before it is checked.
    virtual QString keptOf(const QString& edited) const;
    /// Why the box refuses a text that the user would make, typing or otherwise; see numberRefusal().
    virtual std::optional<QString> refusalOf(const QString& edited, bool typed) const;
    /// Whether a key that the box refuses beeps.
    virtual bool beeps() const { return m_filter.beeps; }
    /// Whether the key filter lets a character through.
    bool filterTakes(QChar character) const { return !m_filter.accepts || m_filter.accepts(character); }
    /// The text that is left once the next key has replaced the selection.
    QString unselectedText() const;

private:
    class EditValidator;

    qsizetype faultsIn(const QString& text) const;
    /// Why the box cannot take a text with more faults than it holds.
    QString faultMessage(const QString& edited) const;
    /// Takes the line breaks at the ends of what an edit brings in away, and what the box does not keep, before it
    /// checks the edit.
    bool allowsEdit(QString& edited, int& position);
    bool allowsCleanEdit(const QString& edited);
    /// Beeps, or explains.
    bool refuse(const QString& message);
    void explainRefusedEdit();

    KeyFilter m_filter;
    QString m_textBeforeEdit;
    /// Why the last edit that did not come key by key was refused.
    std::optional<QString> m_refusedEdit;
    /// How the check of the last such edit failed.
    std::optional<Message> m_failedEdit;
    int m_limit = 0;
    int m_widthHint = 0;
    /// A key that the filter has let through is going in.
    bool m_typing = false;
    bool m_enterMovesOn = false;
};

/// A box for rupees, a rate or a period, aligned right. Whatever its key filter, the user can make of its text nothing
/// but a number below Money's limit, so what it shows is what is counted.
class AmountBox : public TextBox
{
    Q_OBJECT

public:
    static constexpr int amountDecimals = 4;

    explicit AmountBox(QWidget* parent);
    /// Keys beyond the filter's are refused too.
    AmountBox(KeyFilter filter, QWidget* parent);

    /// 0 for an empty box.
    Money amount() const { return Money::fromText(text()); }
    void setAmount(Money amount) { setText(amount.toString()); }
    /// 0 takes whole numbers only, as does a key filter without the point.
    void setDecimals(int decimals) { m_decimals = decimals; }
    /// Holds the box to the rule of the column that it types: a whole figure takes no point. A box takes no minus
    /// whatever the rule, so it serves only a column whose rule takes none either.
    void setRule(const FigureRule& rule) { setDecimals(rule.whole ? 0 : amountDecimals); }
    /// A box for a count, such as of meetings, refuses a number beyond the limit in words of its own.
    void setCounts(bool counts) { m_counts = counts; }

protected:
    /// Without the blanks and line breaks around it, which come with a copied cell of a spreadsheet.
    QString keptOf(const QString& edited) const override;
    std::optional<QString> refusalOf(const QString& edited, bool typed) const override;
    bool beeps() const override { return true; }

private:
    int m_decimals = amountDecimals;
    bool m_counts = false;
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
    /// Empties the box, which shows, greyed, the date that it keeps until another is typed.
    void clearKeeping(QDate kept);

protected:
    bool takes(QChar character) override;
};

} // namespace vittaram
