#include "meetings/screens/repair_screens.h"

#include "areas/area_source.h"
#include "ui/busy_pointer.h"
#include "ui/style.h"

namespace vittaram {

namespace {

const QString completed = QStringLiteral("Process Completed..!!!");

} // namespace

RepairScreen::RepairScreen(const Host& host, const QString& name, const QString& caption)
    : Screen(host, name, caption)
{
    setMinimumWidth(380);
    setLook(btnAddNew, Look::Primary);
    setLook(StatusBar1, Look::Note);
    markWriting({btnAddNew});
    onClick(btnAddNew, &RepairScreen::btnAddNew_Click);
}

void RepairScreen::setContent(const LayoutItem& content)
{
    setBody(column(heading(windowTitle()), grow(content), StatusBar1, buttons(btnAddNew)));
}

void RepairScreen::showProgress(const QString& text)
{
    StatusBar1->setText(text);
    if (!m_sinceRepaint.isValid() || m_sinceRepaint.hasExpired(100)) {
        StatusBar1->repaint();
        m_sinceRepaint.start();
    }
}

frmLoanFix::frmLoanFix(const Host& host)
    : RepairScreen(host, "frmLoanFix", "Loan fix")
{
    const auto number = [](int DroppedLoan::*member) {
        return [member](const DroppedLoan& loan) { return QString::number(loan.*member); };
    };
    fgAccChart->setColumns({{"GroupCode", 100, number(&DroppedLoan::groupCode)},
                            {"Member Code", 113, number(&DroppedLoan::memberCode)},
                            {"MaxOfMtgNo", 100, number(&DroppedLoan::latestMeeting)},
                            {"MtgNo", 100, [](const DroppedLoan&) { return QString(); }},
                            {"MaxOfMtgNo", 100, number(&DroppedLoan::loanNo)},
                            {"QMemberLoantxnmax.MaxOfMtgNo", 100, number(&DroppedLoan::lastPosition)}});
    fgAccChart->setRowsHint(14);
    setContent(column(add<QLabel>("Label1", "SHG Members"), grow(fgAccChart), lblmsg));
}

void frmLoanFix::Form_Load()
{
    const BusyPointer busy;
    fgAccChart->setRecords(droppedLoans(context().gConn, listScope(context())));
    btnAddNew->setEnabled(fgAccChart->rowCount() > 0);
    lblmsg->setText(fgAccChart->rowCount() > 0 ? "" : "No member loan taken");
}

void frmLoanFix::btnAddNew_Click()
{
    const BusyPointer busy;
    restoreDroppedLoans(context().gConn, listScope(context()), [this](int group, int member, int meeting) {
        showProgress(QString("%1              %2        %3").arg(group).arg(member).arg(meeting));
    });
    btnAddNew->setEnabled(false);
}

FormUpdateMtgTxnTbl::FormUpdateMtgTxnTbl(const Host& host)
    : RepairScreen(host, "FormUpdateMtgTxnTbl", "Mtg Loan Txn")
{
    setContent("Works out the accrued interest of all open member loans afresh.");
}

void FormUpdateMtgTxnTbl::btnAddNew_Click()
{
    const BusyPointer busy;
    UpdateMtgLoanTxn(
        context().gConn, listScope(context()), context().clock.today(), [this](int group, int member, int meeting) {
            showProgress(QString("Groupcode : %1         %2         %3").arg(group).arg(member).arg(meeting));
        });
    inform(completed);
}

frmUpdateMissingMtg::frmUpdateMissingMtg(const Host& host)
    : RepairScreen(host, "frmUpdateMissingMtg", "Missing Mtg")
{
    setContent("Re-creates the member rows of meetings that have none.");
}

void frmUpdateMissingMtg::btnAddNew_Click()
{
    const BusyPointer busy;
    UpdateMissingMtg(context().gConn, listScope(context()));
    inform(completed);
    btnAddNew->setEnabled(false);
}

} // namespace vittaram
