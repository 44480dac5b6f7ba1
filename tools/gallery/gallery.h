#pragma once

#include "sample/registry.h"
#include "sample/unattended_desktop.h"
#include "support/driver.h"
#include "support/test_installation.h"

#include <memory>

namespace vittaram {

/// What a scene works with: its own copy of the sample books, and a folder for pictures and sheets.
/// A screen that a shown screen opens, and a workbook that it shows, are kept without being asked for.
class Gallery
{
public:
    enum class Output { PicturesAndSheets, SheetsOnly };

    Gallery(const QString& folder, QString scene, const QString& sampleFolder, Output output);

    Context& context() { return m_installation->context(); }
    Database& db() { return m_installation->db(); }
    Host host() { return {context(), m_desktop}; }

    /// Leaves the sample for the books of a new installation, which hold the shipped state and banks and nothing else.
    /// A scene that starts from them calls it before it opens a screen.
    void startAfresh() { m_installation = std::make_unique<TestInstallation>(); }

    /// Makes, loads and shows a screen, so that it can be worked before its picture is taken.
    template <typename NewScreen, typename... Arguments>
    std::unique_ptr<NewScreen> open(Arguments&&... arguments)
    {
        auto screen = std::make_unique<NewScreen>(host(), std::forward<Arguments>(arguments)...);
        screen->load();
        present(*screen);
        return screen;
    }

    /// Opens a screen and takes its picture.
    template <typename NewScreen, typename... Arguments>
    void show(Arguments&&... arguments)
    {
        picture(*open<NewScreen>(std::forward<Arguments>(arguments)...));
    }

    /// Saves the window once for each of its tabs. A window too large for a small display, or with a clipped caption or
    /// a control outside its layouts, is a fault.
    void picture(QWidget& window, const QString& variant = {});
    /// Saves a workbook. A stored formula value that a spreadsheet program computes otherwise is a fault, and so is a
    /// harmed name.
    void sheet(const Workbook& workbook, const QString& name);
    /// Clicks a button that must show a workbook.
    void report(QWidget& screen, const QString& button);
    /// The rows of the last workbook's first sheet, each as its shown cells joined by "|".
    QStringList lastSheet() const { return m_lastSheet; }
    /// What the user does on the next modal screen of this name, which then has no picture taken.
    void onScreen(const QString& name, std::function<void(QDialog&)> script) { m_scripts[name] = std::move(script); }

    QStringList faults() const;

private:
    void savePicture(QWidget& window, const QString& name);
    QString newPath(const QString& name, const QString& ending);

    QDir m_folder;
    QString m_scene;
    Output m_output;
    int m_sheetsSaved = 0;
    std::unique_ptr<TestInstallation> m_installation = std::make_unique<TestInstallation>();
    UnattendedDesktop m_desktop;
    QHash<QString, int> m_namesUsed;
    QHash<QString, std::function<void(QDialog&)>> m_scripts;
    QStringList m_lastSheet;
    QStringList m_faults;
};

/// const Scene agencies("masters-agencies", [](Gallery& gallery) { gallery.show<frmAgencies>(); });
using Scene = Registered<Gallery>;

} // namespace vittaram
