#pragma once

#include <QLineEdit>
#include <QSpinBox>

namespace vittaram {

/// Only the two arrows: the year shows in the box beside them.
class YearSpinner : public QSpinBox
{
public:
    YearSpinner(int earliest, int latest, QWidget* parent)
        : QSpinBox(parent)
    {
        setRange(earliest, latest);
        setFixedWidth(15);
        setAccessibleName("Year");
        lineEdit()->hide();
    }
};

} // namespace vittaram
