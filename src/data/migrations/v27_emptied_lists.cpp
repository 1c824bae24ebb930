#include "data/connection.h"
#include "data/migrations/migrations.h"
#include "data/orderedsearch.h"

namespace wb {

Migration migrationV27EmptiedLists() {
    Migration m{
        27, QStringLiteral("the lists kept beside the patients and admissions emptied with them"), {}, {}};
    m.extra = [](Connection& con) {
        // On the server a TRUNCATE runs no row trigger: the walk tables of the codes and registration
        // numbers, and the admissions by name, would keep rows of gone admissions and patients, and
        // every later save of a key they hold would collide. The embedded engine has no TRUNCATE.
        if (con.engine() != Engine::Postgres)
            return;
        for (const Migration& earlier : Schema::migrations())
            if (earlier.version < 27) // later steps' walk tables are made with it
                OrderedSearch::keepOnTruncate(con, earlier.orderedSearches);
        con.Execute(QStringLiteral(
            "CREATE OR REPLACE FUNCTION public.addmission_by_name_emptied() RETURNS trigger LANGUAGE plpgsql "
            "SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$ BEGIN "
            "IF TG_TABLE_NAME = 'addmission' THEN DELETE FROM public.Addmission_by_name; "
            "ELSE UPDATE public.Addmission_by_name SET Pat_name = NULL, Pat_key = NULL WHERE Pat_key IS NOT "
            "NULL; END IF; RETURN NULL; END $$"));
        con.Execute(QStringLiteral("REVOKE ALL ON FUNCTION public.addmission_by_name_emptied() FROM PUBLIC"));
        for (const char* table : {"Addmission", "Patient_Slips"})
            con.Execute(
                QStringLiteral("CREATE TRIGGER addmission_by_name_emptied AFTER TRUNCATE ON %1 FOR EACH "
                               "STATEMENT EXECUTE FUNCTION public.addmission_by_name_emptied()")
                    .arg(QLatin1String(table)));
    };
    return m;
}

} // namespace wb
