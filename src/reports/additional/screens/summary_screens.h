#pragma once

#include "reports/additional/screens/summary_screen.h"

namespace vittaram {

/// Counts groups and members for each area of a reporting level.
class shgsum : public SummaryScreen
{
public:
    explicit shgsum(const Host& host);

    void RefreshGroupGrid() override;

private:
    void Form_Load() override;
    void cmblevel_Change();
    void CommandButton1_Click() override { ExportGroupGrid(); }
    void ExportGroupGrid();

    PickList* const cmblevel = add<PickList>("cmblevel");
    /// The last filter that asked for anything.
    SummaryFilter m_shown;
};

/// Counts the members of the groups of one filter by gender, well-being and social category.
class shgmemsumm : public SummaryScreen
{
public:
    explicit shgmemsumm(const Host& host);

    void RefreshGroupGrid() override;
    /// No control of the screen does this.
    void ClearFiltersExceptPromoter();

private:
    void Form_Load() override;
    void CommandButton1_Click() override;

    PickList* const cmbgrp = addFilterList("cmbgrp");
};

} // namespace vittaram
