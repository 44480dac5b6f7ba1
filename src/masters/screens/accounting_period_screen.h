#pragma once

#include "masters/screens/master_screen.h"
#include "ui/date_picker.h"

#include <QButtonGroup>
#include <QRadioButton>

namespace vittaram {

/// The list of accounting periods. Periods may overlap, and several may be marked as selected.
class frmMasterAccPeriod : public MasterScreen
{
public:
    explicit frmMasterAccPeriod(const Host& host);

private:
    void showRow(const Row& row) override;
    void clearFields(bool forNewRow) override;
    bool passesChecks() override;
    Fields enteredFields() const override;

    DatePicker* const dtpSdate = add<DatePicker>("dtpSdate");
    DatePicker* const dtpEDate = add<DatePicker>("dtpEDate");
    QRadioButton* const rbtYes = add<QRadioButton>("rbtYes", "Yes");
    QRadioButton* const rbtNo = add<QRadioButton>("rbtNo", "No");
    QButtonGroup* const m_selected = new QButtonGroup(this);
};

} // namespace vittaram
