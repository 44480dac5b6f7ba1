#pragma once

#include "ui/pick_list.h"
#include "ui/text_box.h"
#include "workarea/screens/file_dialog_screens.h"
#include "workarea/workarea_naming.h"

#include <QListWidget>

namespace vittaram {

/// What the two workarea screens share: making a file of the data folder, and moving one away.
class WorkareaFilesScreen : public Screen
{
protected:
    WorkareaFilesScreen(const Host& host, const QString& name, const QString& banner, WorkareaNaming::Listing listing);

    /// Gives the screen its shape, with what it has of its own below the banner and beside the buttons.
    void arrange(const LayoutItem& belowBanner, const LayoutItem& button);
    void RefreshWorkareaList();
    /// Empty when no entry is chosen.
    QString chosenWorkarea() const;
    /// Shows these of the parts that come and go, and hides the others.
    void showOnly(std::initializer_list<QWidget*> shown);

    virtual void afterCreate() {}
    virtual void afterDelete() {}

    QLabel* Label2 = add<QLabel>("Label2", "Select Workarea");
    QListWidget* lstWorkarea = add<QListWidget>("lstWorkarea");
    Button* cmddelete = add<Button>("cmddelete", "Delete Workarea");
    std::vector<QWidget*> m_changingParts;

private:
    void mnuAddWorkarea_Click();
    void mnuDelWorkarea_Click();
    void cmbDist_Change();
    void cmbBlock_Change();
    void proposeName();
    void cmdCreate_Click();
    void cmddelete_Click();

    WorkareaNaming m_naming;
    QLabel* Label3;
    PickList* cmbDist = add<PickList>("cmbDist");
    PickList* cmbBlock = add<PickList>("cmbBlock");
    PickList* cmbCluster = add<PickList>("cmbCluster");
    TextBox* txtWorkarea = add<TextBox>("txtWorkarea");
    Button* cmdCreate = add<Button>("cmdCreate", "Create Workarea");
    QWidget* m_areaPart = nullptr;
    QWidget* m_namePart = nullptr;
};

/// Switches the workarea for this run only. Leaving the screen without a switch ends the program.
class frmWorkarea : public WorkareaFilesScreen
{
public:
    frmWorkarea(const Host& host, WorkareaOpened opened);

private:
    void Form_Load() override;
    bool Form_Unload() override;
    void afterCreate() override;
    void afterDelete() override;
    void cmdSelectWorkarea_Click();

    WorkareaOpened m_opened;
    Button* cmdSelectWorkarea = add<Button>("cmdSelectWorkarea", "Select Workarea");
};

/// The older twin, which shows the open workarea and cannot switch.
class frmSelectWorkarea : public WorkareaFilesScreen
{
public:
    explicit frmSelectWorkarea(const Host& host);

private:
    void Form_Load() override;

    QLabel* lblActiveWorkarea = add<QLabel>("lblActiveWorkarea");
};

} // namespace vittaram
