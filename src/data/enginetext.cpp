/*
 * Turns the engines' error reports into text a user can act on, reading SQLite errors by their
 * primary numeric code and server errors by their text code or by phrases in the messages.
 * Statement failures are tested as a full disk, then a read-only database, then a missing server
 * function, with empty returned otherwise; connection failures end with an unreachable-server
 * text.
 */
#include "enginetext.h"

#include <QSqlError>

namespace wb::enginetext {

namespace {

// SQLite's primary result codes (an extended code keeps the primary one in its low byte).
constexpr int sqliteReadOnly = 8;
constexpr int sqliteFull = 13;

// A native code that is not a whole number, such as an empty one or a server's text code, gives
// -1, which matches neither constant; otherwise only the low byte is kept, so 13 + 256 = 269 gives
// 269 & 0xff = 13.
int sqliteCode(const QSqlError& e) {
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    return ok ? code & 0xff : -1;
}

// Searches both the engine's and the driver's text, ignoring letter case, so a phrase counts
// whichever layer reported it.
bool mentions(const QSqlError& e, const char* words) {
    return e.databaseText().contains(QLatin1String(words), Qt::CaseInsensitive) ||
           e.driverText().contains(QLatin1String(words), Qt::CaseInsensitive);
}

} // namespace

QString readOnlyFileText() {
    return QStringLiteral("the file, or the folder that holds it, is read-only for this user, so nothing "
                          "could be saved in it. Ask the administrator to let this user write the file and "
                          "its folder, then start Wardbook again.");
}

// The cases are tested in order and the first match wins; server codes are compared as whole
// strings.
QString plainStatementText(const QSqlError& error, Engine engine) {
    const bool full = engine == Engine::Sqlite ? sqliteCode(error) == sqliteFull
                                               : error.nativeErrorCode() == QLatin1String("53100");
    if (full)
        return QStringLiteral(
            "The disk that holds the database is full: nothing was saved. Free some space on "
            "it (or ask the administrator to), then save again.");
    const bool readOnly = engine == Engine::Sqlite ? sqliteCode(error) == sqliteReadOnly
                                                   : error.nativeErrorCode() == QLatin1String("25006");
    if (readOnly)
        return QStringLiteral("The database cannot be written now: nothing was saved. For the embedded "
                              "database, ") +
               readOnlyFileText();
    // A function the preparation of the server makes (the key step's, ...) is missing: the catalogue
    // was prepared by an earlier version of the program.
    if (engine == Engine::Postgres && error.nativeErrorCode() == QLatin1String("42883") &&
        mentions(error, "wardbook_"))
        return QStringLiteral("The server's Wardbook catalogue was prepared by an earlier version of the "
                              "program: nothing was saved. Ask the administrator to prepare the server again "
                              "(wardbook --prepare-postgres), then try again.");
    return {};
}

QString plainConnectText(const QSqlError& error, const QString& user, bool& loginRefused) {
    // These login phrases are tested first, so an error naming a role that does not exist counts
    // as a refused login before the later "does not exist" test can read it as a missing
    // catalogue.
    loginRefused = mentions(error, "password authentication failed") ||
                   (mentions(error, "role") && mentions(error, "does not exist")) ||
                   mentions(error, "no pg_hba.conf entry") || mentions(error, "password");
    if (loginRefused)
        return QStringLiteral("Login failed for user '%1': the user name or the password is wrong. Type them "
                              "again (letter case counts in the password).")
            .arg(user);
    // Reached only when no login phrase matched.
    if (mentions(error, "does not exist"))
        return QStringLiteral(
            "The database server has no Wardbook catalogue: ask the administrator to prepare "
            "the server (wardbook --prepare-postgres), then try again.");
    if (mentions(error, "permission denied") || mentions(error, "CONNECT privilege"))
        return QStringLiteral(
                   "Login failed for user '%1': this login may not use the Wardbook catalogue. Ask "
                   "the administrator to give it the rights of a Wardbook user, then try again.")
            .arg(user);
    // Any error that none of the phrases matched ends here, with loginRefused left false.
    return QStringLiteral("The database server cannot be reached. Check that the server is running and that "
                          "this computer is connected to the network, then try again.");
}

} // namespace wb::enginetext
