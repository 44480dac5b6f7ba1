#include "groups/screens/register_dialogs.h"

#include "groups/screens/group_list_pane.h"
#include "ui/style.h"
#include "ui/text_box.h"

namespace vittaram {

frmMasterGroupSel::frmMasterGroupSel(const Host& host, AreaPath proposed)
    : Screen(host, "frmMasterGroupSel", "Select")
    , m_proposed(std::move(proposed))
{
    setLook(cmdOK, Look::Primary);
    setDefaultButton(cmdOK);
    setBody(column(m_areas, buttons(cmdOK, cmdCancel)));
    onClick(cmdOK, &frmMasterGroupSel::cmdOK_Click);
}

void frmMasterGroupSel::Form_Load()
{
    m_proposed.state.clear();
    m_areas->load(m_proposed);
}

void frmMasterGroupSel::cmdOK_Click()
{
    if (!passes({{m_areas->list(AreaLevel::Village), isCompleteArea(m_areas->codes()), "Please Select Village "}}))
        return;
    m_village = m_areas->codes();
    close();
}

frmFindGroup::frmFindGroup(const Host& host, const QWidget* list, std::function<void(const QString&)> search)
    : Screen(host, "frmFindGroup", "Find Group")
{
    openBeside(list);
    auto* Text1 = add<TextBox>("Text1");
    Text1->setWidthHint(36);
    setBody(Text1);
    onChange(Text1, [Text1, search = std::move(search)] { search(Text1->text()); });
}

void frmFindGroup::keyPressEvent(QKeyEvent* event)
{
    if (isEnter(*event) || event->matches(QKeySequence::Cancel))
        close();
}

frmListSHG::frmListSHG(const Host& host)
    : Screen(host, "frmListSHG", "Groupinterface")
{
    setLook(btnSubmit, Look::Primary);
    markWriting({btnSubmit});
    setBody(
        column(heading("Change Setting", "Label1"),
               grow(table({{add<QLabel>("Label2", "Group"), add<QLabel>("Label3", "Member")}, {ListSHG, Listmember}})),
               buttons(btnSubmit, btnClose)));
    onClick(btnSubmit, &frmListSHG::btnSubmit_Click);
}

void frmListSHG::Form_Load()
{
    for (const auto& [form, list] : m_lists) {
        for (const FieldSetting& setting : fieldSettings(context(), form)) {
            auto* entry = new QListWidgetItem(setting.field, list);
            entry->setCheckState(setting.shown ? Qt::Checked : Qt::Unchecked);
        }
    }
}

void frmListSHG::btnSubmit_Click()
{
    std::vector<FieldSetting> settings;
    for (const auto& [form, list] : m_lists) {
        for (int row = 0; row < list->count(); ++row)
            settings.push_back({form, list->item(row)->text(), list->item(row)->checkState() == Qt::Checked});
    }
    saveFieldSettings(context(), settings);
    close();
}

} // namespace vittaram
