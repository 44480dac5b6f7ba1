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

private:
    MeetingDesk* m_desk;
};

/// A label that stands where a box would.
class ShownValue : public QLabel
{
public:
    explicit ShownValue(QWidget* parent);
};

class ShownAmount : public ShownValue
{
public:
    explicit ShownAmount(QWidget* parent);

    void setAmount(const std::optional<Money>& amount);
};

/// A total that opens the list of what it sums up.
class TotalButton : public Button
{
public:
    explicit TotalButton(QWidget* parent);

    void setAmount(const std::optional<Money>& amount);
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
bool checkLoanPeriod(AmountBox* box, const QString& title);

/// Whether the month of a typed dd/mm/yyyy is above 12.
bool hasImpossibleMonth(const DateBox* box);
/// Says "Invalid Date" and empties the box. Answers false, which keeps the focus in it.
bool refuseInvalidDate(DateBox* box, const QString& title);
/// Whether the box holds a date of the period. If not, the user is told the period.
bool checkDateWithin(const DateBox* box, const Period& period);

} // namespace vittaram
