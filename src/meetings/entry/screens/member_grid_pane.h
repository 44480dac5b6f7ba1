#pragma once

#include "meetings/entry/screens/meeting_controls.h"
#include "meetings/entry/screens/member_columns.h"
#include "meetings/entry/screens/tiered_header.h"
#include "ui/grid.h"

#include <QMenu>

namespace vittaram {

/// The members' rows of a meeting with their totals, and the box that floats over the cell being typed into.
class MemberGridPane : public MeetingPane
{
public:
    MemberGridPane(const Host& host, MeetingDesk* desk);

    void showMeeting() override;
    void showFigures() override;

    std::optional<int> currentMember() const;
    /// Goes to a column of the current member and clicks it.
    void openColumn(int column);

    bool isEntryPending() const { return !txtDataEntry->isHidden(); }
    /// Writes the floating box into its cell.
    void CommitDataEntry();
    int editedColumn() const { return gEditCol; }
    /// Gives a text to the cell that was edited last. A cell that is computed or names the row takes none.
    void writeEditedCell(const QString& text);

private:
    QWidget* totalsRow();
    QColor cellColour(int row, int column) const;
    MeetingMember& memberAt(int row) const { return meeting().members.at(row); }

    void grdMem_Click(int row, int column);
    void grdMem_DblClick(int row, int column);
    bool grdMem_KeyDown(const QKeyEvent& event);
    void grdMem_KeyPress(QChar character, int row, int column);
    void pasteIntoCell(const QKeyEvent& event, int row, int column);
    void grdMem_MouseDown(QPoint globalPosition);
    bool txtDataEntry_KeyDown(const QKeyEvent& event);

    bool isTypedInto(int column) const;
    void beginEntry(int row, int column);
    void endEntry();
    void NextGrdMemRow();
    void markAttendance(int row, const QString& mark);
    void openDisbursement(const MeetingMember& member);
    bool wantsFurtherLoan(const MeetingMember& member) const;

    Grid* grdMem = add<Grid>("grdMem");
    AmountBox* txtDataEntry = add<AmountBox>("txtDataEntry");
    QMenu* mnuPopUp1 = add<QMenu>("mnuPopUp1", "Attendance");
    QMenu* mnuMemInfo = add<QMenu>("mnuMemInfo", "MemberInformation");
    TieredHeader* m_header = new TieredHeader(3, grdMem);

    std::vector<MemberGridColumn> m_columns = memberGridColumns(false);
    /// The label below a column, by the column's number.
    std::map<int, QLabel*> m_totals;
    int gEditRow = -1;
    int gEditCol = -1;
    /// The row that is highlighted.
    int PrevRow = -1;
};

} // namespace vittaram
