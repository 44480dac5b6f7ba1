#pragma once

#include "ui/desktop.h"

#include <QDateTime>

namespace vittaram {

/// The desktop that the user sits in front of.
class SystemDesktop : public Desktop
{
public:
    /// Reports are written into the given folder, which is kept private to the user.
    explicit SystemDesktop(QString reportFolder = defaultReportFolder());

    static QString defaultReportFolder();

    /// Writes a report under a name that no earlier one has, and tells its path.
    QString saveReport(const Workbook& workbook, const QString& name) const;
    /// Removes the reports that are more than a day old.
    void removeOldReports(const QDateTime& now) const;

    bool hasEnded() const { return m_ended; }

    void showModal(QDialog& screen) override;
    void showModeless(std::unique_ptr<QDialog> screen) override;
    void showWorkbook(QWidget* parent, Workbook workbook, const QString& name) override;
    void beep() override;
    QString adapterAddress() override;
    void endProgram() override;

private:
    Answer answer(QWidget* parent, const Message& message) override;
    std::optional<QString> typed(QWidget* parent, const Message& prompt, const QString& proposal) override;
    std::optional<QString> picked(QWidget* parent, const FileRequest& request) override;
    QAction* chosen(QMenu& menu, QPoint globalPosition) override;

    QString m_reportFolder;
    bool m_ended = false;
};

} // namespace vittaram
