#include "meetings/entry/screens/meeting_controls.h"

#include "core/numbers.h"
#include "ui/style.h"

namespace vittaram {

MeetingPane::MeetingPane(const Host& host, MeetingDesk* desk)
    : Pane(host)
    , m_desk(desk)
{
}

void MeetingPane::onAmount(AmountBox* box, std::function<void(std::optional<Money>)> enter)
{
    onChange(box, [this, box, enter = std::move(enter)] {
        enter(amountIn(box->text()));
        desk().showFigures();
    });
}

ShownValue::ShownValue(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setIndent(0);
    setLook(this, Look::Value);
}

ShownAmount::ShownAmount(QWidget* parent)
    : ShownValue(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void ShownAmount::setAmount(const std::optional<Money>& amount)
{
    setText(amountText(amount));
}

TotalButton::TotalButton(QWidget* parent)
    : Button({}, parent)
{
    setProperty("total", true);
    setCursor(Qt::PointingHandCursor);
}

void TotalButton::setAmount(const std::optional<Money>& amount)
{
    setText(amountText(amount));
}

QString amountText(const std::optional<Money>& amount)
{
    return amount ? amount->toString() : QString();
}

std::optional<Money> amountIn(const QString& text)
{
    return text.trimmed().isEmpty() ? std::nullopt : std::optional(Money::fromText(text));
}

QLabel* columnCaption(const QString& text, Qt::Alignment alignment)
{
    auto* label = new QLabel(text);
    label->setAlignment(alignment | Qt::AlignVCenter);
    setLook(label, Look::Note);
    return label;
}

QGroupBox* figureBox(const QString& caption, const std::vector<std::vector<LayoutItem>>& lines)
{
    constexpr int amountWidth = 88;
    QGridLayout* figures = table(lines);
    figures->setVerticalSpacing(1);
    figures->setColumnStretch(0, 1);
    figures->setRowStretch(figures->rowCount(), 1);
    for (const std::vector<LayoutItem>& line : lines) {
        for (const LayoutItem& item : line | std::views::drop(1)) {
            if (item.widget)
                item.widget->setFixedWidth(amountWidth);
        }
    }
    QGroupBox* frame = box(caption, figures);
    frame->layout()->setContentsMargins(6, 4, 6, 3);
    return frame;
}

QLabel* memberHeading(const MeetingMember& member)
{
    return heading("Member Name:" + member.name, "lblMem");
}

bool checkLoanPeriod(AmountBox* box, const QString& title)
{
    if (box->isBlank() || leadingNumber(box->text()) >= 1)
        return true;
    Interactive::of(box).inform("Period cannot be less than 1%", title);
    box->clear();
    return false;
}

bool hasImpossibleMonth(const DateBox* box)
{
    return leadingNumber(box->text().mid(3, 2)) > 12;
}

bool refuseInvalidDate(DateBox* box, const QString& title)
{
    Interactive::of(box).inform("Invalid Date", title);
    box->clear();
    return false;
}

bool checkDateWithin(const DateBox* box, const Period& period)
{
    if (box->date().isValid() && period.contains(box->date()))
        return true;
    const Interactive& screen = Interactive::of(box);
    screen.say("Enter Date between " + screen.context().shortDate(period.from) + " and "
               + screen.context().shortDate(period.to));
    return false;
}

} // namespace vittaram
