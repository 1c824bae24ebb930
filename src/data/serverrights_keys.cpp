// The "highest plus 1" keys on the server: the key lock, which only a login that may add rows to the
// table can take, and the key rule, by which a user who is not an administrator adds only the key
// the key step gives and never changes a row's key.
#include "connection.h"
#include "schema.h"
#include "serverrights.h"

namespace wb::ServerRights {

namespace {

// A row lock of the keeper's table, held until the transaction ends; the lock timeout applies to it
// as to any lock. Nobody but the keeper can lock those rows, and the keeper only for a writer.
const char* const keyLockBody = R"sql(
DECLARE
  v_table regclass := to_regclass('public.' || quote_ident(lower(p_table)));
BEGIN
  IF v_table IS NULL OR NOT has_table_privilege(session_user, v_table, 'INSERT') THEN
    RAISE EXCEPTION 'Only a login that may add rows to % takes its next number.', p_table USING ERRCODE = '42501';
  END IF;
  PERFORM 1 FROM wardbook_private.key_locks WHERE tbl = lower(p_table) FOR NO KEY UPDATE;
  IF NOT FOUND THEN
    INSERT INTO wardbook_private.key_locks (tbl) VALUES (lower(p_table)) ON CONFLICT DO NOTHING;
    PERFORM 1 FROM wardbook_private.key_locks WHERE tbl = lower(p_table) FOR NO KEY UPDATE;
  END IF;
END)sql";

// TG_ARGV[0] names the key column. The key step is taken here too (a second take in the same
// transaction costs nothing), so the highest key read is the one no other desk is writing past.
const char* const nextKeyBody = R"sql(
DECLARE
  v_new bigint;
  v_other bigint;
BEGIN
  IF %1 THEN
    EXECUTE format('SELECT ($1).%I', TG_ARGV[0]) USING NEW INTO v_new;
    IF TG_OP = 'UPDATE' THEN
      EXECUTE format('SELECT ($1).%I', TG_ARGV[0]) USING OLD INTO v_other;
      IF v_new IS DISTINCT FROM v_other THEN
        RAISE EXCEPTION 'Only an administrator changes the number of a saved row.' USING ERRCODE = '42501';
      END IF;
    ELSE
      PERFORM public.wardbook_key_lock(TG_TABLE_NAME);
      EXECUTE format('SELECT coalesce(max(%I), 0)::bigint + 1 FROM %I.%I', TG_ARGV[0], TG_TABLE_SCHEMA,
                     TG_TABLE_NAME) INTO v_other;
      IF v_new IS DISTINCT FROM v_other THEN
        RAISE EXCEPTION 'A new row takes the next number, %.', v_other USING ERRCODE = '42501';
      END IF;
    END IF;
  END IF;
  RETURN NEW;
END)sql";

// The tables whose keys are "highest plus 1", taken by the program's key step.
bool takesNextKey(const Table& t) {
    const Column* key = t.key.isEmpty() ? nullptr : t.column(t.key);
    return key && key->type == ColType::Integer && !t.keyByDatabase && !t.embeddedOnly;
}

} // namespace

void installKeyRule(Connection& con) {
    privateTable(con, QStringLiteral("key_locks"), QStringLiteral("tbl text PRIMARY KEY"));
    installFunction(con, QStringLiteral("wardbook_key_lock(p_table text)"), QStringLiteral("void"),
                    QString::fromLatin1(keyLockBody), true, usersRole(con.info().database));
    installFunction(con, QStringLiteral("wardbook_next_key()"), QStringLiteral("trigger"),
                    QString::fromLatin1(nextKeyBody).arg(QLatin1String(notAdministrator)), false, {});
    for (const Migration& m : Schema::migrations())
        for (const Table& t : m.tables) {
            if (!takesNextKey(t))
                continue;
            const QString table = t.name.toLower();
            const QString key = t.key.toLower();
            runQuoted(
                con,
                QStringLiteral("INSERT INTO wardbook_private.key_locks (tbl) VALUES (%L) ON CONFLICT DO "
                               "NOTHING"),
                {table});
            installTrigger(con, QStringLiteral("wardbook_next_key"),
                           QStringLiteral("BEFORE INSERT OR UPDATE OF ") + key, table, QStringLiteral("ROW"),
                           QStringLiteral("wardbook_next_key"), key);
        }
}

} // namespace wb::ServerRights
