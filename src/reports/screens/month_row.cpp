#include "reports/screens/month_row.h"

#include "ui/year_spinner.h"

#include <QSignalBlocker>

namespace vittaram {

namespace {

QStringList monthNames()
{
    QStringList names;
    for (int month = 1; month <= 12; ++month)
        names << monthName(month);
    return names;
}

} // namespace

MonthRow::MonthRow(const Host& host, const QString& listName, const QString& yearName, const QString& spinnerName)
    : Pane(host)
    , cmbMonth(add<FixedList>(listName, monthNames()))
    , txtYear(add<TextBox>(yearName))
    , UpDown(add<YearSpinner>(spinnerName, 1960, 2099))
{
    txtYear->setWidthHint(5);
    QBoxLayout* year = row(txtYear, UpDown);
    year->setSpacing(1);
    setBody(row(grow(cmbMonth), year));
    onChange(UpDown, [this] { txtYear->setText(QString::number(UpDown->value())); });
    // A year typed into the box moves the spinner too, so that the reports that take the spinner's year take the one
    // that the box shows. Text that is no year within the spinner's range leaves the spinner where it stands.
    on(txtYear, &QLineEdit::textEdited, [this](const QString& text) {
        bool isNumber = false;
        const int year = text.trimmed().toInt(&isNumber);
        if (isNumber && year >= UpDown->minimum() && year <= UpDown->maximum()) {
            const QSignalBlocker quiet(UpDown);
            UpDown->setValue(year);
        }
    });
}

void MonthRow::setMonthOf(QDate date)
{
    cmbMonth->setCurrentIndex(date.month() - 1);
    UpDown->setValue(date.year());
}

ReportMonth MonthRow::month() const
{
    return {cmbMonth->currentIndex() + 1, UpDown->value(), txtYear->text()};
}

void MonthRow::setShown(bool shown)
{
    showAll({cmbMonth, txtYear, UpDown, this}, shown);
}

} // namespace vittaram
