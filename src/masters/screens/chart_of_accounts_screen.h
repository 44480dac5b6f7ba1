#pragma once

#include "masters/chart_of_accounts.h"
#include "ui/grid.h"
#include "ui/pick_list.h"
#include "ui/text_box.h"

namespace vittaram {

/// The sub-heads under which a meeting books its other receipts, payments, deposits and withdrawals.
class frmMasterAccChart : public Screen
{
public:
    explicit frmMasterAccChart(const Host& host);

private:
    void Form_Load() override;
    void cmb_Head_Change();
    void cmdAdd_Click();
    void cmdSave_Click();
    void cmddelete_Click();
    void RefreshSubHeadGrid();
    void ShowSubHeadRow();

    std::optional<ChartHead> chosenHead() const { return ChartHead::fromCode(cmb_Head->code()); }

    PickList* const cmb_Head = add<PickList>("cmb_Head");
    TextBox* const txtAccCd = add<TextBox>("txtAccCd");
    TextBox* const txtAccName = add<TextBox>("txtAccName");
    RecordGrid<ChartSubHead>* const fgAccChart = add<RecordGrid<ChartSubHead>>("fgAccChart");
    Button* const cmdAdd = add<Button>("cmdAdd", "&ADD");
    Button* const cmdSave = add<Button>("cmdSave", "&SAVE");
    Button* const cmddelete = add<Button>("cmddelete", "&DELETE");
    Button* const cmdExit = addCloseButton("cmdExit", "&EXIT");
};

} // namespace vittaram
