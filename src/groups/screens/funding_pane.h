#pragma once

#include "groups/group_record.h"
#include "ui/amount_cell.h"
#include "ui/date_picker.h"
#include "ui/grid.h"
#include "ui/pick_list.h"

namespace vittaram {

inline const QString notANumber = QStringLiteral("Enter a valid numeric value");

/// What agencies have given to the group. The amount is typed into its cell; a list and a date box float over the
/// others.
class FundingPane : public Pane
{
public:
    FundingPane(const Host& host, const Choices& agencies, const DatePicker* formation);

    void RefreshFundingAgencyGrid(const std::vector<GroupFunding>& fundings);
    void emptyFundingAgencyGrid();
    bool passesChecks() const;
    std::vector<GroupFunding> entered() const;

private:
    struct Line {
        Choice agency;
        QString amount;
        QDate date;
    };

    QString cellText(int row, int column) const;
    void appendLine();
    void grdFundingAgency_Click(int row, int column);
    bool grdFundingAgency_KeyPress(const QKeyEvent& key);
    void cmbFundingAgncy_Click();
    void cmbFundingAgncy_LostFocus();
    bool txtDate_Validate();
    bool txtDate_KeyDown(const QKeyEvent& key);
    void endEditing(QWidget* editor);

    const DatePicker* const m_formation;
    std::vector<Line> m_lines;
    int FundingEditRow = 0;
    const AmountCellEditor m_amountCell{*this, notANumber};

    Grid* const grdFundingAgency = add<Grid>("grdFundingAgency");
    PickList* const cmbFundingAgncy = add<PickList>("cmbFundingAgncy");
    DateBox* const txtDate = add<DateBox>("txtDate");
};

} // namespace vittaram
