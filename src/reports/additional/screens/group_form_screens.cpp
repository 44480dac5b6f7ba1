#include "reports/additional/screens/group_form_screens.h"

#include "meetings/stored_figures.h"
#include "reports/additional/table_sheets.h"
#include "ui/busy_pointer.h"
#include "ui/style.h"

namespace vittaram {

GroupFormScreen::GroupFormScreen(const Host& host, const Names& names)
    : Screen(host, names.screen, names.caption)
    , grid(add<ResultGrid>(names.grid))
    , m_title(names.title)
{
    // It has no button that closes it, and only its choices are lost.
    closeOnEscape();
    auto* groupLabel = new QLabel("Group");
    groupLabel->setBuddy(cmbGroup);
    areas->addField(groupLabel, cmbGroup);
    grid->setRowsHint(18);
    grid->setMinimumWidth(1040);
    setLook(cmdExport, Look::Primary);
    setBody(column(heading(m_title), areas, grow(grid), row(footer, stretch, cmdExport)));

    onChange(areas, &GroupFormScreen::FillGroupList);
    onChange(cmbGroup, &GroupFormScreen::cmbGroup_Change);
    onClick(cmdExport, &GroupFormScreen::cmdExport_Click);
}

void GroupFormScreen::Form_Load()
{
    areas->load();
}

ReportRequest GroupFormScreen::enteredRequest() const
{
    ReportRequest request(context());
    request.area = areas->codes();
    request.areaNames = areas->names();
    if (cmbGroup->hasChoice())
        request.groupCode = cmbGroup->code().toInt();
    request.groupName = cmbGroup->text();
    return request;
}

void GroupFormScreen::showAsStored()
{
    try {
        reportingAsStored(context().gConn, [this] { showReport(); });
    } catch (const std::exception&) {
        // The grid would show a figure that is no number as another.
        grid->empty();
        throw;
    }
}

void GroupFormScreen::FillGroupList()
{
    // Emptied first: the figures of the group before must never stand under this area's names.
    cmbGroup->fill({});
    cmbGroup_Change();
    FillDataCombo(cmbGroup, formGroupsOfVillage(context().gConn, areas->codes()));
    cmbGroup->chooseFirst();
}

void GroupFormScreen::cmbGroup_Change()
{
    grid->empty();
    showAsStored();
}

void GroupFormScreen::cmdExport_Click()
{
    showAsStored();
    grid->copyAll();
    showWorkbook(exportSheet(), m_title);
}

frmRptMemSocioEco::frmRptMemSocioEco(const Host& host)
    : GroupFormScreen(host, {"frmRptMemSocioEco", {}, "Member Socio Eco Report", "grdMemSocioEco"})
{
}

QLabel* frmRptMemSocioEco::addCount(const QString& captionName, const QString& caption, const QString& name)
{
    auto* count = add<QLabel>(name);
    setLook(count, Look::Value);
    count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    count->setMinimumWidth(48);
    footer->addLayout(row(add<QLabel>(captionName, caption), count));
    footer->addSpacing(12);
    return count;
}

void frmRptMemSocioEco::showReport()
{
    FillSocioEcoGrid();
    ShowMemberCounts();
}

void frmRptMemSocioEco::FillSocioEcoGrid()
{
    grid->setTable(socioEconomicTable(context().gConn, enteredRequest()));
}

void frmRptMemSocioEco::ShowMemberCounts()
{
    m_counts = activeMemberCounts(context().gConn, enteredRequest());
    lblActiveMem->setText(m_counts ? QString::number(m_counts->all) : QString());
    lblMale->setText(m_counts ? QString::number(m_counts->male) : QString());
    lblFemale->setText(m_counts ? QString::number(m_counts->female) : QString());
}

Workbook frmRptMemSocioEco::exportSheet() const
{
    return socioEconomicSheet(grid->table(), m_counts, enteredRequest());
}

frmRptMemFinancialSummary::frmRptMemFinancialSummary(const Host& host)
    : GroupFormScreen(
        host, {"frmRptMemFinancialSummary", "Member Financial Summary", "Member Financial Summary", "grdMemFinSummary"})
{
}

void frmRptMemFinancialSummary::FillFinSummaryGrid()
{
    grid->setTable(memberFinanceTable(context().gConn, enteredRequest()));
}

Workbook frmRptMemFinancialSummary::exportSheet() const
{
    return groupTableSheet("Member Financial Summary", grid->table(), enteredRequest());
}

frmRptGrpOutStadingLoan::frmRptGrpOutStadingLoan(const Host& host)
    : GroupFormScreen(
        host, {"frmRptGrpOutStadingLoan", "Loan Outstanding", "Group Loan Outstanding", "grdGroupLoanOutStanding"})
{
}

void frmRptGrpOutStadingLoan::FillGroupLoanGrid()
{
    grid->setTable(groupLoanTable(context().gConn, enteredRequest()));
}

Workbook frmRptGrpOutStadingLoan::exportSheet() const
{
    return groupTableSheet("Group Loan Outstanding ", grid->table(), enteredRequest());
}

void frmRptGrpOutStadingLoan::showVillageSheet(VillageSheetBuilder& build, const QString& name)
{
    guarded([&] {
        Workbook workbook = [&] {
            const BusyPointer busy;
            return reportingAsStored(context().gConn, [&] { return build(context().gConn, enteredRequest()); });
        }();
        showWorkbook(std::move(workbook), name);
    });
}

} // namespace vittaram
