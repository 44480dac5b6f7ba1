#pragma once

#include "areas/screens/area_lists.h"
#include "reports/accounting/statements.h"
#include "ui/year_spinner.h"

#include <QRadioButton>

namespace vittaram {

/// Where the user chooses a statement of a financial year, for one group or for all those of a village.
class frmAccountingReports : public Screen
{
public:
    explicit frmAccountingReports(const Host& host);

private:
    struct PerGroupOption {
        QRadioButton* button;
        GroupStatement statement;
    };

    void Form_Load() override;
    void FillGroupCombo();
    void UpDown1_Change();
    void cmdReport_Click();
    void ShowReport();

    QRadioButton* addOption(const QString& name, const QString& caption);
    QGroupBox* optionFrame();
    ReportRequest enteredRequest() const;
    void showLedger(std::optional<Workbook> ledger, const QRadioButton* option, const QString& title);

    AreaLists* areas = add<AreaLists>("areas");
    PickList* cmbGroup = add<PickList>("cmbGroup");
    QLabel* txtYear = add<QLabel>("txtYear");
    YearSpinner* UpDown1 = add<YearSpinner>("UpDown1", 1950, 2099);
    QRadioButton* OpTrialBalance = addOption("OpTrialBalance", "Trial Balance");
    QRadioButton* OpCashBook = addOption("OpCashBook", "Cash Book");
    QRadioButton* opBankBook = addOption("opBankBook", "Bank Book");
    QRadioButton* opMemBal = addOption("opMemBal", "Member Balance");
    QRadioButton* opMemPassbook = addOption("opMemPassbook", "Member Passbook");
    QRadioButton* OpGenLedCash = addOption("OpGenLedCash", "General Ledger - Cash");
    QRadioButton* opGenLedBank = addOption("opGenLedBank", "General Ledger - Bank");
    QRadioButton* opBalSheet = addOption("opBalSheet", "Balance sheet");
    Button* cmdReport = add<Button>("cmdReport", "Report");

    const std::vector<PerGroupOption> m_perGroupOptions{{OpTrialBalance, RptTrialBalance},
                                                        {OpCashBook, RptCashBook},
                                                        {opBankBook, RptBankBook},
                                                        {opMemBal, RptMemberBalance},
                                                        {opMemPassbook, RptMemberPassbook}};
};

} // namespace vittaram
