#include "exchange/screens/export_file_import_screen.h"

#include "core/numbers.h"
#include "ui/busy_pointer.h"
#include "ui/style.h"

namespace vittaram {

frmImportData::frmImportData(const Host& host)
    : ImportScreen(host, "frmImportData", "Import Data", "Database File (*.vrE)")
{
    setBody(column(
        heading("Import Data", "Label1"),
        form({fileRow(), {add<QLabel>("Label26", "District"), cmbDist}, {Label25, cmbBlock}, {Label29, cmbCluster}}),
        box({}, table({{ChkGroup, m_groupMode}, {ChkGroupMeeting, m_meetingMode}}), "Frame1"), stretch, buttonRow(),
        StatusBar1));
    setLook(ExportLevel, Look::Note);
    StatusBar1->addPermanentWidget(ExportLevel);
    StatusBar1->setSizeGripEnabled(false);
}

void frmImportData::Form_Load()
{
    enableAll({cmbDist, cmbBlock, cmbCluster}, false);
    showArea({});
}

void frmImportData::showArea(AreaPath codes)
{
    for (const auto& [level, list] :
         {std::pair{AreaLevel::District, cmbDist}, {AreaLevel::Block, cmbBlock}, {AreaLevel::Panchayat, cmbCluster}}) {
        const Choices areas = areasByNumber(context().gConn, level, codes);
        FillDataCombo(list, areas);
        const QString wanted = codes[level];
        const auto known = std::ranges::find_if(
            areas, [&](const Choice& area) { return leadingNumber(area.code) == leadingNumber(wanted); });
        if (wanted.isEmpty())
            list->chooseFirst();
        else
            list->setOrAdd(known != areas.end() ? *known : Choice{wanted, wanted});
        codes[level] = list->code();
    }
}

void frmImportData::inspectFile()
{
    ChkGroup->setChecked(false);
    ChkGroupMeeting->setChecked(false);
    const ExportFileInfo info = inspectExportFile(*source());
    ChkGroup->setChecked(info.groups);
    ChkGroupMeeting->setChecked(info.meetings);
    if (!info.area)
        return;

    ExportLevel->setText(info.area->level);
    showArea(info.area->codes);
    showAll({Label25, cmbBlock}, info.area->deepest() >= AreaLevel::Block);
    showAll({Label29, cmbCluster}, info.area->deepest() >= AreaLevel::Panchayat);
}

std::variant<ExportedArea, QString> frmImportData::describedArea()
{
    try {
        const BusyPointer busy;
        if (const std::optional<ExportedArea> area = inspectExportFile(*source()).area)
            return *area;
        return "Invalid Workarea\nThe file " + TxtLocation->text() + " does not say which area it holds.";
    } catch (const Error& failure) {
        return explain(failure);
    }
}

void frmImportData::cmdImport_Click()
{
    StatusBar1->clearMessage();
    const std::variant<ExportedArea, QString> described = describedArea();
    const auto* area = std::get_if<ExportedArea>(&described);
    if (!area) {
        inform(std::get<QString>(described), failureTitle);
        return;
    }
    const BusyPointer busy;
    importExportFile(context().gConn, *source(), *area, m_groupMode->mode(), m_meetingMode->mode(),
                     context().clock.today());
    StatusBar1->showMessage("Data Imported Successfully ");
}

} // namespace vittaram
