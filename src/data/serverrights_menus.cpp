// The server's side of the menu rights: which tables each menu command's screen writes, the
// writers' role of each table, and the function that keeps every login's writers' roles in step with
// its menu rights.
#include "connection.h"
#include "serverrights.h"

namespace wb::ServerRights {

// Builds the list once, on the first call, and hands every later caller the same list by
// reference. Captions must match the rights editor's saved captions exactly, since both
// tablesWritten and the server's map compare them as they stand.
const QList<MenuWrites>& menuWrites() {
    static const QList<MenuWrites> all = [] {
        const QString reg = QStringLiteral("REGISTRATIONS");
        const QString trans = QStringLiteral("TRANSACTIONS");
        const auto one = [](const char* table) { return QStringList{QString::fromLatin1(table)}; };
        const QStringList doctor{QStringLiteral("Doctor")};
        const QStringList doctorAndPatient{QStringLiteral("Doctor"), QStringLiteral("Patient")};
        // Each name in picks must be the menu caption of another entry, or it adds no tables. For
        // example, "Patient Slips" picks "Patient", "Doctor", "Employees" and "RateList", so its
        // users also write patient_slips, doc, employees and rate_list. "Report" writes nothing of
        // its own, but its picks give it doc and patient_slips.
        return QList<MenuWrites>{
            {QStringLiteral("Company Information"), reg, one("Company"), {}},
            {QStringLiteral("Patient"), reg, one("Patient_Slips"), {}},
            {QStringLiteral("Doctor"), reg, one("doc"), {}},
            {QStringLiteral("Services"), reg, one("Services"), {}},
            {QStringLiteral("RateList"), reg, one("Rate_List"), {}},
            {QStringLiteral("Panel"), reg, one("Panel"), {}},
            {QStringLiteral("Employees"), reg, one("Employees"), {}},
            {QStringLiteral("SHIFT"), reg, one("SHIFT"), {}},
            {QStringLiteral("Patient Slips"),
             trans,
             {QStringLiteral("SLIPS_MASTER"), QStringLiteral("SLIP_DETAIL")},
             {QStringLiteral("Patient"), QStringLiteral("Doctor"), QStringLiteral("Employees"),
              QStringLiteral("RateList")}},
            {QStringLiteral("Admissions"), trans, one("Addmission"), doctorAndPatient},
            {QStringLiteral("Observations"), trans, one("Addmission"), doctorAndPatient},
            {QStringLiteral("Birth Certificate"), trans, one("Brith_Certificate"), doctor},
            {QStringLiteral("Discharge Certificate"), trans, one("Discharge_Certificate"), doctor},
            {QStringLiteral("Death Certificate"), trans, one("Death_Certificate"), doctor},
            // The account reports keep their work rows in a temporary table of the session's own.
            {QStringLiteral("Report"), QStringLiteral("REPORTS"), {}, doctorAndPatient},
        };
    }();
    return all;
}

// Returns the command's own tables first, then those of its picks in the order the picks are
// listed, lower-cased, each only once. Only one level is followed: a pick's own picks are not
// added. For example, "Admissions" gives addmission, doc and patient_slips.
QStringList tablesWritten(const MenuWrites& command) {
    QStringList tables;
    const auto add = [&](const QStringList& more) {
        for (const QString& t : more)
            if (!tables.contains(t.toLower()))
                tables << t.toLower();
    };
    add(command.tables);
    // Picks are matched to captions case-sensitively. A pick with no matching caption is skipped
    // silently.
    for (const QString& pick : command.picks)
        for (const MenuWrites& m : menuWrites())
            if (m.menu == pick)
                add(m.tables);
    return tables;
}

// Reads only the tables each command names itself, not its picks. Every pick's tables are some
// other entry's own tables, so none is lost. The order is that of first appearance.
QStringList writtenTables() {
    QStringList tables;
    for (const MenuWrites& m : menuWrites())
        for (const QString& t : m.tables)
            if (!tables.contains(t.toLower()))
                tables << t.toLower();
    return tables;
}

// For example, catalogue "Ward" and table "Rate_List" give "ward_writes_rate_list". This must
// agree with the followBody text, which finds the role as lower(current_database()) || '_writes_'
// || the map's table.
QString writersRole(const QString& catalogue, const QString& table) {
    return catalogue.toLower() + QStringLiteral("_writes_") + table.toLower();
}

// The four groups come first, then one writers' role for each table in writtenTables.
QStringList catalogueRoles(const QString& catalogue) {
    QStringList roles{usersRole(catalogue), adminsRole(catalogue), keeperRole(catalogue),
                      listerRole(catalogue)};
    for (const QString& t : writtenTables())
        roles << writersRole(catalogue, t);
    return roles;
}

// Only creates roles that are missing. A role that already exists keeps whatever attributes and
// members it has.
void ensureWriterRoles(Connection& server, const QString& catalogue) {
    for (const QString& t : writtenTables())
        if (const QString role = writersRole(catalogue, t); !roleExists(server, role))
            runQuoted(server, QStringLiteral("CREATE ROLE %I NOLOGIN NOCREATEROLE NOCREATEDB"), {role});
}

namespace {

// The map as rows of (command, its menu, a table it writes) for the function's text.
QString mapRows() {
    // Each row is (caption, top menu, table), quoted as an SQL text literal with its single quotes
    // doubled. For example, "Patient Slips" gives ('Patient Slips', 'TRANSACTIONS',
    // 'slips_master') and then one row for each further table it writes. A command that writes no
    // table adds no row.
    QStringList rows;
    const auto literal = [](QString text) { return QLatin1Char('\'') + text.replace('\'', "''") + '\''; };
    for (const MenuWrites& m : menuWrites())
        for (const QString& t : tablesWritten(m))
            rows << QStringLiteral("(%1, %2, %3)").arg(literal(m.menu), literal(m.topMenu), literal(t));
    return rows.join(QStringLiteral(",\n      "));
}

// A login's commands are those the main window shows it: none while it has no right shown at all;
// otherwise every command that no row hides, neither the command's own rows nor its menu's (rows
// that name a caption and none of them shown).
const char* const followBody = R"sql(
DECLARE
  v_users text := lower(current_database()) || '_users';
  v_admins text := lower(current_database()) || '_admins';
  v_prefix text := lower(current_database()) || '_writes_';
  r record;
BEGIN
  IF NOT pg_has_role(session_user, v_admins, 'MEMBER') THEN
    RAISE EXCEPTION 'Only an administrator may change the users or their menu rights.' USING ERRCODE = '42501';
  END IF;
  FOR r IN
    WITH map(menu, top, tbl) AS (VALUES
      %1),
    logins AS (
      SELECT l.oid, l.rolname FROM pg_roles l JOIN pg_auth_members m ON m.member = l.oid
      JOIN pg_roles g ON g.oid = m.roleid
      WHERE g.rolname = v_users AND l.rolcanlogin AND NOT l.rolsuper),
    writers AS (
      SELECT DISTINCT map.tbl, w.oid, w.rolname FROM map JOIN pg_roles w ON w.rolname = v_prefix || map.tbl),
    rights AS (
      SELECT l.rolname AS login, c.menus, c.active FROM logins l
      JOIN public.user_information u ON upper(replace(u.user_name, ' ', '')) = upper(l.rolname)
      JOIN public.chart_of_menus c ON c.user_id = u.row_no),
    hidden AS (
      SELECT login, menus FROM rights GROUP BY login, menus HAVING bool_and(active IS DISTINCT FROM '1')),
    wanted AS (
      SELECT DISTINCT a.login, w.rolname AS role
      FROM (SELECT DISTINCT login FROM rights WHERE active = '1') a
      CROSS JOIN map JOIN writers w ON w.tbl = map.tbl
      WHERE NOT EXISTS (SELECT 1 FROM hidden h WHERE h.login = a.login AND h.menus IN (map.menu, map.top))),
    held AS (
      SELECT l.rolname AS login, w.rolname AS role FROM logins l
      JOIN pg_auth_members m ON m.member = l.oid JOIN writers w ON w.oid = m.roleid)
    SELECT 'GRANT' AS verb, g.login, g.role FROM (SELECT * FROM wanted EXCEPT SELECT * FROM held) g
    UNION ALL
    SELECT 'REVOKE', k.login, k.role FROM (SELECT * FROM held EXCEPT SELECT * FROM wanted) k
  LOOP
    IF r.verb = 'GRANT' THEN
      EXECUTE format('GRANT %I TO %I', r.role, r.login);
    ELSE
      EXECUTE format('REVOKE %I FROM %I', r.role, r.login);
    END IF;
  END LOOP;
END)sql";

// Runs once per changing statement, after all its rows have changed, so the follow function reads
// their final state in the same transaction. Its return value is ignored for a statement trigger.
// The follow function raises for anyone who is not an administrator, so such a login's change to
// these tables fails.
const char* const changedBody = R"sql(BEGIN
  PERFORM public.wardbook_follow_menu_rights();
  RETURN NULL;
END)sql";

} // namespace

void installMenuRights(Connection& con) {
    const QString catalogue = con.info().database;
    // Security definer, and owned by the keeper, which holds CREATEROLE. That is what lets the
    // GRANT and REVOKE it runs succeed when a user-group login calls it.
    installFunction(con, QStringLiteral("wardbook_follow_menu_rights()"), QStringLiteral("void"),
                    QString::fromLatin1(followBody).arg(mapRows()), true, usersRole(catalogue));
    // Not a definer and callable by nobody: as a trigger it only calls the definer function above.
    installFunction(con, QStringLiteral("wardbook_menu_rights_changed()"), QStringLiteral("trigger"),
                    QString::fromLatin1(changedBody), false, {});
    // TRUNCATE is included because it fires only statement-level triggers. Clearing either table
    // must still take back writers' roles.
    const QString change = QStringLiteral("AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE");
    for (const char* table : {"user_information", "chart_of_menus"})
        installTrigger(con, QStringLiteral("wardbook_follow_menu_rights"), change, QString::fromLatin1(table),
                       QStringLiteral("STATEMENT"), QStringLiteral("wardbook_menu_rights_changed"));
    installSlipRules(con);
}

// Runs the function through a scalar query and discards its void result. The server still raises
// if the session's login is not an administrator.
void followMenuRights(Connection& con) {
    con.scalar(QStringLiteral("select public.wardbook_follow_menu_rights()"));
}

} // namespace wb::ServerRights
