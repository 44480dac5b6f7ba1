#include "meetings/entry/screens/meeting_controls.h"

#include "core/numbers.h"
#include "ui/style.h"

#include <QPainter>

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

bool MeetingPane::takesEntry() const
{
    if (!book().isViewMode())
        return true;
    m_desk->sayViewOnly();
    return false;
}

ShownValue::ShownValue(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setIndent(0);
    setLook(this, Look::Value);
}

void UsualWidth::setUsualWidth(int width)
{
    m_usualWidth = width;
    m_control->updateGeometry();
}

ShownAmount::ShownAmount(QWidget* parent)
    : ShownValue(parent)
    , UsualWidth(this)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void ShownAmount::setAmount(const std::optional<Money>& amount)
{
    setText(amountText(amount));
}

void ShownAmount::setText(const QString& text)
{
    QLabel::setText(text);
    showWholeInTip();
}

QString ShownAmount::shownText() const
{
    const int room = contentsRect().width() - 2 * margin();
    const QFontMetrics metrics = fontMetrics();
    if (metrics.horizontalAdvance(text()) <= room)
        return text();
    // The first digits are given up, never the sign.
    const QString sign = text().startsWith(u'-') ? "-" : "";
    const QString digits = text().sliced(sign.size());
    return sign + metrics.elidedText(digits, Qt::ElideLeft, std::max(room - metrics.horizontalAdvance(sign), 0));
}

QSize ShownAmount::sizeHint() const
{
    return atLeastUsual(QLabel::sizeHint());
}

// A label's least size is that of its whole text, with the style sheet's border and padding.
QSize ShownAmount::minimumSizeHint() const
{
    return atLeastUsual(QLabel::minimumSizeHint());
}

void ShownAmount::paintEvent(QPaintEvent* event)
{
    // QLabel's setText(), setNum() and clear() are no virtual functions: the tip is made anew wherever the text came
    // from.
    showWholeInTip();
    const QString shown = shownText();
    if (shown == text()) {
        QLabel::paintEvent(event);
        return;
    }
    // As a label draws its plain text, with the first digits given up for "…" after any sign.
    QPainter painter(this);
    drawFrame(&painter);
    style()->drawItemText(&painter, contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin())),
                          QStyle::visualAlignment(layoutDirection(), alignment()), palette(), isEnabled(), shown,
                          foregroundRole());
}

void ShownAmount::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    showWholeInTip();
}

void ShownAmount::showWholeInTip()
{
    if (QString tip = shownText() == text() ? QString() : text(); tip != toolTip())
        setToolTip(tip);
}

TotalButton::TotalButton(QWidget* parent)
    : Button({}, parent)
    , UsualWidth(this)
{
    setProperty("total", true);
    setCursor(Qt::PointingHandCursor);
}

void TotalButton::setAmount(const std::optional<Money>& amount)
{
    setText(amountText(amount));
}

QSize TotalButton::sizeHint() const
{
    return atLeastUsual(Button::sizeHint());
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

namespace {

/// The box's figure without the zeros before it, which count for nothing and of which a user may type any number.
QStringView figureIn(QStringView text)
{
    qsizetype zeros = 0;
    while (zeros + 1 < text.size() && text[zeros] == u'0' && text[zeros + 1].isDigit())
        ++zeros;
    return text.sliced(zeros);
}

/// The width at which the box shows its whole figure, with the style sheet's border and padding.
int wholeWidth(const QLineEdit* box)
{
    // A line edit keeps a margin of 2 pixels at either side of its text.
    constexpr int textMargin = 2;
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    const QMargins margins = box->textMargins();
    return option.rect.width() - contents.width() + margins.left() + margins.right() + 2 * textMargin
           + box->fontMetrics().horizontalAdvance(figureIn(box->text()).toString());
}

} // namespace

QGroupBox* figureBox(const QString& caption, const std::vector<std::vector<LayoutItem>>& lines)
{
    constexpr int amountWidth = 88;
    QGridLayout* figures = table(lines);
    figures->setVerticalSpacing(1);
    figures->setColumnStretch(0, 1);
    figures->setRowStretch(figures->rowCount(), 1);
    for (const std::vector<LayoutItem>& line : lines) {
        for (const LayoutItem& item : line | std::views::drop(1)) {
            // A larger figure widens its column.
            if (auto* figure = dynamic_cast<UsualWidth*>(item.widget)) {
                figure->setUsualWidth(amountWidth);
            } else if (auto* box = qobject_cast<AmountBox*>(item.widget)) {
                // Some boxes show what was booked elsewhere, such as the bank withdrawals.
                const auto fit = [box, usual = amountWidth] { box->setFixedWidth(std::max(usual, wholeWidth(box))); };
                fit();
                QObject::connect(box, &QLineEdit::textChanged, box, fit);
                figures->setAlignment(box, Qt::AlignRight);
            } else if (item.widget) {
                item.widget->setFixedWidth(amountWidth);
                figures->setAlignment(item.widget, Qt::AlignRight);
            }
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

bool checkLoanPeriod(AmountBox* box, const FigureRule& rule, const QString& title)
{
    const double least = rule.least.value_or(0);
    if (box->isBlank() || leadingNumber(box->text()) >= least)
        return true;
    Interactive::of(box).inform("Period cannot be less than " + numberText(least) + "%", title);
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
