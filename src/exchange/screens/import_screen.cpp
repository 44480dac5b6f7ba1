#include "exchange/screens/import_screen.h"

#include "exchange/export_file_import.h"
#include "ui/busy_pointer.h"
#include "ui/layout.h"
#include "ui/style.h"

#include <QScopeGuard>

namespace vittaram {

ImportModeOptions::ImportModeOptions(const Host& host, int number)
    : Pane(host)
    , m_add(add<QRadioButton>(QString("OptnADD%1").arg(number), "Add"))
    , m_addUpdate(add<QRadioButton>(QString("OptnAddUpdate%1").arg(number), "Add + Update"))
{
    setBody(row(m_add, m_addUpdate, stretch));
}

ImportScreen::ImportScreen(const Host& host, const QString& name, const QString& caption, QString fileFilter)
    : Screen(host, name, caption)
    , m_fileFilter(std::move(fileFilter))
{
    TxtLocation->setWidthHint(44);
    setLook(cmdImport, Look::Primary);
    cmdImport->setEnabled(false);
    markWriting({cmdImport});

    onClick(cmdSelect, &ImportScreen::cmdSelect_Click);
    onClick(cmdImport, &ImportScreen::cmdImport_Click);
}

std::shared_ptr<SourceFile> ImportScreen::source()
{
    const QString path = QDir::fromNativeSeparators(TxtLocation->text());
    if (!m_source || !m_source->isCopyOf(path)) {
        // A large file takes a while, in which the screen repaints and says what it waits for.
        const BusyPointer busy;
        lblReading->show();
        const auto hide = qScopeGuard([&] { lblReading->hide(); });
        m_source = std::make_shared<SourceFile>(path);
    }
    return m_source;
}

FormRow ImportScreen::fileRow()
{
    // The file's name keeps its width when the note comes and goes.
    keepPlaceWhenHidden({lblReading});
    lblReading->hide();
    return {add<QLabel>("Label2", "Select File Name"), row(grow(TxtLocation), cmdSelect, lblReading)};
}

LayoutItem ImportScreen::buttonRow()
{
    return buttons(cmdImport, addCloseButton("cmdClose", "&Close"));
}

void ImportScreen::cmdSelect_Click()
{
    if (const auto path = desktop().askPath(this, {.filter = m_fileFilter}))
        TxtLocation->setText(QDir::toNativeSeparators(*path));
    else if (!remembersFile())
        TxtLocation->clear();
    // Import is offered only for a file that could be read.
    cmdImport->setEnabled(false);
    try {
        const BusyPointer busy;
        inspectFile();
        cmdImport->setEnabled(true);
    } catch (const Error& failure) {
        inform(explain(failure), failureTitle);
    }
}

QString ImportScreen::unreadColumnsNote()
{
    const QStringList unread = source()->unreadColumns();
    if (unread.isEmpty())
        return {};
    return "\nThese columns of the file could not be read. Rows that were added have them empty, and rows that were "
           "updated keep their own values:\n"
           + unread.join('\n') + '\n';
}

void DatabaseImportScreen::arrange(const QString& title, const std::vector<FormRow>& aboveAreas,
                                   const std::vector<QCheckBox*>& contents)
{
    AreaListsOptions options{.scoped = false, .stepButtons = false, .leadingFields = aboveAreas};
    options.leadingFields.insert(options.leadingFields.begin(), fileRow());
    options.controls = {{AreaLevel::State, {.label = "State", .list = "CmbState", .labelName = "Label4"}},
                        {AreaLevel::District, {.label = "District", .list = "cmbDist", .labelName = "Label26"}},
                        {AreaLevel::Block, {.label = "Block", .list = "cmbBlock", .labelName = "Label25"}},
                        {AreaLevel::Panchayat, {.label = "Panchayat", .list = "cmbPanchayat", .labelName = "Label29"}},
                        {AreaLevel::Village, {.label = "Village", .list = "cmbVillage", .labelName = "Label3"}}};
    m_areas = add<AreaLists>("areas", options);
    m_areas->setSource(nullptr);

    std::vector<LayoutItem> boxes;
    for (QCheckBox* content : contents) {
        content->setChecked(true);
        boxes.emplace_back(content);
    }
    boxes.push_back(stretch);
    m_mode->chooseAdd();
    // The lists must be those of the file that is imported.
    TxtLocation->setReadOnly(true);
    TxtLocation->setFocusPolicy(Qt::ClickFocus);

    setBody(column(heading(title, "Label1"), m_areas, box({}, line(QBoxLayout::LeftToRight, boxes), "Frame1"),
                   box({}, m_mode, "Frame4"), stretch, buttonRow()));
}

void DatabaseImportScreen::runImport(const std::function<QString(SourceFile&)>& import)
{
    const QString summary = [&] {
        const BusyPointer busy;
        return import(*source());
    }();
    inform(summary + unreadColumnsNote(), "Data Imported");
}

bool DatabaseImportScreen::hasOptions(bool has) const
{
    if (!has)
        say("Sorry - No options available");
    return has;
}

void DatabaseImportScreen::importAsExportFile()
{
    std::optional<ExportedArea> area = inspectExportFile(*source()).area;
    if (!area)
        throw Error("Invalid Workarea");
    area->codes.district = m_areas->codes().district;
    area->codes.block = m_areas->codes().block;
    importExportFile(context().gConn, *source(), *area, m_mode->mode(), ImportMode::Add, context().clock.today());
}

} // namespace vittaram
