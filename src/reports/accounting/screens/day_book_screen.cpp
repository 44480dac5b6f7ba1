#include "reports/accounting/screens/day_book_screen.h"

#include "meetings/stored_figures.h"
#include "reports/accounting/voucher_reports.h"
#include "ui/busy_pointer.h"
#include "ui/style.h"

namespace vittaram {

namespace {

enum ReportIndex { DayBookIndex, GeneralLedgerIndex };

constexpr int daysAtOpening = 30;

} // namespace

DayBookGL::DayBookGL(const Host& host)
    : Screen(host, "DayBookGL", "DayBook and GL")
{
    // It has no button that closes it, and only its choices are lost.
    closeOnEscape();
    areas->setSource(std::make_unique<VoucherAreas>(context().gConn));
    lstReport->addItems({"Day book", "General Ledger"});
    lstReport->setFixedSize(140, 100);
    areas->addField("Group", cmbGroup, 2);
    areas->addField("Date From :", dtpFrom);
    areas->addField("Date To :", dtpTo);
    areas->addField(stretch, cmdReport);
    setLook(cmdReport, Look::Primary);

    QBoxLayout* choices = row(lstReport, grow(column(areas, stretch)));
    choices->setSpacing(20);
    choices->setContentsMargins(0, 6, 0, 6);
    setBody(column(heading("Day Book / General Leder Report", "Label2"), choices, stretch));

    onChange(areas, &DayBookGL::cmbVillage_Change);
    onClick(cmdReport, &DayBookGL::cmdReport_Click);
}

AreaListsOptions DayBookGL::listOptions()
{
    AreaListsOptions options{.scoped = false, .stepButtons = false, .fourth = FourthLevel::Cluster, .fieldsPerLine = 3};
    options.showsState = false;
    return options;
}

void DayBookGL::Form_Load()
{
    areas->load();
    const QDate today = context().clock.today();
    dtpFrom->setDate(today.addDays(-daysAtOpening));
    dtpTo->setDate(today);
}

void DayBookGL::cmbVillage_Change()
{
    FillDataCombo(cmbGroup, voucherGroupChoices(context().gConn, areas->codes()));
    cmbGroup->chooseFirst();
}

void DayBookGL::cmdReport_Click()
{
    const QListWidgetItem* report = lstReport->selectedItems().value(0);
    if (!report)
        return;
    ReportRequest request(context());
    request.area = areas->codes();
    request.areaNames = areas->names();
    request.groupName = cmbGroup->text();
    request.period = {dtpFrom->date(), dtpTo->date()};

    Workbook workbook = [&] {
        const BusyPointer busy;
        return reportingAsStored(context().gConn, [&] {
            return lstReport->row(report) == DayBookIndex ? ShowDayBook(context().gConn, request)
                                                          : ShowGenLedger(context().gConn, request);
        });
    }();
    showWorkbook(std::move(workbook), report->text());
}

} // namespace vittaram
