/*
 * Readies the embedded database at first start. An existing file only has its permissions
 * narrowed. A missing one is created with a first administrator, whose password comes from
 * WARDBOOK_ADMIN_PASSWORD or else is typed twice at the terminal. readSecretLine is the shared
 * hidden prompt, which prepareserver.cpp also calls. Every message goes to standard error.
 */
#include "firststart.h"

#include "data/filemodes.h"
#include "data/passwordrule.h"
#include "data/serverconfig.h"
#include "data/setup.h"

#include <QFile>
#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace wb {

// Returns false at once when standard input is not a terminal, so a caller can point to an
// environment variable instead of waiting on a pipe.
bool readSecretLine(const QString& prompt, QString& out) {
    if (!isatty(STDIN_FILENO))
        return false;
    std::cerr << prompt.toStdString() << std::flush;
    termios old{};
    tcgetattr(STDIN_FILENO, &old);
    termios silent = old;
    // Only echo is cleared; the other terminal modes are kept, so the line still ends at Enter.
    silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &silent);
    std::string line;
    const bool ok = static_cast<bool>(std::getline(std::cin, line));
    // The saved settings are restored before anything else, also when getline met end of input.
    tcsetattr(STDIN_FILENO, TCSANOW, &old);
    // The typed Enter was not echoed, so a newline is written here to move past the prompt.
    std::cerr << '\n';
    // `out` is set even when reading failed; callers go by the returned flag.
    out = QString::fromStdString(line);
    return ok;
}

bool prepareEmbeddedDatabase() {
    QString path;
    try {
        path = embeddedDatabasePath();
        if (QFile::exists(path)) {
            FileModes::ownerOnlyDatabase(path); // hashes and patients: the owner's only
            return true;
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return false;
    }
    // A password from the environment must pass the same rule as a typed one, or nothing is
    // created.
    QString password = qEnvironmentVariable("WARDBOOK_ADMIN_PASSWORD");
    if (!password.isEmpty() && !newPasswordProblem(password).isEmpty()) {
        std::cerr << "WARDBOOK_ADMIN_PASSWORD: " << newPasswordProblem(password).toStdString() << '\n';
        return false;
    }
    if (password.isEmpty()) {
        std::cerr << "A new Wardbook database will be created at " << path.toStdString() << ".\n";
        // Repeats until the password passes newPasswordProblem and both entries match; without a
        // terminal it gives up with a hint about the environment variable.
        for (;;) {
            QString again;
            if (!readSecretLine(
                    QStringLiteral(
                        "Choose the password of the first administrator (%1), at least %2 characters: ")
                        .arg(Setup::FirstAdministrator)
                        .arg(MinimumPasswordLength),
                    password) ||
                !readSecretLine(QStringLiteral("Type it again: "), again)) {
                std::cerr << "No terminal to ask the first administrator's password: set "
                             "WARDBOOK_ADMIN_PASSWORD.\n";
                return false;
            }
            if (const QString problem = newPasswordProblem(password); !problem.isEmpty())
                std::cerr << problem.toStdString() << '\n';
            else if (password != again)
                std::cerr << "The two passwords differ.\n";
            else
                break;
        }
    }
    try {
        Setup::createEmbedded(path, password);
    } catch (const std::exception& e) {
        std::cerr << "The database could not be created: " << e.what() << '\n';
        return false;
    }
    std::cerr << "Created " << path.toStdString() << " with the administrator login "
              << Setup::FirstAdministrator.toStdString() << ".\n";
    return true;
}

} // namespace wb
