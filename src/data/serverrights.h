#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace wb {

class Connection;

// The rights of a PostgreSQL catalogue, set by the preparing account (the server's superuser):
//   <catalogue>_users   group of every login: reads every table, writes none;
//   <catalogue>_writes_<table>  writers of one table: a login is a member while its menu rights open
//                       a screen that writes the table (see menuWrites());
//   <catalogue>_admins  group of the administrators' logins: writes every table but the version;
//   <catalogue>_keeper  owns the functions that create, change and drop logins and keep the writers
//                       in step with the menu rights (it cannot log in);
//   <catalogue>_lister  may connect and list the logins, nothing else.
// No login has CREATEROLE: logins are managed through the keeper's functions only, which act on
// members of the user group only and only for an administrator (a login changes its own password).
// A saved slip stays as it was cashed: the slips' writers add slips with their lines and cancel
// them; only an administrator changes, un-cancels or deletes one (triggers on the two tables).
namespace ServerRights {

QString usersRole(const QString& catalogue);
QString adminsRole(const QString& catalogue);
QString keeperRole(const QString& catalogue);
QString listerRole(const QString& catalogue);

// What each menu command's screen writes: the tables a login may write while its menu rights open
// the screen. Every table a screen writes must be named here, or the screen's users cannot save. A
// register that the screen opens as a pick list is a full register there: its tables are written
// too.
struct MenuWrites {
    QString menu;       // the command's caption, as the rights editor saves it
    QString topMenu;    // the caption of the menu it stands in
    QStringList tables; // the tables its screen writes
    QStringList picks;  // the commands of the registers its screen opens as pick lists
};
const QList<MenuWrites>& menuWrites();
// The tables a command's users write: its screen's own and those of its pick lists.
QStringList tablesWritten(const MenuWrites& command);
// Every table some menu's screen writes, once each, in lower case.
QStringList writtenTables();
// The writers' role of a table, and every role the preparation makes for the catalogue.
QString writersRole(const QString& catalogue, const QString& table);
QStringList catalogueRoles(const QString& catalogue);

// The test, in a function of the catalogue, that the session's login is not an administrator's.
inline constexpr const char* notAdministrator =
    "NOT pg_has_role(session_user, lower(current_database()) || '_admins', 'MEMBER')";

// Tables only the preparing account (the version) or an administrator (the users, menu rights)
// writes; every other table of the schema is a data table.
bool isProtectedTable(const QString& table);

// Runs `pattern` after the server quoted `args` into it with format() (%I names, %L texts).
void runQuoted(Connection& con, const QString& pattern, const QVariantList& args);
bool roleExists(Connection& con, const QString& role);

// Makes the writers' roles that do not exist yet (as the preparing account, on any database).
void ensureWriterRoles(Connection& server, const QString& catalogue);
// Grants on every table of the catalogue's schema: the user group reads, each table's writers write
// it (the slips' writers only add and cancel), the administrators write every table but the version;
// takes away any other right of those roles found on them.
void grantTables(Connection& con);
// Creates (or replaces) a function of the catalogue owned by the keeper, with a fixed search_path,
// executable by `callers` only (nobody when empty: a trigger's function).
void installFunction(Connection& con, const QString& signature, const QString& returns, const QString& body,
                     bool securityDefiner, const QString& callers);
// Creates (or replaces) a trigger on a table of the catalogue that runs a function of the catalogue,
// FOR EACH `level` ("ROW" or "STATEMENT"), with `argument` as its TG_ARGV[0] when not empty.
void installTrigger(Connection& con, const QString& name, const QString& when, const QString& table,
                    const QString& level, const QString& function, const QString& argument = {});
// Creates, when missing, a table of the schema wardbook_private (made here too): the keeper's alone,
// out of the users' sight.
void privateTable(Connection& con, const QString& table, const QString& columns);
// Creates (or replaces) the login functions, owned by the keeper, callable by the user group only.
void installLoginFunctions(Connection& con);
// Creates (or replaces) the function that gives each login the writers' roles its menu rights call
// for, the triggers that run it whenever the users or their menu rights change (in the same
// transaction), and the triggers that keep saved slips as they were cashed.
void installMenuRights(Connection& con);
// Gives each login of the catalogue the writers' roles its menu rights call for, now.
void followMenuRights(Connection& con);
// Creates (or replaces) the triggers that keep a saved slip as it was cashed and a new slip of a
// user who is not an administrator as the slip screen writes it: the login's own name, no amount
// below nought, the money adding up to the cent, not cancelled (checked again at the commit, when
// its lines are in).
void installSlipRules(Connection& con);
// Creates (or replaces) the key lock and the key rule. The "highest plus 1" step of a table is held
// by a row lock that only a login that may insert into the table can take (the lock function checks
// the right); a user who is not an administrator inserts only the key that step gives and never
// changes a row's key (a trigger on every table whose keys are "highest plus 1").
void installKeyRule(Connection& con);

} // namespace ServerRights

} // namespace wb
