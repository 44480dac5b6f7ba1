#pragma once

#include "exchange/screens/import_screen.h"

namespace vittaram {

/// Imports households, or farmers with their micro-enterprises and household members, from a survey's database.
class frmImportOData : public DatabaseImportScreen
{
public:
    explicit frmImportOData(const Host& host);

private:
    void Form_Load() override;
    void inspectFile() override;
    bool remembersFile() const override { return false; }
    void FillClientCombo();
    void CmbClient_Change();
    void cmdImport_Click() override;

    PickList* CmbClient = add<PickList>("CmbClient");
    QCheckBox* chkHouseHold = add<QCheckBox>("chkHouseHold", "Household Profile");
    QCheckBox* chkMI = add<QCheckBox>("chkMI", "Micro Enterprise");
    QCheckBox* chkMember = add<QCheckBox>("chkMember", "HH Member Profile");
};

} // namespace vittaram
