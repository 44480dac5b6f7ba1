#include "reports/accounting/screens/accounting_reports_screen.h"

#include "meetings/stored_figures.h"
#include "reports/accounting/report_run.h"
#include "ui/busy_pointer.h"
#include "ui/style.h"

namespace vittaram {

namespace {

const QString screenTitle = "Accounting Reports";
const QString noData = "No data for display";
constexpr int yearAtOpening = 2011;

} // namespace

frmAccountingReports::frmAccountingReports(const Host& host)
    : Screen(host, "frmAccountingReports", screenTitle)
{
    // It has no button that closes it, and only its choices are lost.
    closeOnEscape();
    UpDown1->setValue(yearAtOpening);
    setLook(txtYear, Look::Value);
    txtYear->setAlignment(Qt::AlignCenter);
    areas->addField("Group", cmbGroup);
    QBoxLayout* year = row(grow(txtYear), UpDown1);
    year->setSpacing(1);
    areas->addField("Financial Year", row(grow(year), stretch));
    areas->setMinimumWidth(380);
    setLook(cmdReport, Look::Primary);
    setDefaultButton(cmdReport);

    QBoxLayout* choices = row(grow(column(stretch, areas)), optionFrame());
    choices->setSpacing(20);
    choices->setContentsMargins(0, 6, 0, 6);
    setBody(column(heading(screenTitle), choices, stretch, buttons(cmdReport)));

    onChange(areas, &frmAccountingReports::FillGroupCombo);
    onChange(UpDown1, &frmAccountingReports::UpDown1_Change);
    onClick(cmdReport, &frmAccountingReports::cmdReport_Click);
}

QRadioButton* frmAccountingReports::addOption(const QString& name, const QString& caption)
{
    auto* button = add<QRadioButton>(name);
    button->setAccessibleName(caption);
    return button;
}

QGroupBox* frmAccountingReports::optionFrame()
{
    const auto withCaption = [](QRadioButton* button) {
        return std::vector<LayoutItem>{button, button->accessibleName()};
    };
    const std::vector<LayoutItem> balanceSheet = withCaption(opBalSheet);
    QGridLayout* options =
        table({withCaption(OpTrialBalance), withCaption(OpCashBook), withCaption(opBankBook), withCaption(opMemBal),
               withCaption(opMemPassbook), withCaption(OpGenLedCash), withCaption(opGenLedBank), balanceSheet});
    options->setColumnStretch(1, 1);
    options->setRowStretch(options->rowCount(), 1);
    QGroupBox* frame = box("Select Report", options);
    frame->setMinimumWidth(220);
    showAll({OpGenLedCash, opGenLedBank, opBalSheet, balanceSheet.back().widget}, false);
    return frame;
}

void frmAccountingReports::Form_Load()
{
    areas->load();
    UpDown1_Change();
    focusOn(areas->list(AreaLevel::State));
}

void frmAccountingReports::FillGroupCombo()
{
    if (!areas->list(AreaLevel::Village)->hasChoice())
        return;
    FillDataCombo(cmbGroup, statementGroupChoices(context().gConn, areas->codes()));
    cmbGroup->chooseFirst();
}

void frmAccountingReports::UpDown1_Change()
{
    txtYear->setText(financialYearText(UpDown1->value()));
}

ReportRequest frmAccountingReports::enteredRequest() const
{
    ReportRequest request(context());
    request.area = areas->codes();
    request.areaNames = areas->names();
    request.groupCode = cmbGroup->code().toInt();
    request.groupName = cmbGroup->text();
    request.period = Period::financialYear(UpDown1->value());
    return request;
}

void frmAccountingReports::cmdReport_Click()
{
    ShowReport();
}

void frmAccountingReports::ShowReport()
{
    if (!cmbGroup->hasChoice() || !areas->list(AreaLevel::Village)->hasChoice())
        return;
    Database& gConn = context().gConn;
    const ReportRequest request = enteredRequest();
    const auto asStored = [&](const auto& build) {
        return reportingAsStored(gConn, [&] { return build(gConn, request); });
    };
    const Choices groups = asStored(groupsToReport);
    if (groups.empty())
        return inform(noData, screenTitle);

    if (OpGenLedCash->isChecked())
        showLedger(asStored(RptGenLedgerCash), OpGenLedCash, "Cash Book");
    else if (opGenLedBank->isChecked())
        showLedger(asStored(RptGenLedgerBank), opGenLedBank, "Bank Book");
    else if (opBalSheet->isChecked())
        showWorkbook(asStored(RptBalanceSheet), opBalSheet->accessibleName());

    const auto chosen = std::ranges::find_if(m_perGroupOptions,
                                             [](const PerGroupOption& option) { return option.button->isChecked(); });
    const bool isPerGroup = chosen != m_perGroupOptions.end();
    Workbook workbook = [&] {
        const BusyPointer busy;
        return reportingAsStored(gConn, [&] {
            return statementsOfGroups(gConn, request, groups, isPerGroup ? chosen->statement : nullptr);
        });
    }();
    showWorkbook(std::move(workbook), isPerGroup ? chosen->button->accessibleName() : screenTitle);
}

void frmAccountingReports::showLedger(std::optional<Workbook> ledger, const QRadioButton* option, const QString& title)
{
    if (ledger)
        showWorkbook(std::move(*ledger), option->accessibleName());
    else
        inform(noData, title);
}

} // namespace vittaram
