#pragma once

#include "sheet/workbook.h"
#include "ui/desktop.h"

#include <QDialog>

#include <functional>

namespace vittaram {

/// A desktop with nobody in front of it, for the gallery and the timings. It answers Yes, cancels every file dialog,
/// and keeps the failures that the program shows.
class UnattendedDesktop : public Desktop
{
public:
    std::function<void(QDialog&)> onScreen;
    std::function<void(const Workbook&, const QString& name)> onWorkbook;
    QStringList failures;

    void showModal(QDialog& screen) override
    {
        if (onScreen)
            onScreen(screen);
        screen.hide();
    }
    void showModeless(std::unique_ptr<QDialog> screen) override { showModal(*screen); }
    void showWorkbook(QWidget*, Workbook workbook, const QString& name) override
    {
        if (onWorkbook)
            onWorkbook(workbook, name);
    }
    void beep() override {}
    QString adapterAddress() override { return "001A2B3C4D5E"; }
    void endProgram() override {}

private:
    Answer answer(QWidget*, const Message& message) override
    {
        if (message.icon == Icon::Critical && message.title == applicationTitle)
            failures += message.text;
        return message.buttons == Buttons::Ok || message.buttons == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
    }
    std::optional<QString> typed(QWidget*, const Message&, const QString&) override { return {}; }
    std::optional<QString> picked(QWidget*, const FileRequest&) override { return {}; }
    QAction* chosen(QMenu&, QPoint) override { return nullptr; }
};

} // namespace vittaram
