#pragma once

#include "reports/additional/group_tables.h"
#include "reports/additional/screens/form_area_lists.h"
#include "reports/additional/screens/result_grid.h"
#include "reports/additional/village_sheets.h"

namespace vittaram {

/// A screen that shows a table on one group, picked through its areas, and exports it.
class GroupFormScreen : public Screen
{
protected:
    struct Names {
        QString screen;
        QString caption;
        QString title;
        QString grid;
    };

    GroupFormScreen(const Host& host, const Names& names);

    void Form_Load() override;
    /// Shows the report on the chosen group, or on none.
    virtual void showReport() = 0;
    virtual Workbook exportSheet() const = 0;

    ReportRequest enteredRequest() const;

    ResultGrid* const grid;
    /// The line below the grid, left of the button.
    QBoxLayout* const footer = row();

private:
    void FillGroupList();
    /// Fills the grid as showReport() does, and leaves it empty where a figure of the books is no number.
    void showAsStored();
    void cmbGroup_Change();
    void cmdExport_Click();

    const QString m_title;
    FormAreaLists* const areas = add<FormAreaLists>("areas", FormAreas::States{context().gClientStates});
    PickList* const cmbGroup = add<PickList>("cmbGroup");
    Button* const cmdExport = add<Button>("cmdExport", "Export to Excel");
};

class frmRptMemSocioEco : public GroupFormScreen
{
public:
    explicit frmRptMemSocioEco(const Host& host);

private:
    void showReport() override;
    Workbook exportSheet() const override;
    void FillSocioEcoGrid();
    void ShowMemberCounts();
    QLabel* addCount(const QString& captionName, const QString& caption, const QString& name);

    std::optional<ActiveMemberCounts> m_counts;
    QLabel* const lblActiveMem = addCount("Label4", "Active Members:", "lblActiveMem");
    QLabel* const lblMale = addCount("Label6", "Male:", "lblMale");
    QLabel* const lblFemale = addCount("Label7", "Female:", "lblFemale");
};

class frmRptMemFinancialSummary : public GroupFormScreen
{
public:
    explicit frmRptMemFinancialSummary(const Host& host);

private:
    void showReport() override { FillFinSummaryGrid(); }
    Workbook exportSheet() const override;
    void FillFinSummaryGrid();
};

class frmRptGrpOutStadingLoan : public GroupFormScreen
{
public:
    explicit frmRptGrpOutStadingLoan(const Host& host);

    /// Builds one of the sheets on the chosen village and shows it. No control of the screen does so.
    void showVillageSheet(VillageSheetBuilder& build, const QString& name);

private:
    void showReport() override { FillGroupLoanGrid(); }
    Workbook exportSheet() const override;
    void FillGroupLoanGrid();
};

} // namespace vittaram
