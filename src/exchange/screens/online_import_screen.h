#pragma once

#include "exchange/screens/import_screen.h"

namespace vittaram {

/// Imports areas, banks, groups, members and meetings from the database of the online system.
class frmImportOnlineData : public DatabaseImportScreen
{
public:
    explicit frmImportOnlineData(const Host& host);

private:
    void inspectFile() override;
    void cmdImport_Click() override;

    QCheckBox* ChkGroup = add<QCheckBox>("ChkGroup", "SHG Profile");
    QCheckBox* chkMember = add<QCheckBox>("chkMember", "Member Profile");
    QCheckBox* ChkMeeting = add<QCheckBox>("ChkMeeting", "Meeting");
};

} // namespace vittaram
