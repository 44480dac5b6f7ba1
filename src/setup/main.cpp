#include "core/error.h"
#include "setup/installer.h"
#include "workarea/passwords.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QScopeGuard>

#include <iostream>

#ifdef Q_OS_UNIX
#include <termios.h>
#include <unistd.h>
#endif

using namespace vittaram;

namespace {

/// Empty when there is no terminal to ask at.
QString askUnseen([[maybe_unused]] const char* prompt)
{
    std::string line;
#ifdef Q_OS_UNIX
    termios usual{};
    if (tcgetattr(STDIN_FILENO, &usual) != 0)
        return {};
    termios unseen = usual;
    unseen.c_lflag = (usual.c_lflag & ~ECHO) | ECHONL;
    tcsetattr(STDIN_FILENO, TCSANOW, &unseen);
    const auto restore = qScopeGuard([&] { tcsetattr(STDIN_FILENO, TCSANOW, &usual); });
    std::cerr << prompt;
    std::getline(std::cin, line);
#endif
    return QString::fromStdString(line);
}

/// Empty when nobody gives one. The login takes no password of blanks only.
QString chosenAdminPassword()
{
    if (const QString given = qEnvironmentVariable("VITTARAM_ADMIN_PASSWORD"); !given.trimmed().isEmpty())
        return given;
    while (true) {
        const QString typed = askUnseen("Password for \"admin\" (empty for a random one): ");
        if (typed.trimmed().isEmpty())
            return {};
        if (typed == askUnseen("The same again: "))
            return typed;
        std::cerr << "The two differ.\n";
    }
}

void setUp(const ProgramFolder& folder, int client)
{
    QString invented;
    const auto adminPasswordHash = [&] {
        const QString chosen = chosenAdminPassword();
        if (chosen.isEmpty())
            invented = randomPassword();
        return hashPassword(chosen.isEmpty() ? invented : chosen);
    };

    std::cout << installationReport(folder, install(folder, {client, adminPasswordHash})).toStdString() << '\n';
    if (!invented.isEmpty())
        std::cout << "The password of \"admin\" is " << invented.toStdString()
                  << "\nNote it now: it is not shown again.\n";
}

} // namespace

int main(int argc, char* argv[])
{
    const QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Makes what a folder lacks of a Vittaram installation. No file is overwritten.\n"
        "The first password of \"admin\" is taken from VITTARAM_ADMIN_PASSWORD, or asked.");
    parser.addHelpOption();
    parser.addPositionalArgument("FOLDER", "The program folder.");
    parser.addOption({"client", "The client programme: 1, 2 (the default) or 3.", "number", "2"});
    parser.process(application);

    const int client = parser.value("client").toInt();
    if (parser.positionalArguments().size() != 1 || client < 1 || client > 3)
        parser.showHelp(2);

    try {
        setUp(ProgramFolder(parser.positionalArguments().first()), client);
    } catch (const Error& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
