#include "gallery/gallery.h"

#include "gallery/odd_names.h"
#include "sample/sample.h"
#include "sheet/xlsx_writer.h"
#include "support/sheet_checks.h"

#include <QHeaderView>
#include <QRegularExpression>

namespace vittaram {

namespace {

/// What a 1366 x 768 display leaves beside the window's frame and the desktop's panel.
constexpr QSize largestWindow(1350, 700);

bool isClipped(const QWidget& control)
{
    const auto* label = qobject_cast<const QLabel*>(&control);
    const bool hasCaption =
        !control.property("text").toString().isEmpty()
        && (label ? !label->wordWrap() : qobject_cast<const QAbstractButton*>(&control) && control.minimumWidth() == 0);
    return hasCaption && control.sizePolicy().horizontalPolicy() != QSizePolicy::Ignored
           && control.width() < control.minimumSizeHint().width();
}

/// A control that was made but never placed stays in its parent's corner.
bool isUnplaced(const QWidget& control)
{
    const std::function<bool(const QLayout*)> holds = [&](const QLayout* layout) {
        for (int index = 0; layout && index < layout->count(); ++index) {
            if (layout->itemAt(index)->widget() == &control || holds(layout->itemAt(index)->layout()))
                return true;
        }
        return false;
    };
    return control.pos().isNull() && !control.inherits("QMenuBar")
           && dynamic_cast<const Interactive*>(control.parentWidget()) && !holds(control.parentWidget()->layout());
}

/// A column that shows figures under a blank heading leaves the user to guess what they are. A header of a kind of its
/// own draws headings that the model does not hold.
QStringList unheadedColumns(const QTableView& list)
{
    QStringList columns;
    const QAbstractItemModel* model = list.model();
    const QHeaderView* header = list.horizontalHeader();
    if (!model || header->isHidden() || typeid(*header) != typeid(QHeaderView))
        return columns;
    const auto holdsText = [model](int column) {
        for (int row = 0; row < model->rowCount(); ++row) {
            if (!model->index(row, column).data().toString().isEmpty())
                return true;
        }
        return false;
    };
    for (int column = 0; column < model->columnCount(); ++column) {
        if (!list.isColumnHidden(column) && model->headerData(column, Qt::Horizontal).toString().trimmed().isEmpty()
            && holdsText(column))
            columns += QString::number(column);
    }
    return columns;
}

QStringList layoutFaults(const QWidget& window)
{
    QStringList faults;
    if (window.width() > largestWindow.width() || window.height() > largestWindow.height())
        faults += QString("is %1 x %2").arg(window.width()).arg(window.height());
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisible() || control->window() != &window || control->objectName().startsWith("qt_"))
            continue;
        const QString name = control->objectName() + " \"" + control->property("text").toString() + '"';
        if (isClipped(*control))
            faults += "clips " + name;
        if (isUnplaced(*control))
            faults += "has not placed " + name;
        if (const auto* list = qobject_cast<const QTableView*>(control)) {
            if (const QStringList columns = unheadedColumns(*list); !columns.isEmpty())
                faults += "heads no column " + columns.join(", ") + " of " + control->objectName();
        }
    }
    return faults;
}

} // namespace

Gallery::Gallery(const QString& folder, QString scene, const QString& sampleFolder, Output output)
    : m_folder(folder)
    , m_scene(std::move(scene))
    , m_output(output)
{
    copyBooks(ProgramFolder(sampleFolder), context());
    m_desktop.onScreen = [this](QDialog& screen) {
        if (const auto script = m_scripts.take(screen.objectName()))
            script(screen);
        else
            picture(screen);
    };
    m_desktop.onWorkbook = [this](const Workbook& workbook, const QString& name) { sheet(workbook, name); };
}

void Gallery::picture(QWidget& window, const QString& variant)
{
    present(window);
    const QString name = window.objectName() + ' ' + variant;
    savePicture(window, name);

    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        const int shown = tabs->currentIndex();
        for (int index = 0; index < tabs->count(); ++index) {
            if (index == shown || !tabs->isTabEnabled(index) || !tabs->isTabVisible(index))
                continue;
            QList<std::pair<QTabWidget*, int>> before;
            for (QTabWidget* each : window.findChildren<QTabWidget*>())
                before.append({each, each->currentIndex()});
            tabs->setCurrentIndex(index);
            focusOn(tabs);
            savePicture(window, name + ' ' + tabs->tabText(index));
            for (const auto& [each, current] : before)
                each->setCurrentIndex(current);
        }
    }
}

void Gallery::savePicture(QWidget& window, const QString& name)
{
    QCoreApplication::processEvents();
    if (m_output == Output::SheetsOnly)
        return;
    for (const QString& fault : layoutFaults(window))
        m_faults += name.trimmed() + ' ' + fault;
    if (!window.grab().save(newPath(name, "png")))
        m_faults += name + " cannot be saved";
}

void Gallery::sheet(const Workbook& workbook, const QString& name)
{
    writeXlsx(workbook, newPath(name, "xlsx"));
    ++m_sheetsSaved;
    m_lastSheet = shownRows(workbook.sheet());
    for (const QString& difference : recalculationDifferences(workbook))
        m_faults += name + ": " + difference;
    for (const QString& text : harmedNames(workbook))
        m_faults += name + " harms a name: " + text;
}

void Gallery::report(QWidget& screen, const QString& button)
{
    const int before = m_sheetsSaved;
    click(screen, button);
    if (m_sheetsSaved == before)
        m_faults += QString("%1 shows no workbook after the scene's first %2").arg(screen.objectName()).arg(before);
}

QStringList Gallery::faults() const
{
    QStringList faults = m_desktop.failures + m_faults;
    for (const QString& screen : m_scripts.keys())
        faults += screen + " was to be worked but never opened";
    return faults;
}

QString Gallery::newPath(const QString& name, const QString& ending)
{
    static const QRegularExpression unsafe("[^A-Za-z0-9]+");
    QString stem = m_scene + '-' + QString(name).replace(unsafe, " ").trimmed().replace(u' ', u'-');
    if (const int uses = ++m_namesUsed[stem + ending]; uses > 1)
        stem += QString("-%1").arg(uses);
    return m_folder.filePath(stem + '.' + ending);
}

} // namespace vittaram
