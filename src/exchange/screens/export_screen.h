#pragma once

#include "areas/screens/area_lists.h"
#include "ui/date_picker.h"

#include <QCheckBox>

namespace vittaram {

/// Exports an area's groups, members and meetings of a period to a file.
class frmExportData : public Screen
{
public:
    explicit frmExportData(const Host& host);

private:
    static AreaListsOptions areaOptions();

    void Form_Load() override;
    bool dtFrom_Validate();
    bool dtTo_Validate();
    void cmdSelect_Click();
    void cmdExport_Click();
    void showPath(const QString& path);

    AreaLists* m_areas = add<AreaLists>("areas", areaOptions());
    QCheckBox* chkGroups = add<QCheckBox>("chkGroups", "Groups");
    QCheckBox* ChkGroupMember = add<QCheckBox>("ChkGroupMember", "Group Members");
    QCheckBox* ChkGroupMeeting = add<QCheckBox>("ChkGroupMeeting", "Group Meetings");
    DatePicker* dtFrom = add<DatePicker>("dtFrom", "dd MMM , yyyy");
    DatePicker* dtTo = add<DatePicker>("dtTo", "dd MMM , yyyy");
    TextBox* TxtLocation = add<TextBox>("TxtLocation");
    Button* cmdSelect = add<Button>("cmdSelect", "...");
    Button* cmdExport = add<Button>("cmdExport", "&Export");

    QString m_folder;
};

} // namespace vittaram
