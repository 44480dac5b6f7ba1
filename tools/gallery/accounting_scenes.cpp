#include "gallery/gallery.h"
#include "reports/accounting/screens/accounting_reports_screen.h"
#include "reports/accounting/screens/day_book_screen.h"

namespace vittaram {

namespace {

const Scene statements("accounting-statements", [](Gallery& gallery) {
    const auto screen = gallery.open<frmAccountingReports>();
    control<QSpinBox>(*screen, "UpDown1").setValue(gallery.context().clock.today().year() - 1);
    for (const char* option : {"OpTrialBalance", "OpCashBook", "opBankBook", "opMemBal", "opMemPassbook"}) {
        click(*screen, option);
        gallery.report(*screen, "cmdReport");
    }
    gallery.picture(*screen);

    control<PickList>(*screen, "cmbGroup").step(1);
    for (const char* hidden : {"OpGenLedCash", "opGenLedBank", "opBalSheet"}) {
        control<QRadioButton>(*screen, hidden).setChecked(true);
        gallery.report(*screen, "cmdReport");
    }
});

/// The sample has neither the day book's state nor vouchers, so its areas are moved there and its bank transactions
/// are copied.
void addVouchers(Database& db)
{
    for (const QString table : {"tblMst2District", "tblMst3Block", "tblMst4Cluster", "tblMst5Village", "tblMstGp"})
        db.run("UPDATE " + table + " SET StateCode = 'QJ'");
    db.run("UPDATE tblMstGp SET ClusterCode = PanchayatCode");
    db.run(R"(
        INSERT INTO Financial_Transactions (GroupCode, MtgNo, VDate, VType, GLCode, Narration, amount)
        SELECT GroupCode, MtgNo, TransDate, 'B', 2512, Description, coalesce(Deposit_Receipt, -Withdrawal_Payment)
        FROM Financial_Transactions_Oth JOIN Ac_SubHead s ON s.UID = AUID WHERE TransDate IS NOT NULL)");
}

const Scene dayBook("accounting-day-book", [](Gallery& gallery) {
    addVouchers(gallery.db());
    const auto screen = gallery.open<DayBookGL>();
    control<DatePicker>(*screen, "dtpFrom").setDate(gallery.context().clock.today().addMonths(-3));
    for (const int report : {0, 1}) {
        control<QListWidget>(*screen, "lstReport").setCurrentRow(report);
        gallery.report(*screen, "cmdReport");
    }
    gallery.picture(*screen);
});

} // namespace

} // namespace vittaram
