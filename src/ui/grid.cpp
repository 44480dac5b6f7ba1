#include "ui/grid.h"

#include "ui/button.h"

#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>

#include <numeric>
#include <ranges>

namespace vittaram {

namespace {

constexpr int rowHeightInPixels = 22;
constexpr int headingPadding = 14;

} // namespace

class Grid::Model : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows; }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(columns.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        switch (role) {
        case Qt::ToolTipRole:
            // A grid's own tip goes before the cell's whole text.
            if (const QString tip = static_cast<const QWidget*>(QObject::parent())->toolTip(); !tip.isEmpty())
                return tip;
            [[fallthrough]];
        case Qt::DisplayRole:
            return text ? text(index.row(), index.column()) : QString();
        case Qt::TextAlignmentRole:
            return alignmentOf(index.column());
        case Qt::BackgroundRole:
            return backgroundOf(index).isValid() ? QVariant(backgroundOf(index)) : QVariant();
        case Qt::ForegroundRole:
            return isDark(backgroundOf(index)) ? QVariant(QColor(Qt::white)) : QVariant();
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
            return {};
        if (role == Qt::DisplayRole)
            return columns[section].heading;
        return role == Qt::TextAlignmentRole ? alignmentOf(section) : QVariant();
    }

    void resetWith(const std::function<void()>& change)
    {
        beginResetModel();
        change();
        endResetModel();
    }

    std::vector<GridColumn> columns;
    int rows = 0;
    CellText text;
    CellColour colour;
    QColor usualColour;

private:
    static bool isDark(const QColor& background) { return background.isValid() && qGray(background.rgb()) < 110; }

    QVariant alignmentOf(int column) const { return (columns[column].alignment | Qt::AlignVCenter).toInt(); }

    QColor backgroundOf(const QModelIndex& index) const
    {
        const QColor own = colour ? colour(index.row(), index.column()) : QColor();
        return own.isValid() ? own : usualColour;
    }
};

Grid::Grid(QWidget* parent)
    : QTableView(parent)
    , m_model(new Model(this))
{
    setModel(m_model);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setHorizontalScrollMode(ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(rowHeightInPixels);
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setHighlightSections(false);

    // A click on a heading must not move the selection.
    disconnect(horizontalHeader(), &QHeaderView::sectionPressed, this, nullptr);
    disconnect(horizontalHeader(), &QHeaderView::sectionEntered, this, nullptr);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &Grid::headerClicked);
}

void Grid::setColumns(std::vector<GridColumn> columns)
{
    m_model->resetWith([&] { m_model->columns = std::move(columns); });
    fitColumns();
    updateGeometry();
}

void Grid::setCellText(CellText text)
{
    m_model->text = std::move(text);
    refresh();
}

void Grid::setCellColour(CellColour colour)
{
    m_model->colour = std::move(colour);
    refresh();
}

void Grid::reload(int rowCount)
{
    m_model->resetWith([&] { m_model->rows = rowCount; });
    fitColumns();
}

void Grid::refresh()
{
    // The figures of a column with a total may have grown.
    if (m_footer)
        fitColumns();
    viewport()->update();
}

void Grid::setRowsHint(int rows)
{
    m_rowsHint = rows;
    updateGeometry();
}

GridFooter* Grid::footer()
{
    if (!m_footer)
        m_footer = new GridFooter(this);
    return m_footer;
}

int Grid::rowCount() const
{
    return m_model->rowCount();
}

int Grid::columnCount() const
{
    return m_model->columnCount();
}

QString Grid::cellText(int row, int column) const
{
    return m_model->index(row, column).data().toString();
}

void Grid::setCurrentRow(int row)
{
    int column = std::max(currentColumn(), 0);
    while (column < columnCount() - 1 && isColumnHidden(column))
        ++column;
    setCurrentCell(row, column);
}

void Grid::setCurrentCell(int row, int column)
{
    const auto extent = selectionBehavior() == SelectRows ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate;
    selectionModel()->setCurrentIndex(m_model->index(row, column), QItemSelectionModel::ClearAndSelect | extent);
}

QRect Grid::cellRect(int row, int column) const
{
    return visualRect(m_model->index(row, column));
}

QSize Grid::sizeHint() const
{
    const std::vector<int> widths = leastWidths();
    const int headingHeight = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->sizeHint().height();
    return QSize(std::reduce(widths.begin(), widths.end()) + verticalScrollBar()->sizeHint().width(),
                 headingHeight + m_rowsHint * verticalHeader()->defaultSectionSize())
           + QSize(2, 2) * frameWidth();
}

void Grid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (current.isValid())
        Q_EMIT cellEntered(current.row(), current.column());
}

void Grid::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton && indexAt(event->pos()).isValid();
    if (m_pressed)
        QTableView::mousePressEvent(event);
}

void Grid::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    // The selection follows a drag, so it is the current cell that counts and not the one first pressed.
    const QModelIndex cell = currentIndex();
    if (!std::exchange(m_pressed, false) || !cell.isValid())
        return;
    Q_EMIT rowChosen(cell.row());
    Q_EMIT cellClicked(cell.row(), cell.column());
}

void Grid::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The first click may have reloaded the grid, so the cell is found anew.
    if (const QModelIndex cell = indexAt(event->pos()); cell.isValid())
        setCurrentCell(cell.row(), cell.column());
    Q_EMIT cellActivated(currentRow(), currentColumn());
}

void Grid::keyPressEvent(QKeyEvent* event)
{
    const int rowBefore = currentRow();
    if (isEnter(*event)) {
        Q_EMIT cellActivated(rowBefore, currentColumn());
    } else if (event->key() == Qt::Key_Space && rowBefore >= 0) {
        const int column = currentColumn();
        Q_EMIT rowChosen(rowBefore);
        Q_EMIT cellClicked(rowBefore, column);
    } else {
        QTableView::keyPressEvent(event);
        if (currentRow() != rowBefore && currentRow() >= 0)
            Q_EMIT rowChosen(currentRow());
    }
}

void Grid::focusInEvent(QFocusEvent* event)
{
    // Passes over the item view, which would make the first row current without anybody having chosen it.
    QAbstractScrollArea::focusInEvent(event);
    refresh();
}

void Grid::contextMenuEvent(QContextMenuEvent* event)
{
    // Where the menu acts on the current row, a right click on another row chooses that row first, as a left click
    // would; a click on a cell is not made, for it would open that cell's editor.
    const bool chooses = m_rightClickChoosesRow && event->reason() == QContextMenuEvent::Mouse;
    const QModelIndex clicked = chooses ? indexAt(event->pos()) : QModelIndex();
    if (clicked.isValid() && clicked.row() != currentRow()) {
        setCurrentCell(clicked.row(), clicked.column());
        Q_EMIT rowChosen(clicked.row());
    }
    Q_EMIT menuRequested(event->globalPos());
}

void Grid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    if (event->size().width() != event->oldSize().width())
        fitColumns();
}

std::vector<int> Grid::leastWidths() const
{
    const QFontMetrics metrics = horizontalHeader()->fontMetrics();
    std::vector<int> widths;
    for (const GridColumn& column : m_model->columns) {
        const int heading =
            horizontalHeader()->isHidden() ? 0 : metrics.size(0, column.heading).width() + headingPadding;
        const int footing = footingWidth(static_cast<int>(widths.size()));
        widths.push_back(column.width == 0 ? 0 : std::max({column.width, heading, footing}));
    }
    return widths;
}

int Grid::footingWidth(int column) const
{
    if (!m_footer || !m_footer->holds(column))
        return 0;
    const int label = m_footer->leastWidth(column);
    return m_model->columns[column].alignment == alignAmount ? std::max(label, widestCell(column)) : label;
}

int Grid::widestCell(int column) const
{
    if (!m_model->text)
        return 0;
    // The cells of a column differ in their text alone, so the widest text makes the widest cell: only that one is
    // measured whole, as asking the style of each cell made a meeting slower to open.
    const QFontMetrics metrics = fontMetrics();
    int widestRow = -1;
    int widestText = -1;
    for (int row = 0; row < rowCount(); ++row) {
        const int width = metrics.horizontalAdvance(m_model->text(row, column));
        if (width > widestText) {
            widestText = width;
            widestRow = row;
        }
    }
    if (widestRow < 0)
        return 0;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QModelIndex cell = m_model->index(widestRow, column);
    return itemDelegateForIndex(cell)->sizeHint(option, cell).width() + (showGrid() ? 1 : 0);
}

void Grid::fitColumns()
{
    const std::vector<int> widths = leastWidths();
    int toPlace = std::reduce(widths.begin(), widths.end());
    int room = std::max(viewport()->width(), toPlace);
    for (int column = 0; column < std::ssize(widths); ++column) {
        setColumnHidden(column, widths[column] == 0);
        if (widths[column] == 0)
            continue;
        const int width = room * widths[column] / toPlace;
        setColumnWidth(column, width);
        room -= width;
        toPlace -= widths[column];
    }
    if (m_footer)
        m_footer->place();
}

GridFooter::GridFooter(Grid* grid)
    : QWidget(grid->parentWidget())
    , m_grid(grid)
    , m_strip(new QWidget(this))
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // A label that changes its text asks its parent to lay it out anew.
    m_strip->installEventFilter(this);
    m_grid->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);
    connect(m_grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, &GridFooter::place);
}

void GridFooter::setCell(int column, QLabel* cell)
{
    cell->setParent(m_strip);
    cell->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_cells[column] = cell;
    updateGeometry();
    m_grid->fitColumns();
    m_grid->updateGeometry();
}

QSize GridFooter::sizeHint() const
{
    int height = 0;
    for (const QLabel* cell : m_cells | std::views::values)
        height = std::max(height, cell->sizeHint().height());
    return {0, height};
}

bool GridFooter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_strip && event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        m_grid->updateGeometry();
        m_grid->fitColumns();
    } else if (watched != m_strip && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        place();
    }
    return false;
}

bool GridFooter::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
        place();
    return handled;
}

int GridFooter::leastWidth(int column) const
{
    QLabel* cell = m_cells.at(column);
    // The style sheet's padding and border count too.
    cell->ensurePolished();
    return cell->sizeHint().width();
}

void GridFooter::place()
{
    const QWidget* viewport = m_grid->viewport();
    const QPoint origin = mapFromGlobal(viewport->mapToGlobal(QPoint(0, 0)));
    m_strip->setGeometry(origin.x(), 0, viewport->width(), height());
    const QHeaderView* header = m_grid->horizontalHeader();
    for (const auto& [column, cell] : m_cells)
        cell->setGeometry(header->sectionViewportPosition(column), 0, header->sectionSize(column), height());
}

void FormatFlexGrid(Grid* grid)
{
    // The other colours stand in style.qss.
    grid->setProperty("master", true);
    grid->m_model->usualColour = QColor(240, 240, 255);
}

} // namespace vittaram
