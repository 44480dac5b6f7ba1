#pragma once

#include "meetings/entry/meeting_book.h"
#include "ui/screen.h"
#include "ui/text_box.h"

// What the meeting screen's panes and dialogs have in common.

namespace vittaram {

/// The meeting screen as its panes see it.
class MeetingDesk
{
public:
    /// An empty book that cannot be changed while no meeting is loaded.
    virtual MeetingBook& book() = 0;
    /// Shows every computed figure anew, in all panes.
    virtual void showFigures() = 0;
    /// Tells the user why the meeting shown takes no entry.
    virtual void sayViewOnly() = 0;

protected:
    ~MeetingDesk() = default;
};

/// A part of the meeting screen.
class MeetingPane : public Pane
{
public:
    /// Shows a meeting that has just been loaded.
    virtual void showMeeting() {}
    /// Shows what follows from the entries; what the user has typed stays.
    virtual void showFigures() = 0;

protected:
    MeetingPane(const Host& host, MeetingDesk* desk);

    MeetingDesk& desk() const { return *m_desk; }
    MeetingBook& book() const { return m_desk->book(); }
    Meeting& meeting() const { return book().meeting(); }

    /// Hands the box's amount to the meeting as it is typed; an empty box gives none.
    void onAmount(AmountBox* box, std::function<void(std::optional<Money>)> enter);
    /// Whether the meeting takes an entry. One shown for viewing only says why it does not, so that nothing the user
    /// tries to enter is dropped unsaid.
    bool takesEntry() const;

private:
    MeetingDesk* m_desk;
};

/// A label that stands where a box would.
class ShownValue : public QLabel
{
public:
    explicit ShownValue(QWidget* parent);
};

/// A figure's control that is as wide as a usual figure, so that usual figures line up, and wider for a figure that
/// needs more.
class UsualWidth
{
public:
    /// The width it takes for a figure that needs no more.
    void setUsualWidth(int width);

protected:
    explicit UsualWidth(QWidget* control)
        : m_control(control)
    {
    }
    ~UsualWidth() = default;
    Q_DISABLE_COPY_MOVE(UsualWidth)

    QSize atLeastUsual(QSize size) const { return size.expandedTo({m_usualWidth, 0}); }

private:
    QWidget* m_control;
    int m_usualWidth = 0;
};

/// An amount that the user reads and does not type. It never hides a digit: it asks the layout for the room of its
/// whole figure, and where the layout cannot give it, it shows "…" in place of the first digits and the whole figure
/// in its tooltip, which is its own.
class ShownAmount : public ShownValue, public UsualWidth
{
public:
    explicit ShownAmount(QWidget* parent);

    void setAmount(const std::optional<Money>& amount);
    void setText(const QString& text);
    /// What the label shows of its text in the room it has.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showWholeInTip();
};

/// A total that opens the list of what it sums up. Like a shown amount, it asks the layout for the room of its whole
/// figure.
class TotalButton : public Button, public UsualWidth
{
public:
    explicit TotalButton(QWidget* parent);

    void setAmount(const std::optional<Money>& amount);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
};

/// Empty for no amount.
QString amountText(const std::optional<Money>& amount);
std::optional<Money> amountIn(const QString& text);

QLabel* columnCaption(const QString& text, Qt::Alignment alignment = Qt::AlignLeft);
/// A framed table of captions and amounts, set closely.
QGroupBox* figureBox(const QString& caption, const std::vector<std::vector<LayoutItem>>& lines);

/// "Member Name:Asha"
QLabel* memberHeading(const MeetingMember& member);

/// The check on leaving the box of a loan's months, which empties it when it refuses.
bool checkLoanPeriod(AmountBox* box, const FigureRule& rule, const QString& title);

/// Whether the month of a typed dd/mm/yyyy is above 12.
bool hasImpossibleMonth(const DateBox* box);
/// Says "Invalid Date" and empties the box. Answers false, which keeps the focus in it.
bool refuseInvalidDate(DateBox* box, const QString& title);
/// Whether the box holds a date of the period. If not, the user is told the period.
bool checkDateWithin(const DateBox* box, const Period& period);

} // namespace vittaram
