/*
 * Prepares a PostgreSQL server for the program from the command line. It takes the superuser's
 * login from PGUSER and PGPASSWORD. The passwords of the first administrator and of the
 * wardbook_lister account come from environment variables or else are typed twice at the terminal.
 * All of it goes to Setup::preparePostgres. On success it prints the line to write into
 * Server.txt, and it returns a process exit code, 0 or 1.
 */
#include "prepareserver.h"

#include "data/passwordrule.h"
#include "data/serverconfig.h"
#include "data/setup.h"
#include "firststart.h"

#include <iostream>

namespace wb {

namespace {

// `problem` says why a password cannot be used, or the empty text.
// `rule` is said in the prompt, before the password is typed.
QString askTwice(const QString& what, const QString& rule, QString (*problem)(const QString&)) {
    // Loops until the first entry passes `problem` and both entries match; an empty result means
    // no terminal could be read, which the caller reports.
    for (;;) {
        QString first;
        QString second;
        if (!readSecretLine(QStringLiteral("Password of %1, %2: ").arg(what, rule), first) ||
            !readSecretLine(QStringLiteral("Type it again: "), second))
            return {};
        // Only the first entry is checked against the rule; the second must merely equal it.
        if (const QString why = problem(first); !why.isEmpty())
            std::cerr << why.toStdString() << " Again.\n";
        else if (first != second)
            std::cerr << "The two passwords differ; again.\n";
        else
            return first;
    }
}

// The lister's password is written into Server.txt after a comma, so the file's rule is checked
// first and the general password rule only once that passes.
QString listerProblem(const QString& password) {
    const QString why = serverFileProblem(password);
    return why.isEmpty() ? newPasswordProblem(password) : why;
}

} // namespace

int preparePostgresServer(const char* server) {
    Setup::PostgresSetup s;
    s.server = QString::fromLocal8Bit(server);
    // PGUSER falls back to postgres; an unset PGPASSWORD leaves the superuser's password empty.
    s.superUser = qEnvironmentVariable("PGUSER", QStringLiteral("postgres"));
    s.superPassword = qEnvironmentVariable("PGPASSWORD");
    const QString lengthRule = QStringLiteral("at least %1 characters").arg(MinimumPasswordLength);
    s.adminPassword = qEnvironmentVariable("WARDBOOK_ADMIN_PASSWORD");
    if (s.adminPassword.isEmpty())
        s.adminPassword =
            askTwice(QStringLiteral("the first administrator (%1)").arg(Setup::FirstAdministrator),
                     lengthRule, &newPasswordProblem);
    s.listerPassword = qEnvironmentVariable("WARDBOOK_LISTER_PASSWORD");
    if (s.listerPassword.isEmpty())
        s.listerPassword =
            askTwice(QStringLiteral("the account that lists the users (wardbook_lister)"),
                     lengthRule + QStringLiteral(", without quotes or commas and no blank at either end"),
                     &listerProblem);
    // An empty password here means no value was set and no terminal could be asked.
    if (s.adminPassword.isEmpty() || s.listerPassword.isEmpty()) {
        std::cerr << "Both passwords are needed (a terminal, or WARDBOOK_ADMIN_PASSWORD and "
                     "WARDBOOK_LISTER_PASSWORD).\n";
        return 1;
    }
    try {
        Setup::preparePostgres(s);
    } catch (const std::exception& e) {
        std::cerr << "The server could not be prepared: " << e.what() << '\n';
        return 1;
    }
    std::cerr << "Prepared catalogue Wardbook on " << server
              << ". Write into Server.txt beside the program (it then holds the listing account's password: "
                 "make it readable only by the desk's users):\n"
              << server << ",<the listing account's password>\n";
    return 0;
}

} // namespace wb
