#include "exchange/screens/export_screen.h"

#include "exchange/export.h"
#include "exchange/screens/browse_folder.h"
#include "ui/busy_pointer.h"
#include "ui/style.h"

namespace vittaram {

frmExportData::frmExportData(const Host& host)
    : Screen(host, "frmExportData", "Export Data")
{
    m_areas->addField("From", row(grow(dtFrom), "To", grow(dtTo)));
    m_areas->addField("Select File Name", row(grow(TxtLocation), cmdSelect));
    setBody(column(heading("Export Data", "Label1"), m_areas,
                   box({}, row(chkGroups, ChkGroupMember, ChkGroupMeeting, stretch), "Frame1"), stretch,
                   buttons(cmdExport, addCloseButton("cmdClose", "&Close"))));

    for (QCheckBox* content : {chkGroups, ChkGroupMember, ChkGroupMeeting})
        content->setChecked(true);
    for (DatePicker* picker : {dtFrom, dtTo})
        picker->setRange({1960, 1, 1}, {2099, 12, 31});
    TxtLocation->setReadOnly(true);
    TxtLocation->setFocusPolicy(Qt::ClickFocus);
    TxtLocation->setWidthHint(44);
    setLook(cmdExport, Look::Primary);
    markWriting({cmdExport});

    onLeave(dtFrom, &frmExportData::dtFrom_Validate);
    onLeave(dtTo, &frmExportData::dtTo_Validate);
    onClick(cmdSelect, &frmExportData::cmdSelect_Click);
    onClick(cmdExport, &frmExportData::cmdExport_Click);
}

AreaListsOptions frmExportData::areaOptions()
{
    return {.offersAll = true, .controls = {{AreaLevel::State, {"State", "CmbState", "cmbStatePrev", "cmbStateNext"}}}};
}

void frmExportData::Form_Load()
{
    if (context().gClientID == 1) {
        chkGroups->setChecked(false);
        chkGroups->hide();
    }
    // A user's own state is offered even when it is none of the client's.
    if (!listScope(context()).state.isEmpty())
        m_areas->setSource(std::make_unique<HierarchyTables>(context().gConn, std::nullopt));
    m_areas->load();

    const QDate today = context().clock.today();
    dtFrom->setDate(today.addMonths(-1));
    dtTo->setDate(today);
}

bool frmExportData::dtFrom_Validate()
{
    if (dtFrom->date() > context().clock.today()) {
        say("From Date is entered as beyond current date.");
        return false;
    }
    return dtTo_Validate();
}

bool frmExportData::dtTo_Validate()
{
    if (dtFrom->date() < dtTo->date())
        return true;
    say("Please ensure that From date is prior to the To date");
    return false;
}

void frmExportData::cmdSelect_Click()
{
    // A cancel keeps the folder chosen before, which the box still shows.
    const QString chosen =
        BrowseFolder(host(), "Choose the folder for the export file", m_folder.isEmpty() ? QDir::homePath() : m_folder);
    if (chosen.isEmpty())
        return;
    m_folder = chosen;
    // What the export proposes; it names the file by the moment it is written.
    showPath(QDir(m_folder).filePath(exportFileName(m_areas->names(), context().clock.now())));
}

/// A long path does not fit the box: its tip holds the whole of it.
void frmExportData::showPath(const QString& path)
{
    TxtLocation->setText(QDir::toNativeSeparators(path));
    TxtLocation->setToolTip(TxtLocation->text());
}

void frmExportData::cmdExport_Click()
{
    if (!passes({{cmdSelect, !m_folder.isEmpty(), "Select path"},
                 {nullptr, m_areas->list(AreaLevel::State)->hasChoice(), "Sorry - No options available"}},
                applicationTitle, Icon::None))
        return;

    const WrittenExport written = [&] {
        const BusyPointer busy;
        return PrepareExportFile(context(), {.folder = m_folder,
                                             .area = m_areas->codes(),
                                             .names = m_areas->names(),
                                             .period = {dtFrom->date(), dtTo->date()},
                                             .groups = chkGroups->isChecked(),
                                             .members = ChkGroupMember->isChecked(),
                                             .meetings = ChkGroupMeeting->isChecked()});
    }();
    showPath(written.path);
    inform(written.summary, "Data Exported");
}

} // namespace vittaram
