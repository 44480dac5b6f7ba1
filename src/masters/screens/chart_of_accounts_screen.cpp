#include "masters/screens/chart_of_accounts_screen.h"

#include "ui/style.h"

namespace vittaram {

frmMasterAccChart::frmMasterAccChart(const Host& host)
    : Screen(host, "frmMasterAccChart", "Chart of Accounts")
{
    FormatFlexGrid(fgAccChart);
    fgAccChart->setColumns({{"Sub Head", 80, &ChartSubHead::code}, {"Description", 280, &ChartSubHead::description}});
    cmb_Head->setMinimumContentsLength(26);
    txtAccCd->setEnabled(false);
    setLook(cmdSave, Look::Primary);
    markWriting({cmdAdd, cmdSave, cmddelete});

    QGridLayout* entry = form({{"Acc Head", cmb_Head}, {"Code", txtAccCd}, {"Description", txtAccName}});
    setBody(column(heading("Chart of Accounts"), row(grow(fgAccChart), box({}, column(entry, stretch))),
                   buttons(cmdAdd, cmdSave, cmddelete, cmdExit)));

    onChange(cmb_Head, &frmMasterAccChart::cmb_Head_Change);
    on(fgAccChart, &Grid::rowChosen, &frmMasterAccChart::ShowSubHeadRow);
    onClick(cmdAdd, &frmMasterAccChart::cmdAdd_Click);
    onClick(cmdSave, &frmMasterAccChart::cmdSave_Click);
    onClick(cmddelete, &frmMasterAccChart::cmddelete_Click);
}

void frmMasterAccChart::Form_Load()
{
    FillDataCombo(cmb_Head, chartHeads(context().gConn));
    cmb_Head->setText("Borrowings From Others");
}

void frmMasterAccChart::cmb_Head_Change()
{
    RefreshSubHeadGrid();
    if (!chosenHead())
        inform("Invalid selection", "Chart of Accounts");
}

void frmMasterAccChart::cmdAdd_Click()
{
    const std::optional<ChartHead> head = chosenHead();
    if (!passes({{cmb_Head, head.has_value(), "Invalid selection"}}, "Chart of Accounts"))
        return;
    txtAccCd->setText(nextSubHeadCode(context().gConn, *head));
    txtAccName->clear();
    txtAccName->setEnabled(true);
    focusOn(txtAccName);
}

void frmMasterAccChart::cmdSave_Click()
{
    if (txtAccCd->isBlank() || !passes({{txtAccName, !txtAccName->isBlank(), "Please enter SubHead Description"}}))
        return;
    saveSubHead(context().gConn, chosenHead().value(), txtAccCd->text(), txtAccName->text());
    RefreshSubHeadGrid();
}

void frmMasterAccChart::cmddelete_Click()
{
    if (!txtAccCd->isBlank() && passes(deleteSubHead(context().gConn, chosenHead().value(), txtAccCd->text())))
        RefreshSubHeadGrid();
}

void frmMasterAccChart::RefreshSubHeadGrid()
{
    const std::optional<ChartHead> head = chosenHead();
    fgAccChart->setRecords(head ? subHeadsOf(context().gConn, *head) : std::vector<ChartSubHead>());
    fgAccChart->setCurrentRow(0);
    ShowSubHeadRow();
}

void frmMasterAccChart::ShowSubHeadRow()
{
    const ChartSubHead subHead = fgAccChart->currentRecord().value_or(ChartSubHead());
    txtAccCd->setText(subHead.code);
    txtAccName->setText(subHead.description);
    txtAccName->setEnabled(!subHead.original);
}

} // namespace vittaram
