#include "admissionsbyname.h"

#include "connection.h"
#include "textsearch.h"
#include "valuelist.h"

namespace wb::AdmissionsByName {

QString from(Connection& con) {
    return con.engine() == Engine::Sqlite
               ? QStringLiteral("Addmission_by_name n join Addmission a on a.Row_no = n.Row_no")
               : QStringLiteral("Addmission_by_name n cross join lateral (select * from Addmission x "
                                "where x.Row_no = n.Row_no offset 0) a");
}

namespace {

// The listed patients' names that hold the text: the names list's folds (upper() on the embedded
// engine, lower() on the server, as the search folds) searched for the text folded alike.
QString namesHolding(Connection& con, const QString& text, QVariantList& params) {
    params << text;
    return con.engine() == Engine::Sqlite
               ? QStringLiteral("select v.Value_text from Patient_Slips_Pat_name_values v where "
                                "instr(v.Value_folded, upper(?)) > 0")
               : QStringLiteral("select v.Value_text from patient_slips_pat_name_values v where "
                                "strpos(v.Value_folded, (select lower(?::text))) > 0");
}

} // namespace

QString nameContains(Connection& con, const QString& text, QVariantList& params, double reach) {
    const QString table = QStringLiteral("Patient_Slips");
    const QString column = QStringLiteral("Pat_name");
    const auto listed = ValueList::count(con, table, column, text);
    // The walk goes further where it tests each name in the few names that hold the text; the server
    // tests each name itself, which costs more than reading the few rows found and sorting them.
    if (listed ? TextSearch::manyListed(listed->matching, listed->rows,
                                        con.engine() == Engine::Sqlite ? reach : 1)
               : TextSearch::manyMatches(con, table, column, text, TextSearch::CoveredReach)) {
        // Each walked name is tested in the few names that hold the text, where the names are listed.
        if (listed) {
            const QString walked =
                ValueList::walkedFilter(con, table, column, QStringLiteral("n."), text, params);
            if (!walked.isEmpty())
                return walked;
        }
        params << likeContains(text);
        return con.dialect().containsCI(QStringLiteral("n.Pat_name"));
    }
    // The names that hold the text, each looked up in the list's name index (on the server written so,
    // whatever its guess of their rows, since it would otherwise walk the list to join them). The keys
    // found give the list in key order from its primary key, read no further than a screenful.
    const QString names = listed
                              ? namesHolding(con, text, params)
                              : QStringLiteral("select distinct p.Pat_name from Patient_Slips p where ") +
                                    TextSearch::found(con, table, column, text, params, QStringLiteral("p"));
    if (con.engine() == Engine::Sqlite)
        return QStringLiteral(
                   "n.Row_no IN (select x.Row_no from Addmission_by_name x where x.Pat_name IN (%1))")
            .arg(names);
    return QStringLiteral(
               "n.Row_no = ANY (ARRAY(select r.Row_no from (%1) v (Value_text) cross join lateral "
               "(select Row_no from Addmission_by_name x where x.Pat_name = v.Value_text offset 0) r))")
        .arg(names);
}

} // namespace wb::AdmissionsByName
