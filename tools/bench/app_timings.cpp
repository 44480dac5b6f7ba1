#include "app/application.h"
#include "bench/bench.h"
#include "sample/sample.h"
#include "workarea/passwords.h"

#include <QApplication>

namespace vittaram {

namespace {

/// A program folder of its own with a copy of some books, whose database password is typed and whose login has the
/// full cost, as a user's has, to start the program in.
class StartingCopy
{
public:
    StartingCopy(Bench& bench, const Context& books)
        : m_bench(bench)
        , m_folder(m_directory.path())
    {
        copyBookFiles(books.folder, m_folder);
        QFile::copy(books.folder.file(books.gClientImage), m_folder.file(books.gClientImage));
        for (const QString& path : {m_folder.controlDatabase(), m_folder.workarea(defaultWorkareaFile)})
            Database(path, books.gDbPassword).changePassword(m_settings.databasePassword);
        Database(m_folder.controlDatabase(), m_settings.databasePassword)
            .run("UPDATE tblMstUser SET Password = ?", hashPassword(TestInstallation::adminPassword));
    }

    /// Starts the program, up to the login window, where the run before has ended.
    void start()
    {
        m_context.emplace(m_folder, m_settings);
        m_application.emplace(*m_context, m_bench.host(*m_context).desktop);
        m_application->Main();
        QApplication::processEvents();
    }

    void logIn()
    {
        control<QLineEdit>(m_application->login(), "txtPassword").setText(TestInstallation::adminPassword);
        control<QPushButton>(m_application->login(), "cmdLogin").click();
        QApplication::processEvents();
        if (!m_application->mainWindow().isVisible())
            throw Error("The login has failed.");
    }

    void end()
    {
        m_application.reset();
        m_context.reset();
    }

    /// Ends the run, and starts a new one up to the login window.
    void restart()
    {
        end();
        start();
    }

private:
    Bench& m_bench;
    const QTemporaryDir m_directory;
    const ProgramFolder m_folder;
    const Settings m_settings{"TypedPassword1234"};
    std::optional<Context> m_context;
    std::optional<Application> m_application;
};

const Timing starting("app", [](Bench& bench) {
    constexpr int runs = 7;
    StartingCopy empty(bench, TestInstallation().context());
    StartingCopy district(bench, bench.district());
    // Each run ends the one before it, uncounted.
    const Bench::TimesInTurn toLogin =
        Bench::timeInTurn({.work = [&] { district.start(); }, .before = [&] { district.end(); }},
                          {.work = [&] { empty.start(); }, .before = [&] { empty.end(); }}, runs);
    const Bench::TimesInTurn toMainWindow =
        Bench::timeInTurn({.work = [&] { district.logIn(); }, .before = [&] { district.restart(); }},
                          {.work = [&] { empty.logIn(); }, .before = [&] { empty.restart(); }}, runs);
    bench.report("From start to the login window", toLogin.measured, 500);
    bench.report("  against an empty workarea", toLogin.ratio, 1.5, "x");
    bench.report("From Login to the main window", toMainWindow.measured, 500);
    bench.report("  against an empty workarea", toMainWindow.ratio, 1.5, "x");
});

} // namespace

} // namespace vittaram
