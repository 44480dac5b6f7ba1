#include "app/application.h"
#include "bench/bench.h"
#include "sample/sample.h"
#include "workarea/passwords.h"

#include <QApplication>

namespace vittaram {

namespace {

struct StartTimes {
    double toLogin;
    double toMainWindow;
};

/// Starts the program on a copy of the books that has a typed database password and a full-cost login, as a user's has.
StartTimes timeStart(Bench& bench, const Context& books)
{
    const QTemporaryDir directory;
    const ProgramFolder folder(directory.path());
    const Settings settings{"TypedPassword1234"};
    copyBookFiles(books.folder, folder);
    QFile::copy(books.folder.file(books.gClientImage), folder.file(books.gClientImage));
    for (const QString& path : {folder.controlDatabase(), folder.workarea(defaultWorkareaFile)})
        Database(path, books.gDbPassword).changePassword(settings.databasePassword);
    Database(folder.controlDatabase(), settings.databasePassword)
        .run("UPDATE tblMstUser SET Password = ?", hashPassword(TestInstallation::adminPassword));

    std::optional<Context> context;
    std::optional<Application> application;
    const auto start = [&] {
        application.reset();
        context.emplace(folder, settings);
        application.emplace(*context, bench.host(*context).desktop);
        application->Main();
        QApplication::processEvents();
    };
    const auto logIn = [&] {
        control<QLineEdit>(application->login(), "txtPassword").setText(TestInstallation::adminPassword);
        control<QPushButton>(application->login(), "cmdLogin").click();
        QApplication::processEvents();
        if (!application->mainWindow().isVisible())
            throw Error("The login has failed.");
    };
    return {Bench::time(start, 5), Bench::time(logIn, 5, start)};
}

const Timing starting("app", [](Bench& bench) {
    const StartTimes empty = timeStart(bench, TestInstallation().context());
    const StartTimes district = timeStart(bench, bench.district());
    bench.report("From start to the login window", district.toLogin, 500);
    bench.report("  against an empty workarea", district.toLogin / empty.toLogin, 1.5, "x");
    bench.report("From Login to the main window", district.toMainWindow, 500);
    bench.report("  against an empty workarea", district.toMainWindow / empty.toMainWindow, 1.5, "x");
});

} // namespace

} // namespace vittaram
