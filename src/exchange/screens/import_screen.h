#pragma once

#include "areas/screens/area_lists.h"
#include "exchange/source_file.h"
#include "exchange/table_merge.h"
#include "ui/text_box.h"

#include <QCheckBox>
#include <QRadioButton>

namespace vittaram {

/// The pair "Add" and "Add + Update". With neither chosen it adds.
class ImportModeOptions : public Pane
{
public:
    /// The options are called OptnADD and OptnAddUpdate, followed by the number.
    ImportModeOptions(const Host& host, int number);

    ImportMode mode() const { return m_addUpdate->isChecked() ? ImportMode::AddUpdate : ImportMode::Add; }
    void chooseAdd() { m_add->setChecked(true); }

private:
    QRadioButton* m_add;
    QRadioButton* m_addUpdate;
};

/// What the three import screens share: the choice of a file, its private copy, and the buttons.
class ImportScreen : public Screen
{
protected:
    ImportScreen(const Host& host, const QString& name, const QString& caption, QString fileFilter);

    /// Shows what the file that was just chosen holds.
    virtual void inspectFile() = 0;
    virtual void cmdImport_Click() = 0;
    /// What the user is told when the chosen file cannot be inspected.
    virtual QString explain(const Error& failure) const { return failure.message(); }
    /// Whether the file chosen before stands when the dialog is cancelled.
    virtual bool remembersFile() const { return true; }

    /// The copy of the file named in TxtLocation, made anew when that file has changed.
    std::shared_ptr<SourceFile> source();
    /// Names the columns of the file that could not be read, for the end of an import's summary; empty when none.
    QString unreadColumnsNote();

    FormRow fileRow();
    LayoutItem buttonRow();

    static inline const QString failureTitle = QStringLiteral("Import data");

    TextBox* TxtLocation = add<TextBox>("TxtLocation");

private:
    void cmdSelect_Click();

    Button* cmdSelect = add<Button>("cmdSelect", "...");
    QLabel* lblReading = add<QLabel>("lblReading", "Reading the file…");
    Button* cmdImport = add<Button>("cmdImport", "&Import");
    QString m_fileFilter;
    std::shared_ptr<SourceFile> m_source;
};

/// An import from the database of another system, whose own areas fill the lists.
class DatabaseImportScreen : public ImportScreen
{
public:
    /// Imports the chosen file as an export file, for this screen's district and block. Of what the workarea has, only
    /// groups and members can be overwritten. No button leads here.
    void importAsExportFile();

protected:
    using ImportScreen::ImportScreen;

    /// Lays the screen out, with every kind of content ticked and "Add" chosen.
    void arrange(const QString& title, const std::vector<FormRow>& aboveAreas, const std::vector<QCheckBox*>& contents);
    /// Runs an import behind the busy pointer and shows the counts that it gives.
    void runImport(const std::function<QString(SourceFile&)>& import);
    /// Tells the user when a list that the import needs is empty.
    bool hasOptions(bool has) const;

    AreaLists* m_areas = nullptr;
    ImportModeOptions* m_mode = add<ImportModeOptions>("mode", 1);
};

} // namespace vittaram
