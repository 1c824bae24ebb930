// The server's side of the slips: a saved slip stays as it was cashed, and a new slip of a user who
// is not an administrator is the slip screen's: under the login's own name, not cancelled, no amount
// below nought, the money adding up to the cent (numeric columns).
#include "connection.h"
#include "serverrights.h"

namespace wb::ServerRights {

namespace {

// The slips made in a transaction, so that only their lines may be added by a user who is not an
// administrator. Rows of finished transactions are cleared as new slips come.
const char* const slipAddedBody = R"sql(BEGIN
  DELETE FROM wardbook_private.new_slips WHERE ctid = ANY (ARRAY(
    SELECT ctid FROM wardbook_private.new_slips WHERE xact < pg_snapshot_xmin(pg_current_snapshot())
    FOR UPDATE SKIP LOCKED));
  INSERT INTO wardbook_private.new_slips (row_no, xact) VALUES (NEW.row_no, pg_current_xact_id());
  RETURN NULL;
END)sql";

const char* const slipKeptBody = R"sql(BEGIN
  IF %1 AND NEW.cancelstatus IS DISTINCT FROM 'CANCEL' THEN
    RAISE EXCEPTION 'Only an administrator may change a saved slip or take its cancel back.' USING ERRCODE = '42501';
  END IF;
  RETURN NEW;
END)sql";

// As the slip screen writes a new slip: the total bill is the net amount, and the discount is what
// of it is neither received nor left as balance (an empty box is stored as Null, counted as nought).
const char* const slipWrittenBody = R"sql(BEGIN
  IF %1 AND (NEW.user_name IS DISTINCT FROM session_user::text
             OR NEW.cancelstatus IS NOT NULL OR NEW.canresign IS NOT NULL
             OR coalesce(least(NEW.amount, NEW.discount, NEW.n_amou, NEW.cash_rece, NEW.bal), 0) < 0
             OR coalesce(NEW.amount, 0) <> coalesce(NEW.n_amou, 0)
             OR coalesce(NEW.discount, 0) <>
                coalesce(NEW.n_amou, 0) - coalesce(NEW.cash_rece, 0) - coalesce(NEW.bal, 0)) THEN
    RAISE EXCEPTION 'A new slip is written under the login''s own name, with its money adding up.'
      USING ERRCODE = '42501';
  END IF;
  RETURN NEW;
END)sql";

const char* const slipLineBody = R"sql(BEGIN
  IF %1 AND NOT EXISTS (SELECT 1 FROM wardbook_private.new_slips
                        WHERE row_no = NEW.row_no AND xact = pg_current_xact_id()) THEN
    RAISE EXCEPTION 'Only an administrator may change the lines of a saved slip.' USING ERRCODE = '42501';
  END IF;
  IF %1 AND NEW.test_rate < 0 THEN
    RAISE EXCEPTION 'A slip''s line is never below nought.' USING ERRCODE = '42501';
  END IF;
  RETURN NEW;
END)sql";

// At the commit, when every line is in (or at once, for a user who set the check immediate): the net
// amount of a new slip is the sum of its lines.
const char* const slipAddsUpBody = R"sql(BEGIN
  IF %1 AND (SELECT coalesce(n_amou, 0) FROM public.slips_master WHERE row_no = NEW.row_no) IS DISTINCT FROM
            (SELECT coalesce(sum(test_rate), 0) FROM public.slip_detail WHERE row_no = NEW.row_no) THEN
    RAISE EXCEPTION 'The net amount of a new slip is the sum of its lines.' USING ERRCODE = '42501';
  END IF;
  RETURN NULL;
END)sql";

} // namespace

void installSlipRules(Connection& con) {
    privateTable(con, QStringLiteral("new_slips"),
                 QStringLiteral("row_no integer NOT NULL, xact xid8 NOT NULL"));
    const QString test = QString::fromLatin1(notAdministrator);
    const auto function = [&](const char* name, const char* body, bool definer) {
        const QString text = QString::fromLatin1(body);
        installFunction(con, QString::fromLatin1(name) + QStringLiteral("()"), QStringLiteral("trigger"),
                        text.contains(QLatin1String("%1")) ? text.arg(test) : text, definer, {});
    };
    function("wardbook_slip_added", slipAddedBody, true);
    function("wardbook_slip_kept", slipKeptBody, false);
    function("wardbook_slip_written", slipWrittenBody, false);
    function("wardbook_slip_line_added", slipLineBody, true);
    function("wardbook_slip_adds_up", slipAddsUpBody, false);

    const QString row = QStringLiteral("ROW");
    const QString master = QStringLiteral("slips_master");
    const QString detail = QStringLiteral("slip_detail");
    const auto same = [&](const char* name, const char* when, const QString& table) {
        installTrigger(con, QString::fromLatin1(name), QString::fromLatin1(when), table, row,
                       QString::fromLatin1(name));
    };
    same("wardbook_slip_added", "AFTER INSERT", master);
    same("wardbook_slip_kept", "BEFORE UPDATE", master);
    same("wardbook_slip_written", "BEFORE INSERT", master);
    same("wardbook_slip_line_added", "BEFORE INSERT", detail);
    // A constraint trigger cannot be replaced; it runs the function by its name, replaced above.
    for (const QString& table : {master, detail}) {
        if (con.scalar(QStringLiteral("select 1 from pg_trigger where tgname = 'wardbook_slip_adds_up' and "
                                      "tgrelid = to_regclass(?::text)"),
                       {QStringLiteral("public.") + table})
                .isValid())
            continue;
        runQuoted(con,
                  QStringLiteral("CREATE CONSTRAINT TRIGGER wardbook_slip_adds_up AFTER INSERT ON public.%I "
                                 "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION "
                                 "public.wardbook_slip_adds_up()"),
                  {table});
    }
}

} // namespace wb::ServerRights
