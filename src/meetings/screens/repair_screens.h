#pragma once

#include "meetings/repairs.h"
#include "ui/grid.h"
#include "ui/screen.h"

#include <QElapsedTimer>

namespace vittaram {

/// A repair of the whole workarea that one button starts.
class RepairScreen : public Screen
{
protected:
    RepairScreen(const Host& host, const QString& name, const QString& caption);

    /// Gives the screen its shape, with anything of its own above the button.
    void setContent(const LayoutItem& content);
    /// Shows how far the work has come, at once but not more often than the eye can follow.
    void showProgress(const QString& text);

    Button* const btnAddNew = add<Button>("btnAddNew", "&Generate Data");

private:
    virtual void btnAddNew_Click() = 0;

    QLabel* const StatusBar1 = add<QLabel>("StatusBar1");
    QElapsedTimer m_sinceRepaint;
};

/// Lists the member loans that have dropped out of the meetings, and carries them forward again.
class frmLoanFix : public RepairScreen
{
public:
    explicit frmLoanFix(const Host& host);

private:
    void Form_Load() override;
    void btnAddNew_Click() override;

    RecordGrid<DroppedLoan>* const fgAccChart = add<RecordGrid<DroppedLoan>>("fgAccChart");
    QLabel* const lblmsg = add<QLabel>("lblmsg");
};

/// Works out the accrued interest of the open member loans afresh.
class FormUpdateMtgTxnTbl : public RepairScreen
{
public:
    explicit FormUpdateMtgTxnTbl(const Host& host);

private:
    void btnAddNew_Click() override;
};

/// Re-creates the member rows of meetings that have none.
class frmUpdateMissingMtg : public RepairScreen
{
public:
    explicit frmUpdateMissingMtg(const Host& host);

private:
    void btnAddNew_Click() override;
};

} // namespace vittaram
