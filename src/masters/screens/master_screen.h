#pragma once

#include "masters/master_table.h"
#include "ui/grid.h"
#include "ui/screen.h"
#include "ui/text_box.h"

#include <QCheckBox>

namespace vittaram {

/// The frame of the master screens: a table's rows at the left, the shown row at the right, the buttons below.
/// One list of fields drives showing, clearing, checking and saving.
class MasterScreen : public Screen
{
public:
    struct Names {
        QString screen;
        QString caption;
        QString title;
        QString grid;
    };

protected:
    /// A text box or pick list and the column that it stands for.
    struct BoundField {
        QString column;
        QWidget* control;
        /// Empty for a field that may be left empty.
        QString whenEmpty;
        /// Open for a new row only.
        bool isKey = false;
    };

    struct Manners {
        /// Asked before anything is checked; empty asks nothing.
        QString saveQuestion;
        QString added = "Record Successfully Saved..";
        QString modified = "Record Modified Saved..";
        Message duplicate;
        QWidget* focusOnDuplicate = nullptr;
        bool emptyListStartsNewRow = true;
        bool asksBeforeDroppingNewRow = true;
        bool alwaysAdds = false;
        bool deletes = false;
    };

    MasterScreen(const Host& host, const Names& names, MasterTable table);

    /// Gives the screen its usual shape: these lines and the Active box beside the list.
    void setEntryLines(std::vector<FormRow> lines);
    /// Puts a shape of the screen's own between the title and the buttons.
    void setContent(const LayoutItem& content);
    static RecordGrid<Row>::Column listColumn(const QString& heading, int width, const QString& column,
                                              Qt::Alignment alignment = alignText);
    /// A box for a code or a whole number.
    TextBox* addDigitBox(const QString& name, int limit);
    void enterMovesFocus(QWidget* from, QWidget* to);

    void Form_Load() override;
    bool Form_Unload() override;

    /// Reads the list again and shows its first row.
    virtual void refreshGrid();
    virtual void showRow(const Row& row);
    /// Empties the pane, for a new row or because the list has none.
    virtual void clearFields(bool forNewRow);
    virtual bool passesChecks();
    virtual Fields enteredFields() const;
    virtual std::optional<Refusal> refuseDeletion(const Row& row);

    static Message notice(const QString& text) { return {text, "Message..", Icon::Information}; }

    const MasterTable m_table;
    std::vector<BoundField> m_fields;
    Manners m_manners;
    /// Where the typing of a new row begins; the first field unless given.
    QWidget* m_firstControl = nullptr;

    RecordGrid<Row>* const m_grid;
    QCheckBox* const chkactive = add<QCheckBox>("chkactive");
    Button* const cmdAdd = add<Button>("cmdAdd", "&ADD");
    Button* const cmdSave = add<Button>("cmdSave", "&SAVE");
    Button* const cmddelete = add<Button>("cmddelete", "DELETE");
    Button* const cmdExit = addCloseButton("cmdExit", "&EXIT");

private:
    void cmdAdd_Click();
    void cmdSave_Click();
    void cmddelete_Click();
    void enableKeys(bool enabled);

    const QString m_title;
    std::optional<Row> m_shown;
    bool m_adding = false;
};

} // namespace vittaram
