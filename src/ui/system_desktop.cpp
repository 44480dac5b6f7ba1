#include "ui/system_desktop.h"

#include "core/error.h"
#include "sheet/workbook.h"
#include "sheet/xlsx_writer.h"
#include "ui/busy_pointer.h"
#include "ui/text_box.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QNetworkInterface>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextBoundaryFinder>
#include <QUrl>

namespace vittaram {

namespace {

// Indexed by Icon and by Answer.
constexpr std::array boxIcons{QMessageBox::NoIcon, QMessageBox::Information, QMessageBox::Question,
                              QMessageBox::Warning, QMessageBox::Critical};
constexpr std::array boxButtons{QMessageBox::Ok, QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};

std::vector<Answer> answersOf(Buttons buttons)
{
    switch (buttons) {
    case Buttons::OkCancel:
        return {Answer::Ok, Answer::Cancel};
    case Buttons::YesNo:
        return {Answer::Yes, Answer::No};
    case Buttons::YesNoCancel:
        return {Answer::Yes, Answer::No, Answer::Cancel};
    case Buttons::Ok:
        break;
    }
    return {Answer::Ok};
}

QMessageBox::StandardButton boxButton(Answer answer)
{
    return boxButtons.at(static_cast<size_t>(answer));
}

/// Room for the title of a message, which the window's frame would otherwise cut short beside its buttons.
void makeRoomForTitle(QMessageBox& box)
{
    constexpr int frameButtonsWidth = 120;
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + frameButtonsWidth;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

/// A name or path longer than a line would run past the edge of the box; it may break within a run of letters
/// instead, after a folder's separator where the run's line has one, so that a path breaks between its folders.
QString breakableAnywhere(const QString& text)
{
    constexpr std::size_t longestRun = 40;
    const auto isSeparator = [](QStringView letter) { return letter == u"/" || letter == u"\\"; };
    QString shown;
    // The letters since the last space or break.
    std::vector<QStringView> run;
    const auto show = [&](std::size_t letters) {
        for (std::size_t at = 0; at < letters; ++at)
            shown += run[at];
        run.erase(run.begin(), run.begin() + static_cast<std::ptrdiff_t>(letters));
    };
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype start = 0, end = letters.toNextBoundary(); end != -1; start = end, end = letters.toNextBoundary()) {
        const QStringView letter = QStringView(text).sliced(start, end - start);
        if (letter.front().isSpace()) {
            show(run.size());
            shown += letter;
            continue;
        }
        if (run.size() == longestRun) {
            // After the last separator of the line's second half, or else here.
            std::size_t breakAt = longestRun;
            for (std::size_t after = longestRun; after > longestRun / 2; --after) {
                if (isSeparator(run[after - 1])) {
                    breakAt = after;
                    break;
                }
            }
            show(breakAt);
            shown += QChar(0x200B);
        }
        run.push_back(letter);
    }
    show(run.size());
    return shown;
}

/// Waits for the user with the normal pointer, also in the middle of long work.
int waitFor(QDialog& dialog)
{
    const PointerShape normal(Qt::ArrowCursor, QGuiApplication::overrideCursor() != nullptr);
    return dialog.exec();
}

/// A free desktop reports success as soon as its opener has started, so it is asked first whether it knows a program.
bool hasProgramFor(const QString& path)
{
    const QString query = QStandardPaths::findExecutable("xdg-mime");
    if (query.isEmpty())
        return true;
    QProcess process;
    process.start(query, {"query", "default", QMimeDatabase().mimeTypeForFile(path).name()});
    return !process.waitForFinished(3000) || !process.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace

SystemDesktop::SystemDesktop(QString reportFolder)
    : m_reportFolder(std::move(reportFolder))
{
}

QString SystemDesktop::defaultReportFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)).filePath("vittaram/reports");
}

QString SystemDesktop::saveReport(const Workbook& workbook, const QString& name) const
{
    const QDir folder(m_reportFolder);
    if (!folder.mkpath(".")
        || !QFile::setPermissions(m_reportFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        throw Error(QString("The folder %1 cannot be made.").arg(QDir::toNativeSeparators(m_reportFolder)));

    static const QRegularExpression unsafe("[^A-Za-z0-9]+");
    const QString stem = QString(name).replace(unsafe, " ").left(60).trimmed().replace(u' ', u'_')
                         + QDateTime::currentDateTime().toString(u"_yyyyMMdd_HHmmss");
    QString path = folder.filePath(stem + ".xlsx");
    for (int copy = 2; QFile::exists(path); ++copy)
        path = folder.filePath(QString("%1_%2.xlsx").arg(stem).arg(copy));
    writeXlsx(workbook, path);
    return path;
}

void SystemDesktop::removeOldReports(const QDateTime& now) const
{
    for (const QFileInfo& file : QDir(m_reportFolder).entryInfoList({"*.xlsx"}, QDir::Files)) {
        if (file.lastModified().addDays(1) < now)
            QFile::remove(file.filePath());
    }
}

Answer SystemDesktop::answer(QWidget* parent, const Message& message)
{
    QMessageBox box(boxIcons.at(static_cast<size_t>(message.icon)), message.title, breakableAnywhere(message.text),
                    QMessageBox::NoButton, parent);
    // Messages quote names that users typed.
    box.setTextFormat(Qt::PlainText);
    const std::vector<Answer> answers = answersOf(message.buttons);
    for (const Answer each : answers)
        box.addButton(boxButton(each));
    box.setDefaultButton(boxButton(message.defaultAnswer.value_or(answers.front())));
    makeRoomForTitle(box);

    const int pressed = waitFor(box);
    const auto chosen = std::ranges::find(answers, pressed, boxButton);
    return chosen != answers.end() ? *chosen : answers.back();
}

std::optional<QString> SystemDesktop::typed(QWidget* parent, const Message& prompt, const QString& proposal)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(prompt.title);
    dialog.setLabelText(prompt.text);
    dialog.setTextValue(proposal);
    return waitFor(dialog) == QDialog::Accepted ? std::optional(withoutControls(dialog.textValue())) : std::nullopt;
}

std::optional<QString> SystemDesktop::picked(QWidget* parent, const FileRequest& request)
{
    QFileDialog dialog(parent, request.title, request.path, request.filter);
    dialog.setDefaultSuffix(request.defaultSuffix);
    switch (request.kind) {
    case FileRequest::Kind::Open:
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    case FileRequest::Kind::Save:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
        break;
    case FileRequest::Kind::Folder:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    if (waitFor(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

void SystemDesktop::showModal(QDialog& screen)
{
    waitFor(screen);
}

void SystemDesktop::showModeless(std::unique_ptr<QDialog> screen)
{
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen.release()->show();
}

QAction* SystemDesktop::chosen(QMenu& menu, QPoint globalPosition)
{
    return menu.exec(globalPosition);
}

void SystemDesktop::showWorkbook(QWidget* parent, Workbook workbook, const QString& name)
{
    const BusyPointer busy;
    const QString path = saveReport(workbook, name);
    if (hasProgramFor(path) && QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return;
    showMessage(parent,
                {"No spreadsheet program could open the report. It is saved as\n" + QDir::toNativeSeparators(path),
                 applicationTitle, Icon::Information});
}

void SystemDesktop::beep()
{
    QApplication::beep();
}

QString SystemDesktop::adapterAddress()
{
    constexpr int digits = 12;
    for (const QNetworkInterface& adapter : QNetworkInterface::allInterfaces()) {
        const QString address = adapter.hardwareAddress().remove(u':').toUpper();
        if (!adapter.flags().testFlag(QNetworkInterface::IsLoopBack) && address.size() == digits)
            return address;
    }
    return QString(digits, u'0');
}

void SystemDesktop::endProgram()
{
    m_ended = true;
    QCoreApplication::exit();
}

} // namespace vittaram
