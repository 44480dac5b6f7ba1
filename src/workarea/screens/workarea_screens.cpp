#include "workarea/screens/workarea_screens.h"

#include "context/connections.h"
#include "ui/busy_pointer.h"
#include "ui/style.h"
#include "workarea/workarea_files.h"

#include <QMenuBar>

namespace vittaram {

WorkareaFilesScreen::WorkareaFilesScreen(const Host& host, const QString& name, const QString& banner,
                                         WorkareaNaming::Listing listing)
    : Screen(host, name, "Workarea")
    , m_naming(host.context, listing)
    , Label3(heading(banner, "Label3"))
{
    txtWorkarea->setFilter(
        {.accepts = [](QChar character) { return character != u'.'; }, .refusal = workareaDotRefusal});
    setLook(Label2, Look::Strong);
    setLook(cmdCreate, Look::Primary);
    setBackColour(lstWorkarea, QColor(224, 240, 255));
    markWriting({cmdCreate, cmddelete});

    on(lstWorkarea, &QListWidget::itemSelectionChanged, [this] { txtWorkarea->setText(chosenWorkarea()); });
    onChange(cmbDist, &WorkareaFilesScreen::cmbDist_Change);
    onChange(cmbBlock, &WorkareaFilesScreen::cmbBlock_Change);
    onChange(cmbCluster, &WorkareaFilesScreen::proposeName);
    onClick(cmdCreate, &WorkareaFilesScreen::cmdCreate_Click);
    onClick(cmddelete, &WorkareaFilesScreen::cmddelete_Click);
}

void WorkareaFilesScreen::arrange(const LayoutItem& belowBanner, const LayoutItem& button)
{
    const auto fields = [](const std::vector<FormRow>& rows) {
        QGridLayout* grid = form(rows);
        grid->setColumnMinimumWidth(0, 80);
        return panel(grid);
    };
    m_areaPart = fields({
        {add<QLabel>("Label11", "District"), add<ListStepper>({}, cmbDist, "cmbDistPrev", "cmbDistNext")},
        {add<QLabel>("Label13", "Block"), add<ListStepper>({}, cmbBlock, "cmdBlockPrev", "cmdBlockNext")},
        {add<QLabel>("Label14", "Cluster"), add<ListStepper>({}, cmbCluster, "cmdClusterPrev", "cmdClusterNext")},
    });
    m_namePart = fields({{add<QLabel>("Label1", "Workarea"), txtWorkarea}});
    m_changingParts.insert(m_changingParts.end(), {Label2, lstWorkarea, m_areaPart, m_namePart, cmdCreate, cmddelete});

    setBody(column(Label3, belowBanner, Label2, lstWorkarea, m_areaPart, m_namePart,
                   buttons(button, cmdCreate, cmddelete)));
    // The window is as high as the parts that it shows at the moment.
    Label3->setMinimumWidth(500);
    lstWorkarea->setMinimumHeight(240);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    auto* menuBar = new QMenuBar(this);
    const auto addItem = [&](const char* name, const char* caption, auto handler) {
        QAction* item = menuBar->addAction(caption);
        item->setObjectName(name);
        onClick(item, handler);
    };
    addItem("mnuAddWorkarea", "Add Workarea", &WorkareaFilesScreen::mnuAddWorkarea_Click);
    addItem("mnuDelWorkarea", "Delete Workarea", &WorkareaFilesScreen::mnuDelWorkarea_Click);
    addItem("mnuClose", "Close", [this] { close(); });
    layout()->setMenuBar(menuBar);
}

void WorkareaFilesScreen::RefreshWorkareaList()
{
    lstWorkarea->clear();
    lstWorkarea->addItems(otherWorkareas(context()));
}

QString WorkareaFilesScreen::chosenWorkarea() const
{
    const QList<QListWidgetItem*> chosen = lstWorkarea->selectedItems();
    return chosen.isEmpty() ? QString() : chosen.first()->text();
}

void WorkareaFilesScreen::showOnly(std::initializer_list<QWidget*> shown)
{
    for (QWidget* part : m_changingParts)
        part->setVisible(std::ranges::find(shown, part) != shown.end());
}

void WorkareaFilesScreen::mnuAddWorkarea_Click()
{
    showOnly({m_areaPart, m_namePart, cmdCreate});
    FillDataCombo(cmbDist, m_naming.districts());
    cmbDist->chooseFirst();
    cmbDist_Change();
    focusOn(cmbDist);
}

void WorkareaFilesScreen::mnuDelWorkarea_Click()
{
    showOnly({Label2, lstWorkarea, m_namePart, cmddelete});
    RefreshWorkareaList();
    txtWorkarea->clear();
    focusOn(lstWorkarea);
}

void WorkareaFilesScreen::cmbDist_Change()
{
    FillDataCombo(cmbBlock, m_naming.blocks(cmbDist->code()));
    cmbBlock->chooseFirst();
    // An empty list sends no change, but the lists below it must be emptied too.
    if (!cmbBlock->hasChoice())
        cmbBlock_Change();
}

void WorkareaFilesScreen::cmbBlock_Change()
{
    FillDataCombo(cmbCluster, m_naming.clusters(cmbDist->code(), cmbBlock->code()));
    cmbCluster->chooseFirst();
    proposeName();
}

void WorkareaFilesScreen::proposeName()
{
    txtWorkarea->setText(WorkareaNaming::proposedName(cmbDist->code(), cmbBlock->code(), cmbCluster->text()));
}

void WorkareaFilesScreen::cmdCreate_Click()
{
    if (txtWorkarea->text().isEmpty() || !passes(addWorkarea(context(), txtWorkarea->text()), Icon::None))
        return;
    inform("WorkArea Successfully Created");
    afterCreate();
}

void WorkareaFilesScreen::cmddelete_Click()
{
    if (chosenWorkarea().isEmpty())
        return;
    const QString movedName = retireWorkarea(context(), chosenWorkarea());
    say("Moved " + movedName + " to " + QDir::toNativeSeparators(context().folder.deletedFolder()));
    RefreshWorkareaList();
    afterDelete();
}

frmWorkarea::frmWorkarea(const Host& host, WorkareaOpened opened)
    : WorkareaFilesScreen(host, "frmWorkarea", "Workarea", WorkareaNaming::Listing::WithinScope)
    , m_opened(std::move(opened))
{
    arrange(row(), cmdSelectWorkarea);
    m_changingParts.push_back(cmdSelectWorkarea);
    showOnly({lstWorkarea, cmdSelectWorkarea});
    setLook(cmdSelectWorkarea, Look::Primary);
    onClick(cmdSelectWorkarea, &frmWorkarea::cmdSelectWorkarea_Click);
}

void frmWorkarea::Form_Load()
{
    RefreshWorkareaList();
    context().gDatabaseFile.clear();
}

bool frmWorkarea::Form_Unload()
{
    if (context().gDatabaseFile.isEmpty())
        desktop().endProgram();
    return true;
}

void frmWorkarea::afterCreate()
{
    RefreshWorkareaList();
    showOnly({Label2, lstWorkarea, cmdSelectWorkarea});
}

void frmWorkarea::afterDelete()
{
    showOnly({Label2, lstWorkarea, cmdSelectWorkarea, cmddelete});
}

void frmWorkarea::cmdSelectWorkarea_Click()
{
    if (!passes({{lstWorkarea, !chosenWorkarea().isEmpty(), "Please select Workarea"}}))
        return;
    const BusyPointer busy;
    switchWorkarea(
        context(), chosenWorkarea(), [this](const QString& text) { say(text); }, Upgrade::Silent);
    m_opened();
    close();
}

frmSelectWorkarea::frmSelectWorkarea(const Host& host)
    : WorkareaFilesScreen(host, "frmSelectWorkarea", "Select Workarea", WorkareaNaming::Listing::Everything)
{
    arrange(lblActiveWorkarea, row());
    showOnly({});
    lblActiveWorkarea->setTextFormat(Qt::PlainText);
    lblActiveWorkarea->setWordWrap(true);
    setLook(lblActiveWorkarea, Look::Note);
}

void frmSelectWorkarea::Form_Load()
{
    lblActiveWorkarea->setText("Active Workarea:" + QDir::toNativeSeparators(context().gConn.path()));
}

} // namespace vittaram
