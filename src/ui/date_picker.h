#pragma once

#include "core/dates.h"
#include "ui/interactive.h"
#include "ui/text_box.h"

namespace vittaram {

/// A date that is typed day first or picked from a calendar (F4 or Alt+Down); Up and Down step by a day.
/// It holds no date until it is given one. It does not let the user leave it with a text that is no date.
class DatePicker : public TextBox
{
    Q_OBJECT

public:
    explicit DatePicker(const Host& host, QString pattern = "dd/MM/yyyy");

    QDate date() const { return m_date; }
    void setDate(QDate date);

    /// Whether the user may take the date away again.
    void setCanBeEmpty(bool canBeEmpty = true);
    /// The dates that the user may enter.
    void setRange(QDate earliest, QDate latest);

Q_SIGNALS:
    void changed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool takes(QChar character) override;

private:
    std::optional<QDate> typedDate() const;
    void adopt(QDate date);
    void enter(QDate date);
    bool checkTypedDate();
    void showCalendar();
    QDate dateOrToday() const;

    const Clock& m_clock;
    QString m_pattern;
    QDate m_date;
    QDate m_earliest = enterableDays().from;
    QDate m_latest = enterableDays().to;
    bool m_canBeEmpty = false;
};

} // namespace vittaram
