#pragma once

#include "areas/screens/area_lists.h"
#include "groups/field_settings.h"

#include <QListWidget>

// The small windows around the group register.

namespace vittaram {

/// Asks for the village of a new group.
class frmMasterGroupSel : public Screen
{
public:
    /// Opens on the first state, and below it on the given area as far as that lies there.
    frmMasterGroupSel(const Host& host, AreaPath proposed);

    /// Nothing unless the user has pressed OK.
    std::optional<AreaPath> village() const { return m_village; }

private:
    void Form_Load() override;
    void cmdOK_Click();

    AreaPath m_proposed;
    std::optional<AreaPath> m_village;

    AreaLists* const m_areas = add<AreaLists>("areas");
    Button* const cmdOK = add<Button>("cmdOK", "OK");
    Button* const cmdCancel = addCloseButton("cmdCancel", "Cancel");
};

/// Narrows the register's list while a name is typed, and opens beside the list.
class frmFindGroup : public Screen
{
public:
    frmFindGroup(const Host& host, const QWidget* list, std::function<void(const QString&)> search);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

/// Chooses which of the register's fields the active client sees.
class frmListSHG : public Screen
{
public:
    explicit frmListSHG(const Host& host);

private:
    struct SettingsList {
        QString form;
        QListWidget* list;
    };

    void Form_Load() override;
    void btnSubmit_Click();

    QListWidget* const ListSHG = add<QListWidget>("ListSHG");
    QListWidget* const Listmember = add<QListWidget>("Listmember");
    Button* const btnSubmit = add<Button>("btnSubmit", "Submit");
    Button* const btnClose = addCloseButton("btnClose", "Close");
    const std::array<SettingsList, 2> m_lists{{{"Group", ListSHG}, {"member", Listmember}}};
};

} // namespace vittaram
