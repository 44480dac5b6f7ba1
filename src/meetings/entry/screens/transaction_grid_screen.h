#pragma once

#include "meetings/entry/screens/meeting_controls.h"
#include "ui/amount_cell.h"
#include "ui/grid.h"
#include "ui/pick_list.h"

namespace vittaram {

/// A dialog that lists amounts by date and account. Amounts are typed straight into their cells; a date box and a list
/// of accounts float over theirs.
class TransactionGridScreen : public Screen
{
protected:
    enum Column { DateColumn, AccountColumn, InColumn, OutColumn };

    struct Line {
        QDate date;
        Choice account;
        QString in;
        QString out;
        /// A stored figure that the amount shows as it is stored, since it reads as another: the first key that
        /// edits the amount enters one in its place.
        std::optional<FigureFault> asStored;
    };

    /// The columns of the stored rows behind the money in and the money out.
    struct AmountColumns {
        QString table;
        QString in;
        QString out;
    };

    TransactionGridScreen(const Host& host, const QString& name, const QString& caption, const QString& gridName,
                          const AmountColumns& stored);

    /// Shows the lines, and goes to the first cell of the last one.
    void showLines();

    /// Whether the typed date may go into its cell. If not, the user has been told why.
    virtual bool txtDate_Validate() = 0;
    /// The column that takes what is typed on an amount column.
    virtual int amountColumn(int column) const { return column; }
    virtual void accountEntered() {}
    /// What the account's cell shows of it.
    virtual QString accountText(const Choice& account) const { return account.name; }

    Grid* const m_grid;
    DateBox* const txtDate = add<DateBox>("txtDate");
    PickList* const cmbParticular = add<PickList>("cmbParticular");
    std::vector<Line> m_lines;

private:
    QString cellText(int row, int column) const;
    void openEditor(int row, int column);
    void closeEditor(QWidget* editor);
    bool commitDate();
    void leaveAccountList();
    bool gridKey(const QKeyEvent& event);
    bool txtDate_KeyDown(const QKeyEvent& event);
    bool cmbParticular_KeyDown(const QKeyEvent& event);

    /// The money in's and the money out's.
    std::array<AmountCellEditor, 2> m_amountCells;
    int m_editedRow = 0;
};

} // namespace vittaram
