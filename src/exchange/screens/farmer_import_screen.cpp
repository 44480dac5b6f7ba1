#include "exchange/screens/farmer_import_screen.h"

#include "exchange/farmer_import.h"
#include "exchange/source_areas.h"

namespace vittaram {

frmImportOData::frmImportOData(const Host& host)
    : DatabaseImportScreen(host, "frmImportOData", "frmImportData", "Database File (*.accdb)")
{
    arrange("Import  Data", {{add<QLabel>("Client", "Client"), CmbClient}}, {chkHouseHold, chkMI, chkMember});
    on(CmbClient, &PickList::picked, &frmImportOData::CmbClient_Change);
}

void frmImportOData::Form_Load()
{
    for (const ImportFieldSetting& setting : importFieldSettings(context().gConn, context().gClientID)) {
        if (QWidget* control = findControl(setting.control))
            control->setVisible(setting.shown);
    }
    if (context().gClientID == 3)
        showAll({chkMI, chkMember}, false);
}

void frmImportOData::inspectFile()
{
    FillClientCombo();
    m_areas->setSource(std::make_unique<FarmerAreas>(source(), context(), CmbClient->code()));
    m_areas->load();
}

void frmImportOData::FillClientCombo()
{
    if (context().gClientID != farmersClient)
        return;
    FillDataCombo(CmbClient, FarmerAreas::clientsOf(*source()));
    CmbClient->chooseFirst();
}

void frmImportOData::CmbClient_Change()
{
    m_areas->setSource(std::make_unique<FarmerAreas>(source(), context(), CmbClient->code()));
    m_areas->load({.state = m_areas->codes().state});
}

void frmImportOData::cmdImport_Click()
{
    const AreaPath area = m_areas->codes();
    const FarmerImportRequest request{
        CmbClient->code(),      area.state,    area.district, chkHouseHold->isChecked(), chkMI->isChecked(),
        chkMember->isChecked(), m_mode->mode()};
    if (hasOptions(hasNeededChoices(context(), request)))
        runImport([&](SourceFile& file) { return importFarmerData(context(), file, request); });
}

} // namespace vittaram
