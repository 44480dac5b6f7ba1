#pragma once

#include "reports/layout/report_request.h"
#include "ui/pick_list.h"
#include "ui/text_box.h"

namespace vittaram {

/// A list of months, a year box and a spinner that writes its year into the box.
class MonthRow : public Pane
{
public:
    MonthRow(const Host& host, const QString& listName, const QString& yearName, const QString& spinnerName);

    void setMonthOf(QDate date);
    ReportMonth month() const;
    void setShown(bool shown);

private:
    FixedList* cmbMonth;
    TextBox* txtYear;
    QSpinBox* UpDown;
};

} // namespace vittaram
