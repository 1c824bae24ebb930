#include "valuelist.h"

#include "connection.h"
#include "schema.h"

#include <QSqlQuery>
#include <QStringList>

namespace wb::ValueList {

namespace {

QString listTable(const QString& table, const QString& column) {
    return QStringLiteral("%1_%2_values").arg(table, column);
}

// Values a keystroke reads and tests in full; a column with more is searched as if it had no list.
constexpr int MostValues = 8192;

// A value as the engine's case-insensitive search folds it: the program's upper() on the embedded
// engine, lower() on the server (ILIKE's fold). The list keeps it, so that a keystroke tests each
// value with a plain search for the folded text instead of folding every value again.
QString folded(Connection& con, const QString& value) {
    return QStringLiteral("%1(%2)").arg(con.engine() == Engine::Sqlite ? "upper" : "lower", value);
}

// "the folded value `v` holds the text", its parameter the text as typed.
QString holds(Connection& con, const QString& v) {
    return con.engine() == Engine::Sqlite
               ? QStringLiteral("instr(%1.Value_folded, upper(?)) > 0").arg(v)
               : QStringLiteral("strpos(%1.Value_folded, (select lower(?::text))) > 0").arg(v);
}

void createSqlite(Connection& con, const QString& table, const QString& column) {
    const QString list = listTable(table, column);
    // Its keys tell how many values it holds at most (a value gone leaves a gap; a new one takes the
    // next key).
    con.Execute(
        QStringLiteral("CREATE TABLE %1 (Value_text TEXT NOT NULL UNIQUE, Value_folded TEXT NOT NULL, "
                       "Row_count INTEGER NOT NULL)")
            .arg(list));
    const QString add = QStringLiteral("INSERT INTO %1 (Value_text, Value_folded, Row_count) SELECT new.%2, "
                                       "%3, 1 WHERE new.%2 IS NOT NULL ON CONFLICT (Value_text) DO UPDATE "
                                       "SET Row_count = Row_count + 1;")
                            .arg(list, column, folded(con, QStringLiteral("new.") + column));
    const QString drop = QStringLiteral("UPDATE %1 SET Row_count = Row_count - 1 WHERE Value_text = old.%2; "
                                        "DELETE FROM %1 WHERE Value_text = old.%2 AND Row_count <= 0;")
                             .arg(list, column);
    con.Execute(QStringLiteral("CREATE TRIGGER %1_ai AFTER INSERT ON %2 BEGIN %3 END").arg(list, table, add));
    con.Execute(
        QStringLiteral("CREATE TRIGGER %1_ad AFTER DELETE ON %2 BEGIN %3 END").arg(list, table, drop));
    con.Execute(
        QStringLiteral("CREATE TRIGGER %1_au AFTER UPDATE OF %3 ON %2 WHEN old.%3 IS NOT new.%3 BEGIN "
                       "%4 %5 END")
            .arg(list, table, column, drop, add));
}

// The server cannot give back a row's old version while the transaction that wrote the new one is
// open, so a count rewritten for each row written would leave a load of a million rows in one
// transaction with a million versions of a few thousand rows. Each statement's changes are noted
// instead (a new value is listed at once, with no rows counted yet), and the transaction's changes
// are added up into the counts as it commits: a value's row is written once a transaction. Its pages
// are kept half empty, so that a transaction that changes every count writes each new row beside
// the old one, whose place the next transaction takes again (on a full page it would go to a new
// page, and the list would grow by its size with every such transaction until a VACUUM).
// The writers of the table have no right to the list: the triggers keep it as its owner.
void createPostgres(Connection& con, const QString& table, const QString& column) {
    const QString list = listTable(table, column).toLower();
    con.Execute(QStringLiteral("CREATE TABLE %1 (Value_text text NOT NULL PRIMARY KEY, Value_folded text NOT "
                               "NULL, Row_count integer NOT NULL) WITH (fillfactor = 50)")
                    .arg(list));
    con.Execute(
        QStringLiteral("CREATE TABLE %1_changes (Value_text text NOT NULL, Row_change integer NOT NULL)")
            .arg(list));
    // One row for each open transaction with changes: its commit adds them up.
    con.Execute(QStringLiteral("CREATE TABLE %1_pending (Pending_xact xid8 PRIMARY KEY)").arg(list));
    const QString function = QStringLiteral(
        "CREATE OR REPLACE FUNCTION public.%1_%2() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER "
        "SET search_path = pg_catalog, pg_temp AS $$ %3 $$");
    // The statement's rows: new values listed at once, the changes of the counts noted (each branch
    // reads only the rows its statement has).
    const QString changed =
        QStringLiteral("INSERT INTO public.%1_changes (Value_text, Row_change) SELECT v, "
                       "sum(n) FROM (%2) c WHERE v IS NOT NULL GROUP BY v HAVING sum(n) <> 0;")
            .arg(list);
    const QString added = QStringLiteral("SELECT %1 AS v, 1 AS n FROM new_rows").arg(column);
    const QString removed = QStringLiteral("SELECT %1 AS v, -1 AS n FROM old_rows").arg(column);
    const QStringList keep = {
        "BEGIN IF TG_OP = 'TRUNCATE' THEN DELETE FROM public.%1; DELETE FROM public.%1_changes;",
        "RETURN NULL; END IF;",
        "IF TG_OP <> 'DELETE' THEN INSERT INTO public.%1 (Value_text, Value_folded, Row_count)",
        "SELECT DISTINCT %2, %3, 0 FROM new_rows WHERE %2 IS NOT NULL ORDER BY 1 ON CONFLICT DO NOTHING;",
        "END IF;",
        "IF TG_OP = 'INSERT' THEN %4 ELSIF TG_OP = 'DELETE' THEN %5 ELSE %6 END IF;",
        "IF FOUND THEN INSERT INTO public.%1_pending VALUES (pg_current_xact_id()) ON CONFLICT DO NOTHING;",
        "END IF; RETURN NULL; END"};
    con.Execute(function.arg(
        list, QStringLiteral("keep"),
        keep.join(u' ').arg(list, column, folded(con, column), changed.arg(added), changed.arg(removed),
                            changed.arg(added + QStringLiteral(" UNION ALL ") + removed))));
    // At the commit: each value's count changed once, a value no row holds any more dropped.
    const QStringList addUp = {
        "DECLARE vals text[]; ns integer[]; BEGIN",
        "DELETE FROM public.%1_pending WHERE Pending_xact = pg_current_xact_id();",
        "WITH taken AS (DELETE FROM public.%1_changes RETURNING Value_text, Row_change)",
        "SELECT array_agg(Value_text ORDER BY Value_text), array_agg(n ORDER BY Value_text) INTO vals, ns",
        "FROM (SELECT Value_text, sum(Row_change)::integer AS n FROM taken GROUP BY Value_text) s;",
        "INSERT INTO public.%1 AS v (Value_text, Value_folded, Row_count) SELECT t, %2, n",
        "FROM unnest(vals, ns) u(t, n) WHERE n <> 0 ORDER BY t",
        "ON CONFLICT (Value_text) DO UPDATE SET Row_count = v.Row_count + excluded.Row_count;",
        "DELETE FROM public.%1 WHERE Value_text = ANY (vals) AND Row_count <= 0; RETURN NULL; END"};
    con.Execute(function.arg(list, QStringLiteral("add_up"),
                             addUp.join(u' ').arg(list, folded(con, QStringLiteral("t")))));
    for (const char* f : {"keep", "add_up"})
        con.Execute(
            QStringLiteral("REVOKE ALL ON FUNCTION public.%1_%2() FROM PUBLIC").arg(list, QLatin1String(f)));
    // A trigger with the rows of its statement is of one event.
    const char* const events[][2] = {{"insert", "NEW TABLE AS new_rows"},
                                     {"delete", "OLD TABLE AS old_rows"},
                                     {"update", "OLD TABLE AS old_rows NEW TABLE AS new_rows"}};
    for (const auto& [event, rows] : events)
        con.Execute(
            QStringLiteral("CREATE TRIGGER %1_keep_%3 AFTER %3 ON %2 REFERENCING %4 FOR EACH STATEMENT "
                           "EXECUTE FUNCTION public.%1_keep()")
                .arg(list, table, QLatin1String(event), QLatin1String(rows)));
    con.Execute(QStringLiteral("CREATE TRIGGER %1_keep_truncate AFTER TRUNCATE ON %2 FOR EACH STATEMENT "
                               "EXECUTE FUNCTION public.%1_keep()")
                    .arg(list, table));
    con.Execute(QStringLiteral("CREATE CONSTRAINT TRIGGER %1_add_up AFTER INSERT ON %1_pending DEFERRABLE "
                               "INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION public.%1_add_up()")
                    .arg(list));
}

void drop(Connection& con, const QString& table, const QString& column) {
    const QString list = listTable(table, column);
    if (con.engine() == Engine::Sqlite) {
        for (const char* suffix : {"_ai", "_ad", "_au"})
            con.Execute(QStringLiteral("DROP TRIGGER IF EXISTS %1%2").arg(list, QLatin1String(suffix)));
        con.Execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(list));
        return;
    }
    // Earlier forms kept the counts row by row (_keep and _keep_update).
    for (const char* suffix : {"_keep", "_keep_insert", "_keep_delete", "_keep_update", "_keep_truncate"})
        con.Execute(QStringLiteral("DROP TRIGGER IF EXISTS %1%2 ON %3")
                        .arg(list.toLower(), QLatin1String(suffix), table));
    for (const char* suffix : {"", "_changes", "_pending"})
        con.Execute(QStringLiteral("DROP TABLE IF EXISTS %1%2").arg(list.toLower(), QLatin1String(suffix)));
    for (const char* suffix : {"_keep", "_add_up"})
        con.Execute(QStringLiteral("DROP FUNCTION IF EXISTS public.%1%2()")
                        .arg(list.toLower(), QLatin1String(suffix)));
}

} // namespace

void create(Connection& con, const QList<SearchIndex>& columns) {
    for (const SearchIndex& c : columns)
        for (const QString& column : c.columns) {
            if (con.engine() == Engine::Sqlite)
                createSqlite(con, c.table, column);
            else
                createPostgres(con, c.table, column);
            con.Execute(QStringLiteral("INSERT INTO %1 (Value_text, Value_folded, Row_count) SELECT %2, %4, "
                                       "count(*) FROM %3 WHERE %2 IS NOT NULL GROUP BY %2")
                            .arg(listTable(c.table, column), column, c.table, folded(con, column)));
            if (con.engine() == Engine::Postgres)
                con.Execute(QStringLiteral("ANALYZE %1").arg(listTable(c.table, column)));
        }
}

void recreate(Connection& con, const QList<SearchIndex>& columns) {
    for (const SearchIndex& c : columns)
        for (const QString& column : c.columns)
            drop(con, c.table, column);
    create(con, columns);
}

bool isListed(const QString& table, const QString& column) {
    for (const Migration& m : Schema::migrations())
        for (const SearchIndex& c : m.valueLists)
            if (c.table.compare(table, Qt::CaseInsensitive) == 0 &&
                c.columns.contains(column, Qt::CaseInsensitive))
                return true;
    return false;
}

namespace {

// At most how many values the list holds, as the engine tells it without reading them (the server's
// guess from its statistics; none when it has none).
double mostValues(Connection& con, const QString& list) {
    if (con.engine() == Engine::Sqlite)
        return con
            .scalar(QStringLiteral(
                        "select coalesce((select max(rowid) from %1) - (select min(rowid) from %1) + 1, 0)")
                        .arg(list))
            .toDouble();
    return con
        .scalar(QStringLiteral("select reltuples from pg_class where oid = ?::text::regclass"),
                {list.toLower()})
        .toDouble();
}

} // namespace

std::optional<Count> count(Connection& con, const QString& table, const QString& column,
                           const QString& text) {
    const QString list = listTable(table, column);
    if (!isListed(table, column) || mostValues(con, list) > MostValues)
        return std::nullopt;
    // The embedded engine's key span has bounded the values already, and the list is read as it is
    // (a sub-query would copy every value once more); the server's figure is a guess, so it reads no
    // more than one value past the most.
    const QString values = con.engine() == Engine::Sqlite
                               ? list
                               : QStringLiteral("(select Value_folded, Row_count from %1 limit %2)")
                                     .arg(list)
                                     .arg(MostValues + 1);
    QSqlQuery q =
        con.query(QStringLiteral("select count(*), coalesce(sum(case when %1 then Row_count end), 0), "
                                 "coalesce(sum(Row_count), 0) from %2 v")
                      .arg(holds(con, QStringLiteral("v")), values),
                  {text});
    std::optional<Count> c;
    if (q.next() && q.value(0).toLongLong() <= MostValues)
        c = Count{q.value(1).toDouble(), q.value(2).toDouble()};
    q.finish();
    return c;
}

QString filter(Connection& con, const QString& table, const QString& column, const QString& prefix,
               const QString& text, QVariantList& params) {
    params << text;
    const QString list = listTable(table, column);
    const QString holding = holds(con, QStringLiteral("v"));
    if (con.engine() == Engine::Sqlite)
        return QStringLiteral("%1%2 IN (select v.Value_text from %3 v where %4)")
            .arg(prefix, column, list, holding);
    // On the server each value's rows are looked up in the column's index, whatever its guess of
    // how many rows the values have (it could otherwise read the whole table to join them).
    return QStringLiteral(
               "%1ctid = ANY (ARRAY(select r.ctid from %2 v cross join lateral (select ctid from %3 "
               "where %3.%4 = v.Value_text offset 0) r where %5))")
        .arg(prefix, list, table, column, holding);
}

QString walkedFilter(Connection& con, const QString& table, const QString& column, const QString& prefix,
                     const QString& text, QVariantList& params) {
    if (con.engine() != Engine::Sqlite)
        return {};
    params << text;
    // Written so that the column's own index is not chosen for it: the walk's order is.
    return QStringLiteral("+%1%2 IN (select v.Value_text from %3 v where %4)")
        .arg(prefix, column, listTable(table, column), holds(con, QStringLiteral("v")));
}

} // namespace wb::ValueList
