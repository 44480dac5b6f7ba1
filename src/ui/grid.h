#pragma once

#include <QTableView>

#include <functional>
#include <map>
#include <vector>

class QLabel;

namespace vittaram {

class GridFooter;

inline constexpr Qt::Alignment alignText = Qt::AlignLeft;
inline constexpr Qt::Alignment alignAmount = Qt::AlignRight;
inline constexpr Qt::Alignment alignCentre = Qt::AlignHCenter;

struct GridColumn {
    QString heading;
    /// The least width in pixels; spare room is shared out in proportion. 0 hides the column.
    int width = 100;
    Qt::Alignment alignment = alignText;
};

/// Shows rows of text that live elsewhere, and asks only for the cells on view.
/// Rows count from 0 below the heading; -1 stands for no row.
class Grid : public QTableView
{
    Q_OBJECT

public:
    using CellText = std::function<QString(int row, int column)>;
    /// An invalid colour leaves the cell as it is.
    using CellColour = std::function<QColor(int row, int column)>;

    explicit Grid(QWidget* parent);

    void setColumns(std::vector<GridColumn> columns);
    void setCellText(CellText text);
    void setCellColour(CellColour colour);
    /// Shows the source anew with so many rows. No row is current afterwards, and no signal is sent.
    void reload(int rowCount);
    /// Repaints after values have changed; the current cell stays.
    void refresh();
    /// How many rows the grid asks its layout to make room for.
    void setRowsHint(int rows);
    /// The row below the rows, made when first asked for; the screen places it right below the grid.
    GridFooter* footer();

    int rowCount() const;
    int columnCount() const;
    QString cellText(int row, int column) const;

    int currentRow() const { return currentIndex().row(); }
    int currentColumn() const { return currentIndex().column(); }
    /// A row that the grid does not have leaves none current.
    void setCurrentRow(int row);
    void setCurrentCell(int row, int column);
    /// Where a cell lies in viewport(), for a box that floats over it.
    QRect cellRect(int row, int column) const;
    /// For a grid whose menu acts on the current row: a right click on another row chooses that row before the menu
    /// is asked for. Off, a right click leaves the current row as it is.
    void setRightClickChoosesRow(bool chooses) { m_rightClickChoosesRow = chooses; }

    QSize sizeHint() const override;

Q_SIGNALS:
    /// The user has clicked a row or gone to it with the keys.
    void rowChosen(int row);
    /// A left click, or Space.
    void cellClicked(int row, int column);
    /// A double-click, or Enter. The row is -1 where the grid is empty.
    void cellActivated(int row, int column);
    /// The current cell is another one, through the user or through code.
    void cellEntered(int row, int column);
    void headerClicked(int column);
    /// A right click or the menu key. Where a right click chooses the row (setRightClickChoosesRow), a right click on
    /// another row has made it the current row and sent rowChosen first; otherwise the current row stays what it was.
    void menuRequested(QPoint globalPosition);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Model;
    friend class GridFooter;
    friend void FormatFlexGrid(Grid* grid);

    std::vector<int> leastWidths() const;
    /// What a column needs for the whole of its footer's label and, where it holds amounts, of each of its cells: such
    /// a grid has few rows, and a figure cut short would be misread.
    int footingWidth(int column) const;
    int widestCell(int column) const;
    void fitColumns();

    Model* m_model;
    GridFooter* m_footer = nullptr;
    int m_rowsHint = 8;
    bool m_pressed = false;
    bool m_rightClickChoosesRow = false;
};

/// A row of labels below a grid, such as its columns' totals. Each label stands below its column and moves with it as
/// the columns are widened or scrolled. A column is wide enough for the whole of its label's text and, where it holds
/// amounts, of each of its cells.
class GridFooter : public QWidget
{
public:
    /// Takes the label as its own; it keeps its name and look.
    void setCell(int column, QLabel* cell);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// Places the labels anew wherever the footer is resized or moved.
    bool event(QEvent* event) override;

private:
    friend class Grid;
    explicit GridFooter(Grid* grid);

    bool holds(int column) const { return m_cells.contains(column); }
    /// What the column's label needs.
    int leastWidth(int column) const;
    void place();

    Grid* m_grid;
    /// Spans the grid's viewport, so that a label scrolled out of it is hidden as its column is.
    QWidget* m_strip;
    std::map<int, QLabel*> m_cells;
};

/// Gives a grid the colours of the master screens.
void FormatFlexGrid(Grid* grid);

/// A grid with one record to a row.
template <typename Record>
class RecordGrid : public Grid
{
public:
    struct Column {
        QString heading;
        int width;
        /// A text member of the record, or a function of it.
        std::function<QString(const Record&)> text;
        Qt::Alignment alignment = alignText;
    };

    using Grid::Grid;

    void setColumns(std::vector<Column> columns)
    {
        std::vector<GridColumn> shapes;
        for (const Column& column : columns)
            shapes.push_back({column.heading, column.width, column.alignment});
        setCellText([this, columns = std::move(columns)](int row, int column) {
            return columns.at(column).text(m_records.at(row));
        });
        Grid::setColumns(std::move(shapes));
    }

    void setRecords(std::vector<Record> records)
    {
        m_records = std::move(records);
        reload(static_cast<int>(m_records.size()));
    }

    const std::vector<Record>& records() const { return m_records; }

    /// A copy, which stays good when a handler reloads the grid.
    std::optional<Record> currentRecord() const
    {
        return currentRow() < 0 ? std::nullopt : std::optional(m_records.at(currentRow()));
    }

    /// The row of the first record that matches, or -1.
    int findRow(const std::function<bool(const Record&)>& matches) const
    {
        const auto found = std::ranges::find_if(m_records, matches);
        return found == m_records.end() ? -1 : static_cast<int>(found - m_records.begin());
    }

private:
    std::vector<Record> m_records;
};

} // namespace vittaram
