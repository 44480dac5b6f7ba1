#include "exchange/screens/online_import_screen.h"

#include "exchange/online_import.h"
#include "exchange/source_areas.h"

namespace vittaram {

frmImportOnlineData::frmImportOnlineData(const Host& host)
    : DatabaseImportScreen(host, "frmImportOnlineData", "Import Online Data", "Database File (*.mdb)")
{
    arrange("Import Online Data", {}, {ChkGroup, chkMember, ChkMeeting});
}

void frmImportOnlineData::inspectFile()
{
    requireOnlineData(*source());
    m_areas->setSource(std::make_unique<OnlineAreas>(source(), context()));
    m_areas->load();
}

void frmImportOnlineData::cmdImport_Click()
{
    OnlineImportRequest request{m_areas->codes(), ChkGroup->isChecked(), chkMember->isChecked(),
                                ChkMeeting->isChecked(), m_mode->mode()};
    // For a user who is not held to a state, the state narrows only the lists.
    if (listScope(context()).state.isEmpty())
        request.area.state = allCode;
    if (hasOptions(!request.area.state.isEmpty()))
        runImport([&](SourceFile& file) {
            return importOnlineData(context().gConn, file, request, context().clock.today());
        });
}

} // namespace vittaram
