#pragma once

#include "exchange/export_file_import.h"
#include "exchange/screens/import_screen.h"

#include <QStatusBar>

namespace vittaram {

/// Imports the groups of an export file with their members, meetings and loans. The file itself says which area.
class frmImportData : public ImportScreen
{
public:
    explicit frmImportData(const Host& host);

private:
    void Form_Load() override;
    void inspectFile() override;
    QString explain(const Error& failure) const override
    {
        // A file made to harm the reader is no mere wrong choice of file.
        return dynamic_cast<const HeldContentError*>(&failure) ? failure.message()
                                                               : "Invalid Workarea\n" + failure.message();
    }
    void cmdImport_Click() override;

    /// Fills the lists from the top; a level without a code shows its first entry.
    void showArea(AreaPath codes);
    /// Or what the user is told when the file describes none.
    std::variant<ExportedArea, QString> describedArea();

    QLabel* Label25 = add<QLabel>("Label25", "Block");
    QLabel* Label29 = add<QLabel>("Label29", "Cluster");
    PickList* cmbDist = add<PickList>("cmbDist");
    PickList* cmbBlock = add<PickList>("cmbBlock");
    PickList* cmbCluster = add<PickList>("cmbCluster");
    QCheckBox* ChkGroup = add<QCheckBox>("ChkGroup", "Group");
    QCheckBox* ChkGroupMeeting = add<QCheckBox>("ChkGroupMeeting", "Group Meetings");
    ImportModeOptions* m_groupMode = add<ImportModeOptions>("groupMode", 1);
    ImportModeOptions* m_meetingMode = add<ImportModeOptions>("meetingMode", 2);
    QLabel* ExportLevel = add<QLabel>("ExportLevel");
    QStatusBar* StatusBar1 = add<QStatusBar>("StatusBar1");
};

} // namespace vittaram
