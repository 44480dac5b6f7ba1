#include "reports/additional/screens/summary_screens.h"

#include "meetings/stored_figures.h"
#include "reports/additional/table_sheets.h"
#include "ui/busy_pointer.h"

namespace vittaram {

namespace {

/// The group summary offers the districts and blocks of this state, whichever states the client has.
const std::vector<int> summaryStates{20};

} // namespace

shgsum::shgsum(const Host& host)
    : SummaryScreen(host, "shgsum", "SHG Summary", {summaryStates, summaryStates}, false)
{
    cmblevel->setMinimumContentsLength(14);
    grdgroup->setRowsHint(12);
    arrange("SHG SUMMARY", row(boldLabel("Reporting Level", cmblevel), cmblevel, stretch),
            {{"Bank", cmbBank}, {"Promoted by", cmbpromo}}, "Formation Date", "Renewal Date ");

    onChange(cmblevel, &shgsum::cmblevel_Change);
    const QWidgetList allLists{cmbDist, cmbBank, cmbpromo};
    setRules({{cmbDist, {cmbBank}},
              {cmbBlock, {cmbBank}},
              {cmbCluster, {cmbBank}},
              {cmbVillage, allDates + QWidgetList{cmbBank, cmbpromo}},
              {cmbBank, allDates + QWidgetList{cmbDist, cmbpromo}},
              {cmbpromo, allDates + QWidgetList{cmbDist, cmbBank}},
              {.filter = toDTPicker1, .clears = renewalDates + allLists, .refreshes = false},
              {.filter = DTPicker2renew, .clears = formationDates + allLists, .refreshes = false}});
}

void shgsum::Form_Load()
{
    Database& gConn = context().gConn;
    areas->load();
    FillDataCombo(cmbBank, banksByCode(gConn, context().gClientID));
    FillDataCombo(cmbpromo, fundingSources(gConn));
    FillDataCombo(cmblevel, reportingLevels(gConn));
    cmblevel->chooseFirst();
}

void shgsum::cmblevel_Change()
{
    const int level = cmblevel->code().toInt();
    if (level > 0 && level < static_cast<int>(AreaLevel::Village))
        clear({areas->list(areaLevels.at(level + 1))});
    RefreshGroupGrid();
}

void shgsum::RefreshGroupGrid()
{
    const BusyPointer busy;
    SummaryFilter filter = enteredFilter();
    filter.level = cmblevel->code().toInt();
    if (hasGroupSummary(filter)) {
        m_shown = filter;
        context().gFilteredOn = groupSummaryFilterText(filter, context().settings.shortDateFormat);
    }
    grdgroup->empty();
    grdgroup->setTable(reportingAsStored(context().gConn, [&] { return groupSummary(context().gConn, m_shown); }));
}

void shgsum::ExportGroupGrid()
{
    RefreshGroupGrid();
    grdgroup->copyAll();
    showWorkbook(groupSummarySheet(grdgroup->table(), context().gFilteredOn), windowTitle());
}

shgmemsumm::shgmemsumm(const Host& host)
    : SummaryScreen(host, "shgmemsumm", "SHG Members Summary", {}, true)
{
    grdgroup->setRowsHint(3);
    arrange(windowTitle(), nullptr, {{"Bank", cmbBank}, {"Group", cmbgrp}, {"Promoted by", cmbpromo}},
            "Select Formation Date ", "Select Renewal Date ");

    setRules({{cmbDist, {cmbBank, cmbgrp}},
              {cmbBlock, {cmbBank}},
              {cmbCluster, {cmbBank}},
              {cmbVillage, allDates + QWidgetList{cmbBank, cmbpromo}},
              {cmbBank, allDates + QWidgetList{cmbDist, cmbpromo}},
              {cmbgrp, allDates + QWidgetList{cmbDist, cmbBank, cmbpromo}},
              {cmbpromo, allDates + QWidgetList{cmbDist, cmbBank}},
              {toDTPicker1, renewalDates + QWidgetList{cmbDist, cmbBank, cmbpromo}},
              {DTPicker2renew, formationDates + QWidgetList{cmbDist, cmbpromo}}});
}

void shgmemsumm::Form_Load()
{
    Database& gConn = context().gConn;
    setTabOrder(CommandButton1, cmbpromo);
    FillDataCombo(cmbBank, banksByCode(gConn, context().gClientID));
    FillDataCombo(cmbgrp, groupsInScope(gConn, formScope(context())));
    FillDataCombo(cmbpromo, fundingSources(gConn));
    // The promoter stays chosen only where the area lists do not lead to a village.
    cmbpromo->chooseFirst();
    areas->load();
}

void shgmemsumm::RefreshGroupGrid()
{
    const BusyPointer busy;
    SummaryFilter filter = enteredFilter();
    filter.group = {cmbgrp->code(), cmbgrp->text()};
    grdgroup->empty();
    grdgroup->setTable(reportingAsStored(context().gConn, [&] { return memberSummary(context().gConn, filter); }));
}

void shgmemsumm::ClearFiltersExceptPromoter()
{
    clear(allDates + QWidgetList{cmbBank, cmbgrp, cmbDist});
    RefreshGroupGrid();
}

void shgmemsumm::CommandButton1_Click()
{
    showWorkbook(plainTableSheet(grdgroup->table()), "grsum" + context().clock.today().toString(u"ddMMyyyy"));
}

} // namespace vittaram
